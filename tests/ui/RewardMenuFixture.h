#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "ads/AdManager.h"
#include "boosts/BoostManager.h"
#include "core/LargeNumber.h"
#include "core/Util.h"
#include "engine/Application.h"
#include "engine/ads/RewardedVideoAd.h"
#include "game/GameLogic.h"
#include "game/SaveTestSupport.h"
#include "game/Savegame.h"
#include "mine/Elevator.h"
#include "mine/Manager.h"
#include "mine/Warehouse.h"
#include "ui/MenuBoost.h"
#include "ui/MenuBoostReward.h"
#include "ui/MenuIdleMoney.h"
#include "ui/MenuIdleReward.h"
#include "ui/WorkplaceMenuFixture.h"

// The mine scene with its idle-earnings and boost menus and the scripted ad service.
class RewardMenuTest : public WorkplaceMenuTest {
protected:
    void SetUp() override {
        WorkplaceMenuTest::SetUp();
        FindMenus();
    }

    void FindMenus() {
        idleMenu = engine::FindObjectOfType<delvora::MenuIdleMoney>();
        idleReward = engine::FindObjectOfType<delvora::MenuIdleReward>();
        boostMenu = engine::FindObjectOfType<delvora::MenuBoost>();
        boostReward = engine::FindObjectOfType<delvora::MenuBoostReward>();
        ad = engine::RewardedVideoAd::GetInstance();
        ASSERT_NE(idleMenu, nullptr);
        ASSERT_NE(idleReward, nullptr);
        ASSERT_NE(boostMenu, nullptr);
        ASSERT_NE(boostReward, nullptr);
        ASSERT_NE(ad, nullptr);
    }

    // Managers on the elevator, the warehouse and the first shaft: the mine earns while away.
    delvora::LargeNumber Automate() {
        game->GetElevator()->manager->Assign();
        game->GetWarehouse()->manager->Assign();
        ShaftAt(0).manager->Assign();
        delvora::LargeNumber rate;
        rate.Set(game->GetLogic()->GetIdleMoney());
        EXPECT_FALSE(rate.IsZero());
        return rate;
    }

    // As a phone sends the game away and brings it back; no frame runs in between, so the wall
    // clock moves by exactly what the test says.
    void Leave() {
        harness->Focus(false);
        harness->Pause(true);
    }
    void Return() {
        harness->Pause(false);
        harness->Focus(true);
    }
    void Away(double seconds) {
        Leave();
        harness->AdvanceWallClock(seconds);
        Return();
    }

    void LoadAd() {
        ad->ScriptLoadSucceeds();
        harness->Step(1);
        ASSERT_TRUE(ad->IsLoaded());
    }

    std::int64_t SavedLeaving() const {
        const delvora::SavegameMine* mine =
            game->GetSavegame() != nullptr ? game->GetSavegame()->GetActiveMine() : nullptr;
        return mine != nullptr ? mine->lastCollectTimestamp : 0;
    }

    // Lets every money animation finish (eight steps 0.05 s apart).
    void SettleMoney() { harness->RunFor(0.6); }

    static delvora::LargeNumber Times(const delvora::LargeNumber& rate, double factor) {
        delvora::LargeNumber n;
        n.Set(rate);
        n.Mul(factor);
        return n;
    }
    static delvora::LargeNumber Plus(const delvora::LargeNumber& a, const delvora::LargeNumber& b) {
        delvora::LargeNumber n;
        n.Set(a);
        n.Add(b);
        return n;
    }
    // Animated payments add in steps, so the last digits may differ from one addition.
    void ExpectPurse(const delvora::LargeNumber& expected) const {
        const double want = ValueOf(expected);
        EXPECT_NEAR(ValueOf(game->GetAvailableMoney()), want, want * 1e-12)
            << game->GetAvailableMoney().GetAsExpStr() << " vs " << expected.GetAsExpStr();
    }
    static double ValueOf(const delvora::LargeNumber& n) {
        return n.Get() * std::pow(10.0, n.GetExp());
    }

    delvora::testing::LogCapture log;
    delvora::MenuIdleMoney* idleMenu = nullptr;
    delvora::MenuIdleReward* idleReward = nullptr;
    delvora::MenuBoost* boostMenu = nullptr;
    delvora::MenuBoostReward* boostReward = nullptr;
    engine::RewardedVideoAd* ad = nullptr;
};
