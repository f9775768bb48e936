#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/LargeNumber.h"
#include "engine/Application.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "support/SkipTutorial.h"

// The real mine scene, headless, started and one frame in.
class MineTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("DELVORA_DEBUG_MONEY");
        harness = std::make_unique<engine::testing::Harness>();
        if (startScene) {
            harness->LoadScene("CoalMine");
            Bind();
            SkipTutorial();
        }
    }

    // Builds the scene and wakes it, but leaves its start calls to the next frame.
    void BuildWithoutStarting() {
        harness->App().scenes().LoadScene("CoalMine");
        harness->App().scenes().ApplyPendingSwitch();
        Bind();
    }

    void Bind() {
        game = delvora::GameManager::Instance();
        shafts = engine::FindObjectOfType<delvora::ShaftManager>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(shafts, nullptr);
    }

    delvora::Shaft& ShaftAt(int i) { return *shafts->GetShaftAt(i); }

    // The purse becomes exactly amount.
    void SetPurse(const delvora::LargeNumber& amount) {
        delvora::LargeNumber all = game->GetAvailableMoney();
        if (!all.IsZero()) {
            ASSERT_TRUE(game->TrySpend(all, false, false));
        }
        if (!amount.IsZero()) {
            game->Earn(amount, false, false);
        }
        ASSERT_EQ(game->GetAvailableMoney().GetAsString(), amount.GetAsString());
    }

    static double ValueOf(const delvora::LargeNumber& n) {
        return n.Get() * std::pow(10.0, n.GetExp());
    }

    bool startScene = true;
    std::unique_ptr<engine::testing::Harness> harness;
    delvora::GameManager* game = nullptr;
    delvora::ShaftManager* shafts = nullptr;
};

// Relative comparison of amounts that the formula computes in double.
#define EXPECT_AMOUNT(actual, expected) \
    EXPECT_NEAR(MineTest::ValueOf(actual) / (expected), 1.0, 1e-12) << (actual).GetAsString()
