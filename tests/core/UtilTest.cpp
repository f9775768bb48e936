/*
 * Pins down how time spans are turned into text, converted, added and read from the clock, all in
 * 64-bit ticks of which ten million make a second. The arithmetic cases go to the limits of the
 * type, where results must wrap, and feed those extremes to the formatter as well. The clock case
 * runs an application on a fake clock, then destroys it and expects the system time instead.
 */
#include "core/Util.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/Application.h"

namespace delvora {
namespace {

constexpr std::int64_t kSecond = Util::ConvFactor;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(UtilTest, FormatTimeStr) {
    struct Case {
        std::int64_t ticks;
        bool addOneSecond;
        const char* text;
    };
    // Units that are zero are left out, and days, hours and minutes each bring a trailing space,
    // so a whole minute reads "1m ". The extra second is added before the span is split: two hours
    // less one tick becomes two hours and 0.9999999 s, shown as "2h ".
    const Case cases[] = {
        {0, false, "0s"},
        {0, true, "1s"},
        {4 * kSecond / 10, true, "1s"},  // a countdown with 0.4 s left
        {59 * kSecond, false, "59s"},
        {59 * kSecond, true, "1m "},
        {90 * kSecond, false, "1m 30s"},
        {120 * kSecond, false, "2m "},
        {5 * kMinute + 30 * kSecond, false, "5m 30s"},
        {3725 * kSecond, false, "1h 2m "},  // seconds are dropped from an hour on
        {kHour, false, "1h "},
        {kDay + 2 * kHour + 3 * kMinute, false, "1d 2h 3m "},
        {2 * kDay + 10 * kSecond, false, "2d "},
        {kDay + 3 * kHour + 30 * kSecond, false, "1d 3h "},
        {30 * kMinute, true, "30m 1s"},
        {2 * kHour - 1, true, "2h "},
        {400 * kDay, false, "400d "},
        {-5 * kSecond, false, "-5s"},
        {-65 * kSecond, false, "-5s"},  // negative minutes are not shown
        {-kDay, false, "0s"},
        {-kSecond / 2, true, "0s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::FormatTimeStr(c.ticks, c.addOneSecond), c.text)
            << c.ticks << " ticks, addOneSecond " << c.addOneSecond;
    }
}

TEST(UtilTest, ConversionsBetweenSecondsAndTicks) {
    EXPECT_EQ(Util::ConvertSecondsToUnit(3600), 3600 * Util::ConvFactor);
    EXPECT_EQ(Util::ConvertSecondsToUnit(-2), -20'000'000);
    // 19,999,999 ticks are just short of two seconds, and the fraction is dropped.
    EXPECT_EQ(Util::ConvertUnitToSeconds(2 * kSecond - 1), 1);
    EXPECT_EQ(Util::ConvertUnitToSeconds(-(2 * kSecond - 1)), -1);  // toward zero
    EXPECT_EQ(Util::ConvertUnitToSeconds(Util::ConvertSecondsToUnit(1'000'000'000)), 1'000'000'000);
}

TEST(UtilTest, TickArithmeticWrapsInsteadOfOverflowing) {
    EXPECT_EQ(Util::AddTicks(kMax, 1), kMin);
    EXPECT_EQ(Util::SubtractTicks(kMin, 1), kMax);
    EXPECT_EQ(Util::SubtractTicks(5, 7), -2);
    // The product wraps modulo 2^64 as two's complement.
    const std::uint64_t wrapped = static_cast<std::uint64_t>(kMax) * 10'000'000u;
    // The expected product is formed in unsigned arithmetic, where wrapping is defined; signed
    // overflow would be undefined behaviour. It comes to -10,000,000.
    EXPECT_EQ(Util::ConvertSecondsToUnit(kMax), static_cast<std::int64_t>(wrapped));
    // Extreme durations from a damaged save still format.
    EXPECT_EQ(Util::FormatTimeStr(kMax, false), "10675199d 2h 48m ");
    // The lowest value is about -922,337,203,685 s, which leaves -5 after whole minutes. The
    // larger units are negative too and so not shown.
    EXPECT_EQ(Util::FormatTimeStr(kMin, false), "-5s");
    EXPECT_EQ(Util::FormatTimeStr(kMax, true), "-4s");  // wrapped to the most negative span
}

TEST(UtilTest, TicksNowReadsTheGameClockOncePerFrame) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "delvora-core-util-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the path may be copied from the pattern only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dataDir = pattern;
    constexpr std::int64_t kStart = 639'028'224'000'000'000;  // 1 January 2026, 00:00 UTC
    {
        engine::ApplicationOptions options;
        options.drawing = engine::DrawingMode::None;
        options.dataDir = dataDir;
        options.scriptedAds = true;
        auto clock = std::make_unique<engine::FakeWallClock>(kStart);
        // The plain pointer is taken before ownership moves into the options, so the test can
        // still advance the clock.
        engine::FakeWallClock* fake = clock.get();
        options.clock = std::move(clock);
        engine::Application app(std::move(options));
        app.SampleWallClock();
        EXPECT_EQ(Util::GetTicksNow(), kStart);

        fake->AdvanceSeconds(90);
        EXPECT_EQ(Util::GetTicksNow(), kStart);  // still this frame's sample
        app.SampleWallClock();
        EXPECT_EQ(Util::GetTicksNow(), kStart + Util::ConvertSecondsToUnit(90));
    }
    // The application is gone by now, as its scope has closed, so its data directory can be
    // removed and the next check finds no game loop.
    std::filesystem::remove_all(dataDir);

    // Without a game loop: the system clock, in ticks since year 1.
    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t expected =
        engine::WallClock::kUnixEpochTicks +
        std::chrono::duration_cast<std::chrono::seconds>(sinceUnixEpoch).count() * kSecond;
    // Doubles near these values are 128 ticks apart, which is nothing beside the tolerance of an
    // hour.
    EXPECT_NEAR(static_cast<double>(Util::GetTicksNow()), static_cast<double>(expected),
                static_cast<double>(kHour));
}

}  // namespace
}  // namespace delvora
