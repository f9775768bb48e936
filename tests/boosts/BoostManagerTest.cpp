/*
 * Checks the ad boost that doubles income: how ads add up to a limit, what the boost pays for time
 * away, and how it is saved and restored. No test runs a frame; the boost works out its state from
 * its start time, its duration and the wall clock whenever it is asked. A test therefore adds ads,
 * moves the clock with Wait and reads the result at once. The harness provides that clock and has
 * to exist before a manager is used.
 */
#include "boosts/BoostManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/LargeNumber.h"
#include "core/Util.h"
#include "engine/testing/Harness.h"

namespace delvora {
namespace {

// In seconds, like the boost's duration and remaining time; its start time is in ticks and needs
// Util::ConvertSecondsToUnit.
constexpr std::int64_t kHour = 3600;

// The boost runs on the wall clock; the harness moves it without running frames.
class BoostManagerTest : public ::testing::Test {
protected:
    // A negative value sets the clock back.
    void Wait(std::int64_t seconds) { harness.AdvanceWallClock(static_cast<double>(seconds)); }

    // Declared before boosts, so the clock is there first and goes last.
    engine::testing::Harness harness;
    BoostManager boosts;
};

TEST_F(BoostManagerTest, FreshManagerChangesNothing) {
    // The neutral multiplier is 1, so income can be multiplied without asking whether a boost
    // runs.
    EXPECT_FLOAT_EQ(boosts.GetBoostMultiplier(), 1.0f);
    EXPECT_FALSE(boosts.GetAdBoost().IsActive());

    LargeNumber amount(1500, 0);
    boosts.ApplyOnlineBoosts(amount);
    EXPECT_EQ(amount.GetAsString(), "1.5 K");

    LargeNumber idle(100, 0);
    boosts.ApplyOfflineBoosts(idle, 10 * kHour, LargeNumber(7, 0));
    EXPECT_EQ(idle.GetAsString(), "100");
}

TEST_F(BoostManagerTest, OneAdDoublesIncomeForFourHours) {
    boosts.NewAdBoost();

    EXPECT_FLOAT_EQ(boosts.GetBoostMultiplier(), 2.0f);
    EXPECT_EQ(boosts.GetAdBoost().GetRemainingSeconds(), 4 * kHour);
    // The countdown adds a second, so a full four hours still reads as hours.
    EXPECT_EQ(boosts.GetAdBoost().GetTimeAsString(), "4h ");

    LargeNumber load(1500, 0);
    boosts.ApplyOnlineBoosts(load);
    EXPECT_EQ(load.GetAsString(), "3 K");
}

TEST_F(BoostManagerTest, RemainingTimeIsCappedAtEightAds) {
    // 8 ads x 4 h = 32 h, exactly the limit. The clock stands still in the loop, so the ads share
    // one start time.
    for (int ad = 0; ad < 8; ++ad) {
        boosts.NewAdBoost();
    }
    const std::int64_t firstStart = boosts.GetAdBoost().GetStartTime();
    EXPECT_EQ(boosts.GetAdBoost().GetRemainingSeconds(), 32 * kHour);

    Wait(10);
    // 32 h less 10 s plus 4 h would pass the limit. Moving the start to now lets the duration stay
    // at 32 h and still leave the full 32 h.
    boosts.NewAdBoost();

    // The ninth ad restarts the boost now with exactly the maximum left.
    EXPECT_EQ(boosts.GetAdBoost().GetStartTime(), firstStart + Util::ConvertSecondsToUnit(10));
    EXPECT_EQ(boosts.GetAdBoost().GetDuration(), 32 * kHour);
    EXPECT_EQ(boosts.GetAdBoost().GetRemainingSeconds(), 32 * kHour);
}

TEST_F(BoostManagerTest, AdOnTopOfThirtyHoursRestartsWithThirtyTwo) {
    for (int ad = 0; ad < 8; ++ad) {
        boosts.NewAdBoost();
    }
    Wait(2 * kHour);
    ASSERT_EQ(boosts.GetAdBoost().GetRemainingSeconds(), 30 * kHour);

    // 30 + 4 = 34 h is cut to 32 h, and two hours of the new ad are lost.
    boosts.NewAdBoost();

    EXPECT_EQ(boosts.GetAdBoost().GetRemainingSeconds(), 32 * kHour);
    EXPECT_EQ(boosts.GetAdBoost().GetDuration(), 32 * kHour);
    EXPECT_EQ(boosts.GetAdBoost().GetStartTime(), Util::GetTicksNow());
}

TEST_F(BoostManagerTest, AdWhileRunningAddsToWhatRemains) {
    boosts.NewAdBoost();
    const std::int64_t start = boosts.GetAdBoost().GetStartTime();
    Wait(kHour);

    boosts.NewAdBoost();

    // Below the limit the start stays and only the duration grows: 4 + 4 = 8 h, less the hour
    // already used, leaves 7 h.
    EXPECT_EQ(boosts.GetAdBoost().GetRemainingSeconds(), 7 * kHour);
    EXPECT_EQ(boosts.GetAdBoost().GetStartTime(), start);
    EXPECT_EQ(boosts.GetAdBoost().GetDuration(), 8 * kHour);
}

TEST_F(BoostManagerTest, AdAfterRunOutStartsAfresh) {
    boosts.NewAdBoost();
    boosts.NewAdBoost();
    // Two ads give 8 h, so the boost ended an hour ago. The next ad must not add to that old
    // duration, which would leave only 3 h.
    Wait(9 * kHour);
    ASSERT_FALSE(boosts.GetAdBoost().IsActive());
    EXPECT_FLOAT_EQ(boosts.GetBoostMultiplier(), 1.0f);

    boosts.NewAdBoost();

    EXPECT_EQ(boosts.GetAdBoost().GetStartTime(), Util::GetTicksNow());
    EXPECT_EQ(boosts.GetAdBoost().GetDuration(), 4 * kHour);
    EXPECT_EQ(boosts.GetAdBoost().GetRemainingSeconds(), 4 * kHour);
}

TEST_F(BoostManagerTest, RefreshResetsOnlyABoostThatRanOut) {
    boosts.NewAdBoost();
    Wait(kHour);
    boosts.RefreshBoosts();
    EXPECT_TRUE(boosts.GetAdBoost().IsEnabled());
    EXPECT_NE(boosts.GetAdBoost().GetStartTime(), 0);

    Wait(3 * kHour);  // exactly at the end: no longer active
    EXPECT_FALSE(boosts.GetAdBoost().IsActive());
    EXPECT_TRUE(boosts.GetAdBoost().IsEnabled());  // still counts for the offline share

    boosts.RefreshBoosts();
    EXPECT_FALSE(boosts.GetAdBoost().IsEnabled());
    EXPECT_EQ(boosts.GetAdBoost().GetStartTime(), 0);
    // The reset clears the flag and the start but not the duration, so a duration above zero does
    // not mean that a boost is running.
    EXPECT_EQ(boosts.GetAdBoost().GetDuration(), 4 * kHour);
    // Without a start the difference is 0, not the time since tick 0.
    EXPECT_EQ(boosts.GetAdBoost().GetTimeDiff(), 0);
}

// The boost started just before the player left with four hours; idle rate 5 per second.
struct OfflineCase {
    const char* name;
    std::int64_t awaySeconds;
    // A double, unlike the time away, so that a case can pass a value that is not a number.
    double idleSeconds;
    double expectedExtra;
};

class OfflineBoostTest : public BoostManagerTest,
                         public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineBoostTest, PaysTheBoostedSecondsOnceMore) {
    const OfflineCase& c = GetParam();
    boosts.NewAdBoost();
    Wait(c.awaySeconds);

    // Starts from zero, so the result is the extra alone and not the ordinary idle income.
    LargeNumber idle(0, 0);
    boosts.ApplyOfflineBoosts(idle, c.idleSeconds, LargeNumber(5, 0));

    LargeNumber expected(c.expectedExtra, 0);
    EXPECT_EQ(idle.GetAsString(), expected.GetAsString());
}

// The paid seconds are the smallest of the time since the start, the duration and the idle time,
// and never below zero. Ten hours away with a 4 h boost pay 5 x 14400 = 72,000; three hours away
// with one idle hour pay 5 x 3600 = 18,000.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineBoostTest,
    ::testing::Values(OfflineCase{"AwayTwoHours", 2 * kHour, 2.0 * kHour, 5.0 * 2 * kHour},
                      OfflineCase{"AwayTenHours", 10 * kHour, 10.0 * kHour, 5.0 * 4 * kHour},
                      // The share counts from the boost's start, capped by the time away.
                      OfflineCase{"ShorterIdleTime", 3 * kHour, 1.0 * kHour, 5.0 * kHour},
                      OfflineCase{"NoIdleTime", 2 * kHour, 0.0, 0.0},
                      OfflineCase{"NegativeIdleTime", 2 * kHour, -50.0, 0.0},
                      OfflineCase{"IdleTimeNotANumber", 2 * kHour, std::nan(""), 0.0}),
    [](const ::testing::TestParamInfo<OfflineCase>& info) { return info.param.name; });

