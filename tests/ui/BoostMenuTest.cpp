#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "ui/RewardMenuFixture.h"

namespace delvora {
namespace {

class BoostMenuTest : public RewardMenuTest {
protected:
    engine::GameObject* FindTopBar() {
        engine::GameObject* hud =
            harness->App().scenes().GetActiveScene()->FindRootObject("HudCanvas");
        return hud != nullptr ? hud->Find("TopBar") : nullptr;
    }
};

constexpr std::int64_t kHour = 3600;

BoostManager::Boost& AdBoost(GameManager* game) {
    return game->GetBoostManager().GetAdBoost();
}

TEST_F(BoostMenuTest, SlidersAndTimeFollowTheRemainingBoost) {
    // Boost not running: empty bar, one eighth of preview, no time.
    boostMenu->Show();
    harness->Step(1);
    EXPECT_FLOAT_EQ(boostMenu->GetBoostShare(), 0.0f);
    EXPECT_FLOAT_EQ(boostMenu->GetPreviewShare(), 0.125f);
    EXPECT_FLOAT_EQ(boostMenu->pbBoostUpdated->value(), 0.125f);
    EXPECT_EQ(boostMenu->txtBoostTime->text(), "");

    // One hour left of four.
    AdBoost(game).ExtendDuration(4 * kHour);
    harness->AdvanceWallClock(3 * kHour);
    harness->Step(1);
    EXPECT_FLOAT_EQ(boostMenu->pbBoost->value(), 0.03125f);
    EXPECT_FLOAT_EQ(boostMenu->GetPreviewShare(), 0.15625f);
    EXPECT_EQ(boostMenu->txtBoostTime->text(), AdBoost(game).GetTimeAsString());
    EXPECT_NE(boostMenu->txtBoostTime->text(), "");

    // Thirty hours left: the preview passes the maximum and its bar shows full.
    AdBoost(game).ExtendDuration(29 * kHour);
    harness->Step(1);
    ASSERT_EQ(AdBoost(game).GetRemainingSeconds(), 30 * kHour);
    EXPECT_FLOAT_EQ(boostMenu->GetPreviewShare(), 34.0f / 32.0f);
    EXPECT_FLOAT_EQ(boostMenu->pbBoostUpdated->value(), 1.0f);
}

TEST_F(BoostMenuTest, RewardOpensTheRewardMenuAFrameLaterAndOnlyItsCollectGrants) {
    LoadAd();
    boostMenu->Show();
    harness->Step(1);
    ASSERT_TRUE(boostMenu->btnBoost->interactable);
    boostMenu->Boost();
    ASSERT_TRUE(ad->IsShowing());
    EXPECT_TRUE(boostMenu->IsMenuOpen());  // it stays open under the ad

    ad->ScriptClose(true);
    harness->Step(1);
    EXPECT_EQ(log.CountExact("HandleRewardBasedVideoRewarded event received for 1 Reward"), 1);
    EXPECT_FALSE(boostReward->IsMenuOpen());
    harness->Step(1);
    EXPECT_TRUE(boostReward->IsMenuOpen());
    // The boost menu's close button, at the corner, must not close the reward away.
    auto* boostPanel = boostMenu->GetComponent<engine::widgets::PanelGroup>();
    EXPECT_FALSE(boostPanel->interactable);
    harness->Step(3);  // the return from the ad
    EXPECT_FALSE(AdBoost(game).IsActive());

    boostReward->Collect();
    EXPECT_EQ(AdBoost(game).GetRemainingSeconds(), BoostManager::SingleAdBoost);
    EXPECT_FALSE(boostReward->IsMenuOpen());
    EXPECT_TRUE(boostMenu->IsMenuOpen());  // closed with the others and opened again
    EXPECT_TRUE(boostPanel->interactable);
    harness->Step(1);
    EXPECT_FLOAT_EQ(boostMenu->pbBoost->value(), 0.125f);
    EXPECT_FLOAT_EQ(boostMenu->GetPreviewShare(), 0.25f);
}

TEST_F(BoostMenuTest, AdClosedWithoutRewardGrantsNothing) {
    LoadAd();
    boostMenu->Show();
    boostMenu->Boost();
    ad->ScriptClose(false);
    harness->Step(5);
    EXPECT_FALSE(boostReward->IsMenuOpen());
    EXPECT_FALSE(AdBoost(game).IsActive());
}

TEST_F(BoostMenuTest, CollectingOnThirtyHoursLeavesExactlyTheMaximum) {
    AdBoost(game).ExtendDuration(30 * kHour);
    boostReward->Show();
    boostReward->Collect();
    EXPECT_EQ(AdBoost(game).GetRemainingSeconds(), AdBoost(game).GetMaxDuration());
    EXPECT_EQ(AdBoost(game).GetMaxDuration(), 32 * kHour);
}

TEST_F(BoostMenuTest, AdButtonFollowsAdReadinessAlsoWhileClosed) {
    EXPECT_FALSE(boostMenu->btnBoost->interactable);
    boostMenu->Boost();  // a press that arrives anyway
    EXPECT_FALSE(ad->IsShowing());

    game->OnVideoAdStateChange.Raise(true);
    EXPECT_TRUE(boostMenu->btnBoost->interactable);
    game->OnVideoAdStateChange.Raise(false);
    EXPECT_FALSE(boostMenu->btnBoost->interactable);
    EXPECT_FALSE(boostMenu->IsMenuOpen());
}

TEST_F(BoostMenuTest, TopBarRocketAndBadgeOpenTheBoostMenu) {
    engine::GameObject* rocket = FindDescendant(*FindTopBar(), "BoostButton");
    ASSERT_NE(rocket, nullptr);
    TapWidget(rocket);
    EXPECT_TRUE(boostMenu->IsMenuOpen());
    boostMenu->Close();
    WaitClosed(boostMenu);

    // The badge shows while a boost runs and sits over the rocket's corner.
    AdBoost(game).ExtendDuration(4 * kHour);
    harness->Step(2);
    engine::GameObject* badge = FindDescendant(*FindTopBar(), "Multiplier");
    ASSERT_NE(badge, nullptr);
    TapWidget(badge);
    EXPECT_TRUE(boostMenu->IsMenuOpen());
}

// A video runs longer than the ten seconds that are paid without a menu; in a mine that earns
// while away, the return from it must not close the boost reward away unpaid.
TEST_F(BoostMenuTest, TheReturnFromALongVideoLeavesTheBoostRewardToCollect) {
    Automate();
    LoadAd();
    boostMenu->Show();
    harness->Step(1);
    boostMenu->Boost();
    ASSERT_TRUE(ad->IsShowing());
    harness->AdvanceWallClock(30);
    ad->ScriptClose(true);
    harness->Step(6);  // the reward, its menu a frame later, then the return from the ad
    EXPECT_TRUE(boostReward->IsMenuOpen());
    EXPECT_FALSE(idleMenu->IsMenuOpen());

    boostReward->Collect();
    EXPECT_EQ(AdBoost(game).GetRemainingSeconds(), BoostManager::SingleAdBoost);
}

}  // namespace
}  // namespace delvora
