#pragma once

#include <cstdint>
#include <string>

namespace delvora {

// Wall-clock time as the game stores it: an instant is a signed 64-bit count of 100-nanosecond
// ticks since 0001-01-01 00:00:00 UTC, and lengths are whole seconds or ticks. The unit and the
// epoch are part of the save file. Tick arithmetic wraps around like two's complement instead of
// overflowing, so that a damaged save with extreme values cannot cause undefined behaviour.
class Util {
public:
    static constexpr std::int64_t ConvFactor = 10'000'000;  // ticks in one second

    // The UTC clock as sampled at the start of this frame (every reader in a frame agrees), or
    // the system clock when no game loop is running.
    static std::int64_t GetTicksNow();

    // Seconds to ticks.
    static std::int64_t ConvertSecondsToUnit(std::int64_t val);
    // Ticks to whole seconds, truncated toward zero.
    static std::int64_t ConvertUnitToSeconds(std::int64_t val);

    // a + b and a - b on ticks, wrapping.
    static std::int64_t AddTicks(std::int64_t a, std::int64_t b);
    static std::int64_t SubtractTicks(std::int64_t a, std::int64_t b);

    // Timer text of a duration in ticks: "1d 2h 3m ", "5m 30s", "0s". Seconds show only below an
    // hour; countdowns pass addOneSecond so that a running timer never shows "0s".
    static std::string FormatTimeStr(std::int64_t val, bool addOneSecond);
};

}  // namespace delvora