TEST_F(BoostManagerTest, ClockSetBackPaysNoOfflineShare) {
    boosts.NewAdBoost();
    Wait(-kHour);

    EXPECT_LT(boosts.GetAdBoost().GetTimeDiff(), 0);
    // The start now lies an hour ahead, so 4 h - (-1 h) = 5 h remain. The same negative difference
    // must not take money away in the offline share.
    EXPECT_EQ(boosts.GetAdBoost().GetRemainingSeconds(), 5 * kHour);
    LargeNumber idle(0, 0);
    boosts.ApplyOfflineBoosts(idle, 2.0 * kHour, LargeNumber(5, 0));
    EXPECT_TRUE(idle.IsZero());
}

TEST_F(BoostManagerTest, SaveAndRestoreKeepTheEndTime) {
    boosts.NewAdBoost();
    Wait(kHour);
    const std::vector<SavegameBoost> records = boosts.GetSavegame();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 0);
    EXPECT_TRUE(records[0].enabled);
    EXPECT_EQ(records[0].duration, 4 * kHour);

    BoostManager restored;
    EXPECT_FLOAT_EQ(restored.GetBoostMultiplier(), 1.0f);
    restored.SetSavegame(records);

    EXPECT_FLOAT_EQ(restored.GetBoostMultiplier(), 2.0f);
    EXPECT_EQ(restored.GetAdBoost().GetStartTime(), boosts.GetAdBoost().GetStartTime());
    // The start time is saved as it is, so the hour already used still counts after the restore.
    EXPECT_EQ(restored.GetAdBoost().GetRemainingSeconds(), 3 * kHour);
}

