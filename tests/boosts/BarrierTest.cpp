/*
 * Drives the barriers between mine shafts through the real mine scene: sale, lock timer, ads that
 * shorten it, unlocking and restoring from a save. BarrierTest opens shafts by loading a made-up
 * savegame and mostly taps the real buttons; BarrierAdTest starts with the second barrier's timer
 * running and an ad loaded. BarrierRestoreTest starts separate mines on one data folder instead.
 * Timers follow the wall clock, but what the player sees changes only in a frame, so tests move
 * the clock, step the harness and then check. Ads are scripted: a load must finish before an ad
 * can be shown, and it must be closed before the next request.
 */
#include "boosts/Barrier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ads/RewardedVideoAd.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/PanelGroup.h"
#include "game/GameLevel.h"
#include "mine/MineFixture.h"
#include "ui/UIButton.h"
#include "ui/UIProgressBar.h"

namespace {

using delvora::Barrier;
using delvora::LargeNumber;

// In seconds, the unit AdvanceWallClock takes; lock and start times are in ticks instead.
constexpr double kMinute = 60;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// The count includes shaft 0, so MineWithShafts(5) opens shafts 0 to 4. The records keep their
// default values.
delvora::SavegameMine MineWithShafts(int count) {
    delvora::SavegameMine mine;
    mine.shafts.resize(static_cast<std::size_t>(count));
    return mine;
}

// Asks for the whole hierarchy, so a part that is itself switched on still counts as hidden under
// a hidden parent.
bool Shown(const engine::Component* part) {
    return part->gameObject()->activeInHierarchy();
}
std::string TimeLeft(const Barrier& b) {
    return b.txtUnlockTime->text();
}
// The bar fills by stretching its sprite sideways: 0 is empty, 1 is full.
float Progress(const Barrier& b) {
    return b.progressTime->sprProgressFull->transform()->localScale.x;
}

// The real mine with the scripted ad service; the ad manager's first request is in flight.
class BarrierTest : public MineTest {
protected:
    void SetUp() override {
        MineTest::SetUp();
        ad = engine::RewardedVideoAd::GetInstance();
    }

    delvora::GameLevel& Level() { return *engine::FindObjectOfType<delvora::GameLevel>(); }
    Barrier& BarrierAt(int i) { return *Level().barriers.at(static_cast<std::size_t>(i)); }

    // Shows shafts 0 to deepest, as a restored save does, and looks at the deepest one.
    void OpenShaftsTo(int deepest) {
        shafts->SetSavegame(MineWithShafts(deepest + 1));
        game->ScrollCameraDown();
        // The opened shafts and the moved camera need a frame to take effect before a button is
        // checked or tapped.
        harness->Step(1);
    }

    bool Tap(const engine::Component* button) {
        return harness->TapWorld(button->transform()->GetPosition());
    }

    // Needs a request in flight: the one from the start of the scene, or the one made after an ad
    // closed.
    void FinishAdLoad() {
        ad->ScriptLoadSucceeds();
        harness->Step(1);
    }
    // Taps the ad button; when an ad shows, the player watches it (or not) and the next ad loads.
    void WatchAd(Barrier& b, bool earned = true) {
        ASSERT_TRUE(Tap(b.btnTimeReduction));
        // A resting button or a missing ad still takes the tap but shows nothing. Leaving here
        // keeps the script from closing an ad that never opened, and lets tests use this helper
        // for presses that must have no effect.
        if (!ad->IsShowing()) {
            return;
        }
        ad->ScriptClose(earned);
        harness->Step(2);  // the close events, then the ad manager's next request
        FinishAdLoad();
    }
    // Buys barrier b with exactly its price in the purse.
    void Buy(Barrier& b) {
        SetPurse(b.GetCost());
        // The button has to see the new purse in a frame before it is tapped, or it would still
        // act as unaffordable.
        harness->Step(1);
        ASSERT_TRUE(Tap(b.btnBuyUnlock));
        ASSERT_TRUE(b.IsTimerStarted());
    }

