/*
 * Reads the system's real-time clock and its local offset, both converted to ticks.
 */
#include "engine/WallClock.h"

#include <time.h>

#include <ctime>

namespace engine {

std::int64_t SystemWallClock::TicksFromUnix(std::int64_t seconds, std::int64_t nanoseconds) {
    return kUnixEpochTicks + seconds * kTicksPerSecond + nanoseconds / 100;
}

std::int64_t SystemWallClock::UtcTicks() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return TicksFromUnix(now.tv_sec, now.tv_nsec);
}

std::int64_t SystemWallClock::LocalOffsetTicks(std::int64_t utcTicks) const {
    std::time_t unixSeconds =
        static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (localtime_r(&unixSeconds, &local) == nullptr) {
        return 0;
    }
    // tm_gmtoff is in seconds east of UTC with daylight saving included: two hours ahead is 7200,
    // or 72,000,000,000 ticks.
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace engine