TEST_F(BoostManagerTest, RecordForAnUnknownBoostIsIgnored) {
    // Apart from the id the record is a valid running boost, so only the id can be the reason to
    // ignore it. 1 and -1 lie on either side of the one known id, 0.
    SavegameBoost stray;
    stray.id = 1;
    stray.enabled = true;
    stray.startTime = Util::GetTicksNow();
    stray.duration = kHour;
    SavegameBoost negative = stray;
    negative.id = -1;

    boosts.SetSavegame({stray, negative});

    EXPECT_FALSE(boosts.GetAdBoost().IsEnabled());
    EXPECT_EQ(boosts.GetAdBoost().GetDuration(), 0);
}

TEST_F(BoostManagerTest, DamagedRecordWithExtremeValuesStaysDefined) {
    SavegameBoost damaged;
    damaged.enabled = true;
    // With both values at the maximum, start plus duration does not fit 64 bits, nor does the
    // duration less the time since the start.
    damaged.startTime = std::numeric_limits<std::int64_t>::max();
    damaged.duration = std::numeric_limits<std::int64_t>::max();
    boosts.SetSavegame({damaged});

    // The sanitizer build turns any signed overflow on these paths into a failure.
    (void)boosts.GetBoostMultiplier();
    (void)boosts.GetAdBoost().GetTimeAsString();
    LargeNumber idle(0, 0);
    boosts.ApplyOfflineBoosts(idle, 3600.0, LargeNumber(1, 0));
    // Another ad has to bring even this record back under the limit of 32 h.
    boosts.NewAdBoost();
    EXPECT_LE(boosts.GetAdBoost().GetRemainingSeconds(), 32 * kHour);
}

}  // namespace
}  // namespace delvora