    engine::RewardedVideoAd* ad = nullptr;
};

TEST_F(BarrierTest, NineCopiesUnderShaftsFourToFortyFourWithGrowingLockTimesAndPrices) {
    ASSERT_EQ(Level().barriers.size(), 9u);
    // Whole seconds of (1.2 k)^1.65 hours in single precision: 1 h 21 min to 50 h 43 min.
    const std::int64_t lockSeconds[] = {4863,  15263,  29798,  47901, 69223,
                                        93519, 120604, 150331, 182579};
    // k counts from 0 here, while the formula above counts from 1. The first copy has k = 0: shaft
    // 4, 4863 s, a price of 100 x 10^4 = 1 M, and a height of -3 x 5 - 1.45 = -16.45.
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE("copy " + std::to_string(k + 1));
        Barrier& barrier = BarrierAt(k);
        EXPECT_EQ(barrier.shaftNum, 4 + 5 * k);
        EXPECT_EQ(barrier.GetLockTime(), lockSeconds[k] * kTicksPerSecond);
        EXPECT_EQ(barrier.GetCost().GetAsExpStr(),
                  LargeNumber(100, barrier.shaftNum).GetAsExpStr());
        EXPECT_TRUE(barrier.IsLocked());
        // In the slot below its shaft, across the tunnel and the column.
        EXPECT_FLOAT_EQ(barrier.transform()->GetPosition().y,
                        -3.0f * static_cast<float>(barrier.shaftNum + 1) - 1.45f);
        EXPECT_FALSE(barrier.IsTimerStarted());
        EXPECT_FALSE(Shown(barrier.btnUnlock));
        EXPECT_FALSE(Shown(barrier.btnTimeReduction));
        EXPECT_FALSE(Shown(barrier.txtUnlockTime));
        EXPECT_FALSE(barrier.progressTime->sprProgressEmpty->enabled());
        EXPECT_EQ(barrier.txtAdTime->text(), "");
    }
}

TEST_F(BarrierTest, ForSaleOnceTheShaftAboveOpensAndTheNextShaftWaitsBehindIt) {
    Barrier& first = BarrierAt(0);
    EXPECT_FALSE(Shown(first.btnBuyUnlock)) << "shaft 4 is not open yet";
    OpenShaftsTo(3);
    EXPECT_FALSE(Shown(first.btnBuyUnlock));
    // With shaft 3 the deepest, the next one is shaft 4, which no barrier blocks, so it is still
    // offered.
    EXPECT_TRUE(shafts->newShaftButton->activeSelf());
    OpenShaftsTo(4);
    EXPECT_TRUE(Shown(first.btnBuyUnlock)) << "the opened shaft's start reaches the barrier";
    // The second barrier belongs to shaft 9 and stays off sale until that opens.
    EXPECT_FALSE(Shown(BarrierAt(1).btnBuyUnlock));
    EXPECT_FALSE(shafts->newShaftButton->activeSelf()) << "the locked barrier blocks shaft 5";
}

