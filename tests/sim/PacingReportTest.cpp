#include <gtest/gtest.h>

#include <string>

#include "sim/PacingReport.h"
#include "sim/RunLog.h"

namespace {

using delvora::sim::PacingReport;
using delvora::sim::RunLog;

// A casual-like run: play, close the game for an hour, come back.
RunLog SmallRun() {
    RunLog log;
    log.AddPurchase(60, "shaft 1 x1 to 2", "12e0", 1);
    log.AddPurchase(120, "shaft 2", "840e0", 2);
    log.AddLook(120, true, 2);
    log.AddLook(150, false, 2);  // nothing affordable from here ...
    log.AddAbsence(200, 3800);   // ... through a closed hour, which is no wait
    log.AddLook(3800, false, 2);
    log.AddLook(3850, true, 2);  // ... until here
    log.AddPurchase(3860, "elevator manager", "100e0", 2);
    log.AddPurchase(3900, "shaft 3", "16.8e3", 3);
    RunLog::Sample end;
    end.seconds = 3900;
    log.AddSample(end);
    return log;
}

TEST(PacingReportTest, ClosedTimeCountsAsNoWait) {
    const RunLog log = SmallRun();
    // From 120 to 3860 with 3600 closed.
    EXPECT_DOUBLE_EQ(log.Purchases()[2].waitSeconds, 140);
    const PacingReport report(log);
    ASSERT_FALSE(report.Phases().empty());
    EXPECT_DOUBLE_EQ(report.Phases()[0].longestPurchaseWait, 140);
    EXPECT_DOUBLE_EQ(report.Phases()[0].longestNothingAffordable, 3850 - 150 - 3600);
    // Looked-at time: 30 + (3650 - 3600) + 50 + 50 up to the last sample; nothing for 100.
    EXPECT_NEAR(report.NothingAffordableShare(), 100.0 / 180.0, 1e-12);
}

TEST(PacingReportTest, ShaftTimesAndTheFirstHalfHour) {
    const PacingReport report(SmallRun());
    EXPECT_DOUBLE_EQ(report.TimeToShaft(1), 0);
    EXPECT_DOUBLE_EQ(report.TimeToShaft(2), 120);
    EXPECT_DOUBLE_EQ(report.TimeToShaft(3), 3900);
    EXPECT_LT(report.TimeToShaft(4), 0);
    EXPECT_LT(report.TimeToShaft(0), 0);
    EXPECT_EQ(report.ShaftsAt(1800), 2);
    EXPECT_EQ(report.ManagersAt(1800), 0);
    EXPECT_EQ(report.ManagersAt(3900), 1);
    ASSERT_EQ(report.ShaftIntervals().size(), 2u);
    EXPECT_DOUBLE_EQ(report.ShaftIntervals()[1], 3780);
    EXPECT_NE(report.Text().find("50: never"), std::string::npos);
}

TEST(PacingReportTest, TheGrowthPerShaftLeavesOutTheTwoShaftsAroundEachBarrier) {
    // Waits growing x1.5 a shaft, except the lock behind the barrier (shaft 6) and the
    // purchase made at once after it (shaft 7).
    RunLog log;
    double at = 0;
    double wait = 100;
    for (int shaft = 2; shaft <= 10; ++shaft) {
        const double actual = shaft == 6 ? 5000 : shaft == 7 ? 1 : wait;
        at += actual;
        log.AddPurchase(at, "shaft " + std::to_string(shaft), "1e3", shaft);
        wait *= 1.5;
    }
    EXPECT_NEAR(PacingReport(log).GrowthPerShaft(), 1.5, 1e-9);

    RunLog few;
    few.AddPurchase(100, "shaft 2", "840e0", 2);
    few.AddPurchase(250, "shaft 3", "16.8e3", 3);
    EXPECT_EQ(PacingReport(few).GrowthPerShaft(), 0);
}

}  // namespace
