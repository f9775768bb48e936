#include "engine/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::int64_t SystemWallClock::UtcTicks() const {
    using namespace std::chrono;
    auto sinceUnix = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochTicks + sinceUnix / 100;
}

std::int64_t SystemWallClock::LocalOffsetTicks(std::int64_t utcTicks) const {
    std::time_t unixSeconds =
        static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (localtime_r(&unixSeconds, &local) == nullptr) {
        return 0;
    }
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace engine
