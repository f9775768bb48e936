#pragma once

#include <cstdint>

namespace engine {

// The wall clock: UTC instants as 100-nanosecond ticks since 0001-01-01 00:00:00.
// The system clock by default; tests and the simulator inject a controllable one so that hours of
// game time pass in milliseconds.
class WallClock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    virtual ~WallClock() = default;
    virtual std::int64_t UtcTicks() const = 0;
    // Offset of local time from UTC at the given instant, in ticks.
    virtual std::int64_t LocalOffsetTicks(std::int64_t utcTicks) const = 0;
};

class SystemWallClock final : public WallClock {
public:
    // The clock's reading since 1970 as ticks. Seconds and nanoseconds are kept apart: a single
    // count of nanoseconds runs out in the year 2262, ticks hold to the year 9999 and beyond.
    static std::int64_t TicksFromUnix(std::int64_t seconds, std::int64_t nanoseconds);

    std::int64_t UtcTicks() const override;
    std::int64_t LocalOffsetTicks(std::int64_t utcTicks) const override;
};

// Moves only when told: by the application once per frame in headless runs, or by a test.
class FakeWallClock final : public WallClock {
public:
    explicit FakeWallClock(std::int64_t startTicks, std::int64_t localOffsetTicks = 0)
        : ticks_(startTicks), localOffset_(localOffsetTicks) {}

    std::int64_t UtcTicks() const override { return ticks_; }
    std::int64_t LocalOffsetTicks(std::int64_t) const override { return localOffset_; }

    void SetTicks(std::int64_t ticks) { ticks_ = ticks; }
    void AdvanceSeconds(double seconds) {
        ticks_ += static_cast<std::int64_t>(seconds * static_cast<double>(kTicksPerSecond));
    }
    void SetLocalOffsetTicks(std::int64_t offset) { localOffset_ = offset; }

private:
    std::int64_t ticks_;
    std::int64_t localOffset_;
};

}  // namespace engine
