/*
 * Checks what a player is paid for time away: at once for a short absence, through a menu from ten
 * seconds on, and doubled through an ad and a second menu. Most tests follow one path: Automate
 * gives the mine an idle rate, leaving stamps the time, the wall clock moves on, and the return
 * offers rate times seconds. The stamp of leaving is the shared state to watch, since it decides
 * which seconds a later return counts. Money is compared as text or as a purse before and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "ui/RewardMenuFixture.h"

namespace delvora {
namespace {

using IdleEarningsTest = RewardMenuTest;

// Stamps and the argument of FormatTimeStr are in ticks, while the harness moves its clock in
// seconds; this converts between them.
constexpr std::int64_t kTicksPerSecond = Util::ConvFactor;

TEST_F(IdleEarningsTest, AbsenceUnderTenSecondsIsPaidAtOnceAndTenSecondsShowsTheMenu) {
    const struct {
        double seconds;
        // The limit itself belongs to the menu: 9.9 s is paid at once, 10.0 s is offered.
        bool menu;
    } cases[] = {{9.9, false}, {10.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        Boot({});
        // Each Boot replaces the harness and its scene, so the menu pointers must be looked up
        // again before use.
        FindMenus();
        const LargeNumber rate = Automate();
        Leave();
        const LargeNumber purse = game->GetAvailableMoney();
        log.Clear();
        harness->AdvanceWallClock(c.seconds);
        harness->Pause(false);  // one return call, so one payment to look at

        const LargeNumber amount = Times(rate, c.seconds);
        EXPECT_EQ(idleMenu->IsMenuOpen(), c.menu);
        if (c.menu) {
            EXPECT_EQ(idleMenu->GetPendingAmount().GetAsExpStr(), amount.GetAsExpStr());
            EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), purse.GetAsExpStr());
            EXPECT_EQ(log.Count("Closing early, "), 0);
        } else {
            EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), Plus(purse, amount).GetAsExpStr());
            EXPECT_TRUE(idleMenu->GetPendingAmount().IsZero());
            EXPECT_EQ(log.CountExact("Closing early, " + amount.GetAsString()), 1);
            // A payment at once logs two lines, the amount and the purse as it stood before the
            // payment.
            EXPECT_EQ(log.CountExact("Closing early, " + purse.GetAsString()), 1);
        }
    }
}

TEST_F(IdleEarningsTest, TwoHoursAwayOfferRateTimesSecondsWithTheTimeAway) {
    const LargeNumber rate = Automate();
    const LargeNumber purse = game->GetAvailableMoney();
    Away(7200);

    ASSERT_TRUE(idleMenu->IsMenuOpen());
    const LargeNumber amount = Times(rate, 7200);
    EXPECT_EQ(idleMenu->GetPendingAmount().GetAsExpStr(), amount.GetAsExpStr());
    EXPECT_EQ(idleMenu->txtIdleMoney->text(), amount.GetAsString());
    EXPECT_EQ(idleMenu->txtDoubledMoney->text(), Times(amount, 2).GetAsString());
    EXPECT_EQ(idleMenu->txtIdleTime->text(), Util::FormatTimeStr(7200 * kTicksPerSecond, false));
    // The offer alone must not move the purse; the money comes with Collect.
    EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), purse.GetAsExpStr());
}

TEST_F(IdleEarningsTest, AdBoostRunningThroughTheAbsenceDoublesIt) {
    const LargeNumber rate = Automate();
    // Started after the rate was taken, so rate is the undoubled one. The expected 14400 is 7200 s
    // times two, not the length of the boost.
    game->GetBoostManager().NewAdBoost();  // four hours, longer than the absence
    Away(7200);
    ASSERT_TRUE(idleMenu->IsMenuOpen());
    EXPECT_EQ(idleMenu->GetPendingAmount().GetAsExpStr(), Times(rate, 14400).GetAsExpStr());
}

TEST_F(IdleEarningsTest, CollectPaysTheAmountTimesItsMultiplierOnce) {
    const struct {
        // 0 pays the same as 1, the plain amount, and not nothing.
        int multiplier;
        double times;
    } cases[] = {{0, 1}, {1, 1}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        Boot({});
        FindMenus();
        Automate();
        Away(600);
        ASSERT_TRUE(idleMenu->IsMenuOpen());
        const LargeNumber amount = idleMenu->GetPendingAmount();
        const LargeNumber purse = game->GetAvailableMoney();

        idleMenu->Collect(c.multiplier);
        EXPECT_FALSE(idleMenu->IsMenuOpen());
        // The first press has taken the pending amount, so this one must add nothing; the purse
        // check below would show a double payment.
        idleMenu->Collect(c.multiplier);  // a second press on the closing menu
        SettleMoney();
        ExpectPurse(Plus(purse, Times(amount, c.times)));
    }
}

TEST_F(IdleEarningsTest, TheMenuButtonsCollectAndEscapeCollectsToo) {
    Automate();
    Away(600);
    WaitOpen(idleMenu);
    const LargeNumber amount = idleMenu->GetPendingAmount();
    const LargeNumber purse = game->GetAvailableMoney();
    Tap(idleMenu->gameObject()->Find("Collect")->GetComponent<engine::widgets::Button>());
    SettleMoney();
    ExpectPurse(Plus(purse, amount));

    // Escape, the desktop's back gesture, must not throw the earnings away.
    Away(600);
    WaitOpen(idleMenu);
    const LargeNumber second = idleMenu->GetPendingAmount();
    const LargeNumber before = game->GetAvailableMoney();
    harness->App().input().PressKey(engine::Key::Escape);
    harness->Step(1);
    EXPECT_FALSE(idleMenu->IsMenuOpen());
    SettleMoney();
    ExpectPurse(Plus(before, second));
}

TEST_F(IdleEarningsTest, DoublingByAdOpensTheRewardMenuAFrameAfterTheRewardAndPaysTwice) {
    Automate();
    LoadAd();
    EXPECT_TRUE(idleMenu->btnCollect->interactable);
    Away(600);
    ASSERT_TRUE(idleMenu->IsMenuOpen());
    const LargeNumber amount = idleMenu->GetPendingAmount();
    const LargeNumber purse = game->GetAvailableMoney();

    idleMenu->Collect(2);
    ASSERT_TRUE(ad->IsShowing());
    EXPECT_FALSE(idleMenu->IsMenuOpen());
    // Choosing the ad moves the stamp to now, so the return from the video counts only the time
    // since it began and not the 600 s again.
    EXPECT_EQ(shafts->GetLastCollectTimestamp(), Util::GetTicksNow());
    ad->ScriptClose(true);
    harness->Step(1);  // the reward
    EXPECT_EQ(log.CountExact("HandleRewardBasedVideoRewarded event received for 1 Reward"), 1);
    // The reward is already set in this frame, though its menu opens in the next one.
    EXPECT_EQ(idleReward->GetReward().GetAsExpStr(), Times(amount, 2).GetAsExpStr());
    EXPECT_FALSE(idleReward->IsMenuOpen());
    harness->Step(1);
    EXPECT_TRUE(idleReward->IsMenuOpen());
    EXPECT_EQ(idleReward->txtMoney->text(), Times(amount, 2).GetAsString());
    EXPECT_TRUE(idleMenu->GetPendingAmount().IsZero());

    // The return from the ad comes now and offers nothing over the reward on show.
    log.Clear();
    harness->Step(2);
    EXPECT_FALSE(idleMenu->IsMenuOpen());
    EXPECT_EQ(log.Count("Closing early, "), 0);
    // Still the old purse: the doubled amount waits in the reward menu until it is collected.
    EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), purse.GetAsExpStr());

    idleReward->Collect();
    idleReward->Collect();  // the closing menu holds nothing more
    SettleMoney();
    ExpectPurse(Plus(purse, Times(amount, 2)));
}

TEST_F(IdleEarningsTest, AdClosedWithoutRewardPaysNothingAndTheAbsenceIsNotOfferedAgain) {
    Automate();
    LoadAd();
    Away(600);
    ASSERT_TRUE(idleMenu->IsMenuOpen());
    const LargeNumber amount = idleMenu->GetPendingAmount();
    const LargeNumber purse = game->GetAvailableMoney();
    idleMenu->Collect(2);
    ad->ScriptClose(false);
    harness->Step(4);  // the close, the return two frames later, and one more
    EXPECT_FALSE(idleMenu->IsMenuOpen());
    EXPECT_FALSE(idleReward->IsMenuOpen());
    // Only the few frames since the ad began are paid, at once, as any short absence is.
    const double paid = ValueOf(game->GetAvailableMoney()) - ValueOf(purse);
    // The amount stands for 600 s, so a thousandth of it is 0.6 s of earnings. Four frames of 1/30
    // s come to about 0.13 s and fit well below, while a second offer of the absence would not.
    EXPECT_LT(paid, ValueOf(amount) / 1000);
}

TEST_F(IdleEarningsTest, WithoutAnAdTheDoubleButtonIsGreyAndDoesNothing) {
    Automate();
    Away(600);
    ASSERT_TRUE(idleMenu->IsMenuOpen());
    EXPECT_FALSE(idleMenu->btnCollect->interactable);
    // The multiplier 2 goes by way of an ad. With none ready the call must leave the menu open, so
    // the plain amount can still be collected.
    idleMenu->Collect(2);
    EXPECT_TRUE(idleMenu->IsMenuOpen());
    EXPECT_FALSE(ad->IsShowing());

    game->OnVideoAdStateChange.Raise(true);
    EXPECT_TRUE(idleMenu->btnCollect->interactable);
    game->OnVideoAdStateChange.Raise(false);
    EXPECT_FALSE(idleMenu->btnCollect->interactable);
}

TEST_F(IdleEarningsTest, LeavingWhileTheMenuIsOpenKeepsTheTimeOfLeaving) {
    const LargeNumber rate = Automate();
    Away(7200);
    ASSERT_TRUE(idleMenu->IsMenuOpen());
    const std::int64_t leaving = shafts->GetLastCollectTimestamp();
    ASSERT_EQ(SavedLeaving(), leaving);

    // Leaving again must not move the stamp while the first two hours are uncollected, or the
    // return would count only the last hour. Kept, it gives 7200 + 3600 = 10800 s.
    Leave();
    EXPECT_EQ(shafts->GetLastCollectTimestamp(), leaving);
    EXPECT_EQ(SavedLeaving(), leaving);
    harness->AdvanceWallClock(3600);
    Return();

    // The open menu only refreshed: the larger amount, three hours, and still one menu.
    EXPECT_TRUE(idleMenu->IsMenuOpen());
    EXPECT_EQ(idleMenu->GetPendingAmount().GetAsExpStr(), Times(rate, 10800).GetAsExpStr());
    EXPECT_EQ(idleMenu->txtIdleTime->text(), Util::FormatTimeStr(10800 * kTicksPerSecond, false));
    idleMenu->Collect(1);
    EXPECT_FALSE(game->HasOpenMenus());
}

TEST_F(IdleEarningsTest, ClockSetBackPaysZeroAtOnce) {
    Automate();
    Leave();
    const LargeNumber purse = game->GetAvailableMoney();
    // The time away comes out negative here and has to count as zero; multiplied by the rate as it
    // is, it would take money from the purse.
    harness->AdvanceWallClock(-3600);
    Return();
    EXPECT_FALSE(idleMenu->IsMenuOpen());
    EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), purse.GetAsExpStr());
    EXPECT_EQ(log.Count("Closing early, "), 4);  // two lines for each of the two return calls
}

TEST_F(IdleEarningsTest, ZeroIdleRateShowsNothingPaysNothingAndKeepsTheTimeOfLeaving) {
    // Automate is left out on purpose: without it the mine earns nothing while away.
    Leave();
    const std::int64_t leaving = SavedLeaving();
    // Makes sure a stamp was really saved, since the comparisons below would also hold between two
    // zeros.
    ASSERT_NE(leaving, 0);
    const LargeNumber purse = game->GetAvailableMoney();
    harness->AdvanceWallClock(5);
    Return();
    EXPECT_FALSE(idleMenu->IsMenuOpen());
    EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), purse.GetAsExpStr());
    // Nothing was paid, so the stamp stays, unlike after a paid return, which moves it to the
    // present.
    EXPECT_EQ(SavedLeaving(), leaving);
    EXPECT_EQ(shafts->GetLastCollectTimestamp(), leaving);
    EXPECT_EQ(log.Count("Closing early, "), 0);
}

// A return delivers a resume and a focus gain, each offering the earnings: a short absence must
// be paid once, whether both come in one frame or in two.
TEST_F(IdleEarningsTest, ShortAbsenceIsPaidOnceForAResumeAndAFocusGain) {
    for (const bool sameFrame : {true, false}) {
        SCOPED_TRACE(sameFrame ? "same frame" : "consecutive frames");
        Boot({});
        FindMenus();
        const LargeNumber rate = Automate();
        Leave();
        const LargeNumber purse = game->GetAvailableMoney();
        log.Clear();
        harness->AdvanceWallClock(5);
        // The resume pays the five seconds and moves the stamp, so the focus gain finds either no
        // time or a single frame left to pay.
        harness->Pause(false);
        if (!sameFrame) {
            harness->Step(1);
        }
        harness->Focus(true);

        const LargeNumber amount = Times(rate, 5);
        EXPECT_EQ(log.CountExact("Closing early, " + amount.GetAsString()), 1);
        const double paid = ValueOf(game->GetAvailableMoney()) - ValueOf(purse);
        const double frame = sameFrame ? 0 : ValueOf(rate) / 30;  // the frame between them
        // In the same frame the total is 5 times the rate, in consecutive frames 5 + 1/30 times.
        // The tolerance is a millionth of a second's earnings, far too small to hide a lost or
        // doubled frame.
        EXPECT_NEAR(paid, ValueOf(amount) + frame, ValueOf(rate) * 1e-6);
        EXPECT_EQ(log.Count("Closing early, "), 4);  // two lines for each payment, one of them 0

        // The next absence counts from the return, not from the earlier leaving.
        EXPECT_EQ(shafts->GetLastCollectTimestamp(), Util::GetTicksNow());
        EXPECT_EQ(SavedLeaving(), Util::GetTicksNow());
        harness->AdvanceWallClock(3600);
        // A focus gain without a resume is enough to offer the earnings. The 3600 s show that the
        // five seconds already paid are not counted again.
        harness->Focus(true);
        ASSERT_TRUE(idleMenu->IsMenuOpen());
        EXPECT_EQ(idleMenu->GetPendingAmount().GetAsExpStr(), Times(rate, 3600).GetAsExpStr());
    }
}

TEST_F(IdleEarningsTest, StartingTwoHoursAfterQuittingOffersTheHoursAtStart) {
    // Both runs use this folder as their data directory, so the second one starts from the save
    // the first one wrote; it has to outlive them both.
    testing::SaveFolder folder;
    engine::testing::HarnessOptions options;
    options.dataDir = folder.path();
    Boot(options);
    FindMenus();
    const LargeNumber rate = Automate();
    Leave();  // the save now holds the managers and the time of leaving
    const std::int64_t leaving = SavedLeaving();

    // The second run's clock starts exactly two hours after the saved stamp.
    options.startTicks = leaving + 7200 * kTicksPerSecond;
    Boot(options);
    FindMenus();
    ASSERT_TRUE(idleMenu->IsMenuOpen());
    // The scene's first frame has run since the start was stamped.
    const double seconds = static_cast<double>(Util::GetTicksNow() - leaving) / kTicksPerSecond;
    // A little over 7200 s is expected, by the frame already run; 0.1 s leaves room for three
    // frames of 1/30 s. The amount is therefore compared with the measured seconds and not with a
    // flat 7200.
    EXPECT_NEAR(seconds, 7200, 0.1);
    EXPECT_EQ(idleMenu->GetPendingAmount().GetAsExpStr(), Times(rate, seconds).GetAsExpStr());
}

}  // namespace
}  // namespace delvora
