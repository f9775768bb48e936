/*
 * Does the arithmetic on ticks and turns a duration in ticks into timer text. Adding, subtracting
 * and scaling go through unsigned 64-bit integers, where overflow wraps by definition.
 */
#include "core/Util.h"

#include <charconv>

#include "engine/Time.h"

namespace delvora {

namespace {

constexpr std::int64_t kTicksPerMinute = 60 * Util::ConvFactor;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

void AppendNumber(std::string& text, std::int64_t number, const char* unit) {
    // A signed 64-bit number takes at most 20 characters with its sign, so to_chars has room; it
    // writes no terminator, hence the append by pointer range.
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    text.append(unit);
}

}  // namespace

std::int64_t Util::GetTicksNow() {
    return engine::Time::UtcNowTicks();
}

std::int64_t Util::ConvertSecondsToUnit(std::int64_t val) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(val) *
                                     static_cast<std::uint64_t>(ConvFactor));
}

std::int64_t Util::ConvertUnitToSeconds(std::int64_t val) {
    return val / ConvFactor;
}

std::int64_t Util::AddTicks(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t Util::SubtractTicks(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

std::string Util::FormatTimeStr(std::int64_t val, bool addOneSecond) {
    // 1.
    if (addOneSecond) {
        // Makes up for the truncation below: with 0.4 seconds left the text reads "1s".
        val = AddTicks(val, ConvertSecondsToUnit(1));
    }
    // 2. Truncating division: for a negative duration every part is zero or negative.
    const std::int64_t days = val / kTicksPerDay;
    // The remainders drop what the larger units hold: 93,780 seconds are 1 day, 26 % 24 = 2 hours
    // and 1563 % 60 = 3 minutes.
    const std::int64_t hours = val / kTicksPerHour % 24;
    const std::int64_t minutes = val / kTicksPerMinute % 60;
    const std::int64_t seconds = val / ConvFactor % 60;
    // 3.
    std::string text;
    if (days > 0) {
        AppendNumber(text, days, "d ");
    }
    if (hours > 0) {
        AppendNumber(text, hours, "h ");
    }
    if (minutes > 0) {
        AppendNumber(text, minutes, "m ");
    }
    // 4.
    if ((days > 0 || hours > 0 || seconds <= 0) && !text.empty()) {
        // Exactly five minutes end here as "5m ". An empty text goes on to the seconds, so zero
        // gives "0s".
        return text;
    }
    // 5.
    AppendNumber(text, seconds, "s");
    return text;
}

}  // namespace delvora