TEST_F(BarrierTest, ThePriceIsRedOnADimmedButtonUntilThePurseCoversIt) {
    OpenShaftsTo(4);
    Barrier& first = BarrierAt(0);
    // One below the price of 100 x 10^4, then exactly the price: the two purses pin the
    // comparison, so a purse equal to the price must be enough.
    SetPurse(LargeNumber(999'999, 0));
    harness->Step(1);
    EXPECT_EQ(first.txtBuyCost->text(), "1 M");
    EXPECT_FALSE(first.btnBuyUnlock->IsInteractable());
    // The half alpha is the dimming, so colour and interactable state have to change together.
    EXPECT_EQ(first.txtBuyCost->color, engine::Color::Hex(0xe04040, 0.5f));
    SetPurse(LargeNumber(1, 6));
    harness->Step(1);
    EXPECT_TRUE(first.btnBuyUnlock->IsInteractable());
    EXPECT_EQ(first.txtBuyCost->color, engine::Color::White());
}

TEST_F(BarrierTest, BuyingStartsTheTimerWithTheWholeLockTimeAndAnEmptyBar) {
    OpenShaftsTo(4);
    Barrier& first = BarrierAt(0);
    Buy(first);
    EXPECT_EQ(game->GetAvailableMoney().GetAsString(), "0");
    EXPECT_FALSE(Shown(first.btnBuyUnlock));
    EXPECT_TRUE(Shown(first.txtUnlockTime));
    EXPECT_TRUE(Shown(first.btnTimeReduction));
    EXPECT_TRUE(first.progressTime->sprProgressFull->enabled());
    EXPECT_FALSE(Shown(first.btnUnlock));
    // 4863 s and the added second of a countdown, a frame (1/30 s) after the purchase.
    EXPECT_EQ(TimeLeft(first), "1h 21m ");
    // One frame is 1/30 s of 4863 s, about 7e-6 of the bar, which is why the tolerance is 1e-5 and
    // not zero.
    EXPECT_NEAR(Progress(first), 0.0f, 1e-5f);

    harness->AdvanceWallClock(20 * kMinute);
    harness->Step(1);
    // 4863 - 1200 = 3663 s, plus the countdown's added second, is 1 h 1 min 4 s; from an hour up
    // the text leaves out the seconds.
    EXPECT_EQ(TimeLeft(first), "1h 1m ");
    EXPECT_NEAR(Progress(first), 1200.0f / 4863.0f, 1e-4f);

    // The timer runs once: neither a second start nor a second purchase changes it.
    const std::int64_t start = first.GetLockStartTime();
    first.StartUnlockTimer();
    SetPurse(first.GetCost());
    // Called directly because the button is hidden by now. The purse holds the full price, so only
    // the running timer can refuse the sale.
    first.BuyUnlock();
    EXPECT_EQ(first.GetLockStartTime(), start);
    EXPECT_EQ(game->GetAvailableMoney().GetAsString(), "1 M")
        << "a running timer is not sold twice";
    EXPECT_FALSE(Shown(first.btnBuyUnlock));
}

TEST_F(BarrierTest, TooLittleMoneyShowsTheNoticeAndChangesNothing) {
    OpenShaftsTo(4);
    Barrier& first = BarrierAt(0);
    SetPurse(LargeNumber(900'000, 0));
    harness->Step(1);
    // The button is dimmed at this purse but must still take the tap, since that tap is what
    // brings up the notice.
    ASSERT_TRUE(Tap(first.btnBuyUnlock));
    EXPECT_FALSE(first.IsTimerStarted());
    EXPECT_TRUE(Shown(first.btnBuyUnlock));
    EXPECT_EQ(game->GetAvailableMoney().GetAsString(), "900 K");
    EXPECT_GT(game->canvasInsufficientFunds->alpha, 0.9f);
}

// Barrier 2 (4 h 14 min 23 s) leaves room for a whole chain of ads.
class BarrierAdTest : public BarrierTest {
protected:
    // The order matters: shaft 9 has to be open before the second barrier can be bought, and the
    // ad has to be loaded before its button can be pressed.
    void SetUp() override {
        BarrierTest::SetUp();
        OpenShaftsTo(9);  // shaft 9 open: the first barrier is opened on the way
        FinishAdLoad();
        Buy(second());
        harness->Step(1);
    }
    Barrier& second() { return BarrierAt(1); }
    // Works from the start time as the barrier does not report what is left. An ad's 30 minutes
    // therefore show up as an earlier start, not as a shorter lock time. The division drops the
    // part of a second.
    std::int64_t RemainingSeconds() {
        const std::int64_t now = harness->App().frameTime().utcTicks;
        return (second().GetLockTime() - (now - second().GetLockStartTime())) / kTicksPerSecond;
    }
};

TEST_F(BarrierAdTest, TwoAdsInAnHourTakeAnHourOffAndRestTheButtonForAnHour) {
    Barrier& b = second();
    ASSERT_FALSE(BarrierAt(0).IsLocked());
    ASSERT_TRUE(b.btnTimeReduction->IsInteractable());
    EXPECT_EQ(TimeLeft(b), "4h 14m ");

    WatchAd(b);
    EXPECT_EQ(b.GetAdCounter(), 1);
    // 15263 - 1800 = 13463 s, or 3 h 44 min 23 s. One ad leaves the button usable; only the second
    // within the hour makes it rest.
    EXPECT_EQ(TimeLeft(b), "3h 44m ");
    EXPECT_TRUE(b.btnTimeReduction->IsInteractable());
    EXPECT_EQ(b.txtAdTime->text(), "");

    harness->AdvanceWallClock(10 * kMinute);
    WatchAd(b);
    EXPECT_EQ(b.GetAdCounter(), 2);
    // 4 h 14 min 23 s - 10 min - 2 x 30 min, less the few frames of the two ads.
    EXPECT_NEAR(static_cast<double>(RemainingSeconds()), 15263 - 600 - 3600, 1.0);
    EXPECT_EQ(TimeLeft(b), "3h 4m ");
    EXPECT_FALSE(b.btnTimeReduction->IsInteractable());
    // The few frames since the ad take off less than a second and the countdown adds one, so the
    // text still shows the full hour.
    EXPECT_EQ(b.txtAdTime->text(), "1h ");

    // A press on the resting button shows no ad and takes nothing off.
    const std::int64_t start = b.GetLockStartTime();
    // The tap lands on the button but opens no ad, so the helper returns early and the script is
    // left alone.
    WatchAd(b);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_EQ(b.GetLockStartTime(), start);
    EXPECT_EQ(b.GetAdCounter(), 2);

    harness->AdvanceWallClock(30 * kMinute);
    harness->Step(1);
    EXPECT_EQ(b.txtAdTime->text(), "30m ");
    EXPECT_FALSE(b.btnTimeReduction->IsInteractable());

    // Together with the first 30 minutes and the frames run since the ad, this is just past the
    // hour, so the rest must be over.
    harness->AdvanceWallClock(30 * kMinute);
    harness->Step(1);
    EXPECT_EQ(b.txtAdTime->text(), "");
    EXPECT_TRUE(b.btnTimeReduction->IsInteractable()) << "an hour after the second ad";

    // More than an hour after the previous ad: a new chain.
    WatchAd(b);
    // The counter starts again at 1 instead of going to 3, so the button does not rest after this
    // ad.
    EXPECT_EQ(b.GetAdCounter(), 1);
    EXPECT_TRUE(b.btnTimeReduction->IsInteractable());
    // 15263 s less 70 minutes of waiting and three ads of 30 minutes is 5663 s, or 1 h 34 min 23
    // s.
    EXPECT_EQ(TimeLeft(b), "1h 34m ");
    EXPECT_TRUE(Shown(b.txtUnlockTime));
}

TEST_F(BarrierAdTest, TheButtonWaitsForALoadedAd) {
    Barrier& b = second();
    // The shown ad is gone and the next one is still loading.
    ASSERT_TRUE(Tap(b.btnTimeReduction));
    ad->ScriptClose(true);
    // Two frames deliver the close events and start the next request, but nothing completes it:
    // this is the state the button has to wait in.
    harness->Step(2);
    ASSERT_TRUE(ad->IsLoading());
    EXPECT_FALSE(b.btnTimeReduction->IsInteractable());
    const std::int64_t start = b.GetLockStartTime();
    WatchAd(b);
    EXPECT_EQ(b.GetLockStartTime(), start) << "nothing to show, nothing taken off";

    ad->ScriptLoadFails("No fill");
    // After a failure no request is in flight until the retry, so the load may only be completed
    // once this time has passed.
    harness->RunFor(6);  // the ad manager's retry
    FinishAdLoad();
    EXPECT_TRUE(b.btnTimeReduction->IsInteractable());
}

TEST_F(BarrierAdTest, AnAdClosedWithoutItsRewardTakesNothingOff) {
    Barrier& b = second();
    const std::int64_t start = b.GetLockStartTime();
    WatchAd(b, /*earned=*/false);
    EXPECT_EQ(b.GetLockStartTime(), start);
    EXPECT_EQ(b.GetAdCounter(), 0);
    // Zero stands for no ad watched yet; a closed ad without a reward must not start the hour of a
    // chain either.
    EXPECT_EQ(b.GetAdLastTime(), 0);
}

TEST_F(BarrierTest, AdsThatPushTheTimeBelowZeroShowTheUnlockButton) {
    OpenShaftsTo(4);
    FinishAdLoad();
    Barrier& first = BarrierAt(0);
    Buy(first);
    // 4863 - 1320 = 3543 s are left. The first ad brings that to 1743 s, the second to -57 s, so
    // the timer ends below zero and not exactly on it.
    harness->AdvanceWallClock(22 * kMinute);  // 59 min left
    WatchAd(first);
    EXPECT_TRUE(Shown(first.txtUnlockTime));
    WatchAd(first);
    EXPECT_TRUE(Shown(first.btnUnlock));
    EXPECT_FALSE(Shown(first.txtUnlockTime));
    EXPECT_FALSE(Shown(first.btnTimeReduction));
    EXPECT_FALSE(Shown(first.progressTime));
    EXPECT_EQ(first.txtAdTime->text(), "");
    EXPECT_TRUE(first.CanUnlock());
}

TEST_F(BarrierTest, UnlockingBlowsTheBarrierAwayAndOffersTheNextShaft) {
    OpenShaftsTo(4);
    Barrier& first = BarrierAt(0);
    Buy(first);
    // Too early: nothing happens.
    first.Unlock();
    EXPECT_TRUE(first.IsLocked());

    // The whole lock time on top of the frames already run since the purchase puts the timer just
    // past its end.
    harness->AdvanceWallClock(4863);
    harness->Step(1);
    ASSERT_TRUE(Shown(first.btnUnlock));
    // The shake moves the camera's parent, so that object is watched, and its resting place has to
    // be read before the tap starts the shake.
    engine::GameObject* rig = engine::FindObjectOfType<engine::Camera>()->transform()->parent();
    const engine::Vec3 rest = rig->GetPosition();
    ASSERT_TRUE(Tap(first.btnUnlock));
    EXPECT_FALSE(first.IsLocked());
    EXPECT_FALSE(first.gameObject()->activeInHierarchy());
    // The explosion left the hidden barrier behind and plays where it stood.
    ASSERT_EQ(first.explo->parent(), nullptr);
    // Unlocking hides the barrier, and a child of a hidden object is hidden too; the explosion can
    // be seen only because it has no parent any more.
    EXPECT_TRUE(first.explo->activeInHierarchy());
    EXPECT_NEAR(first.explo->GetPosition().y, first.transform()->GetPosition().y, 1e-4f);
    // One living piece is enough, as the pieces need not all run for the same time.
    bool alive = false;
    for (engine::GameObject* piece : first.explo->children()) {
        alive = alive || piece->GetComponent<engine::ParticleEffect>()->IsAlive();
    }
    EXPECT_TRUE(alive);

    // Looks at ten frames because a shaking rig may pass through its resting place in a single
    // one.
    bool shook = false;
    for (int frame = 0; frame < 10; ++frame) {
        shook = shook || rig->GetPosition().y != rest.y || rig->GetPosition().x != rest.x;
        harness->Step(1);
    }
    EXPECT_TRUE(shook);
    EXPECT_TRUE(shafts->newShaftButton->activeSelf()) << "shaft 5 is for sale again";
}

// Restoring goes through a fresh mine each time, as a new start of the game does, on one data
// folder so that the second start reads what the first one wrote.
class BarrierRestoreTest : public ::testing::Test {
protected:
    // harness owns the running scene; game and first point into it and must not be used once it is
    // gone. Moving a Mine keeps them valid, since the harness itself stays where it is.
    struct Mine {
        std::unique_ptr<engine::testing::Harness> harness;
        delvora::GameManager* game = nullptr;
        Barrier* first = nullptr;
    };

    void SetUp() override {
        // mkdtemp writes the final name over the six X's in place, so the pattern must be a
        // writable string, and it holds the real path afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "delvora-barrier-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // The mine as the save file left it, with shafts 0 to 4 open; the wall clock at startTicks.
    Mine StartMine(std::int64_t startTicks) {
        engine::testing::HarnessOptions options;
        options.dataDir = dataDir;
        options.startTicks = startTicks;
        Mine mine;
        mine.harness = std::make_unique<engine::testing::Harness>(options);
        mine.harness->LoadScene("CoalMine");
        mine.game = delvora::GameManager::Instance();
        // GetShaftCount gives the number of the deepest shaft, so 4 means shafts 0 to 4 are open.
        // A mine read from a save that has them is left as it was loaded; only a new one gets the
        // made-up savegame.
        if (mine.game->GetShaftManager()->GetShaftCount() < 4) {
            mine.game->GetShaftManager()->SetSavegame(MineWithShafts(5));
            mine.harness->Step(1);
        }
        mine.first = mine.game->GetLevel()->barriers.at(0);
        return mine;
    }
    std::int64_t Now(Mine& mine) { return mine.harness->App().frameTime().utcTicks; }

    const std::int64_t kStart = engine::testing::HarnessOptions{}.startTicks;
    std::filesystem::path dataDir;
};

TEST_F(BarrierRestoreTest, ATimerSavedHalfAnHourInAndLoadedTwoHoursLaterIsReadyAtOnce) {
    delvora::SavegameBarrier record;
    std::int64_t savedAt = 0;
    {
        Mine before = StartMine(kStart);
        before.game->Earn(before.first->GetCost(), false, false);
        before.first->BuyUnlock();
        before.harness->AdvanceWallClock(30 * kMinute);
        before.harness->Step(1);
        // 4863 - 1800 = 3063 s, plus the added second, less the frames since the purchase: just
        // under 3064 s, or 51 min 3 s.
        ASSERT_EQ(TimeLeft(*before.first), "51m 3s");
        record = before.first->GetSavegame();
        savedAt = Now(before);
        // The file has to be written before the block ends, because the second start has nothing
        // else to read the timer from.
        before.game->WriteSavegame(true);
    }
    EXPECT_TRUE(record.locked);
    // A running timer is recognised by its start time; state stays 0 while it runs.
    EXPECT_NE(record.startTime, 0);
    EXPECT_EQ(record.state, 0);

    // Loading restores the barrier as the scene starts: its first timer step measures from the
    // restore's own stamp, the next from the saved start.
    Mine after = StartMine(savedAt + 2 * 3600 * kTicksPerSecond);
    ASSERT_TRUE(after.first->IsTimerStarted());
    EXPECT_EQ(after.first->GetLockStartTime(), record.startTime);
    // By the saved start, two and a half hours have passed on a lock of 1 h 21 min, yet this first
    // reading still shows the whole time. The unlock button appears with the next frame.
    EXPECT_EQ(TimeLeft(*after.first), "1h 21m ");
    EXPECT_FALSE(Shown(after.first->btnUnlock));
    EXPECT_FALSE(Shown(after.first->btnBuyUnlock));
    after.harness->Step(1);
    EXPECT_TRUE(Shown(after.first->btnUnlock));
    EXPECT_FALSE(Shown(after.first->txtUnlockTime));
    EXPECT_FALSE(Shown(after.first->btnTimeReduction));
}

TEST_F(BarrierRestoreTest, RecordsComeBackAsTheyWereSaved) {
    // The mines below start an hour after kStart, so this lies five minutes before their clock.
    const std::int64_t fiveMinutesAgo = kStart + 3600 * kTicksPerSecond - 300 * kTicksPerSecond;
    // A record lists locked, start time, state, ad counter and last ad time, in that order. The
    // four flags say what the barrier must show after the restore.
    struct Case {
        const char* name;
        delvora::SavegameBarrier record;
        bool locked, forSale, timing, adButtonResting;
    };
    const Case cases[] = {
        {"never bought", {true, 0, 0, 0, 0}, true, true, false, false},
        {"open", {false, 0, 0, 0, 0}, false, false, false, false},
        {"timing after a full chain of ads",
         {true, fiveMinutesAgo, 0, 2, fiveMinutesAgo},
         true,
         false,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mine mine = StartMine(kStart + 3600 * kTicksPerSecond);
        mine.first->SetSavegame(c.record);
        mine.harness->Step(1);
        Barrier& b = *mine.first;
        EXPECT_EQ(b.IsLocked(), c.locked);
        EXPECT_EQ(b.IsTimerStarted(), c.timing);
        EXPECT_FALSE(b.explo->activeInHierarchy()) << "a restore plays no explosion";
        // The sale button and the time are compared only for a locked barrier; an open one is
        // checked through its flags and its record.
        if (c.locked) {
            EXPECT_EQ(Shown(b.btnBuyUnlock), c.forSale);
            EXPECT_EQ(Shown(b.txtUnlockTime), c.timing);
        }
        if (c.timing) {
            EXPECT_EQ(b.GetAdCounter(), c.record.adCounter);
            EXPECT_EQ(b.btnTimeReduction->IsInteractable(), !c.adButtonResting);
            // The second ad was five minutes ago, so 55 of the 60 minutes of rest remain. The
            // frame just run is made up for by the added second.
            EXPECT_EQ(b.txtAdTime->text(), "55m ");
        }
        // Saving right after restoring must give back the same values, or a timer would drift with
        // each start of the game.
        const delvora::SavegameBarrier back = b.GetSavegame();
        EXPECT_EQ(back.locked, c.record.locked);
        EXPECT_EQ(back.startTime, c.record.startTime);
        EXPECT_EQ(back.state, 0);
        EXPECT_EQ(back.adCounter, c.record.adCounter);
        EXPECT_EQ(back.adLastTime, c.record.adLastTime);
    }
}

}  // namespace
