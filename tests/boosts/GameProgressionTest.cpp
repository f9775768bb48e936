#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boosts/GameProgression.h"
#include "core/LargeNumber.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/Savegame.h"
#include "mine/Elevator.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "mine/UpgradeStep.h"
#include "mine/Warehouse.h"
#include "mine/Worker.h"

// The first-minute guide in the real mine scene, driven by taps where a player taps.
namespace {

using delvora::LargeNumber;

// World points of tap areas that no sign or button covers.
constexpr engine::Vec3 kShaftTunnel{2.2f, -1.9f, 0};
constexpr engine::Vec3 kElevatorHouse{-2.7f, 2.6f, 0};
constexpr engine::Vec3 kColumnBelowTheCabin{-2.7f, -2.4f, 0};
constexpr engine::Vec3 kWarehouseDoors{2.5f, 0.4f, 0};
constexpr double kLongestWaitSeconds = 30;

class GameProgressionTest : public ::testing::Test {
protected:
    void SetUp() override { Boot({}); }

    void Boot(engine::testing::HarnessOptions options) {
        unsetenv("DELVORA_DEBUG_MONEY");
        harness.reset();
        harness = std::make_unique<engine::testing::Harness>(options);
        harness->LoadScene("CoalMine");
        game = delvora::GameManager::Instance();
        ASSERT_NE(game, nullptr);
        shafts = game->GetShaftManager();
        elevator = game->GetElevator();
        warehouse = game->GetWarehouse();
        // Found by name: a finished guide has switched its object off.
        engine::GameObject* root =
            harness->App().scenes().GetActiveScene()->FindRootObject("Tutorial");
        ASSERT_NE(root, nullptr);
        progression = root->GetComponent<delvora::GameProgression>();
        ASSERT_NE(progression, nullptr);
    }

    delvora::Shaft& FirstShaft() { return *shafts->GetShaftAt(0); }

    // Which highlight is shown; -1 for none, -2 for more than one.
    int ShownHighlight() const {
        int shown = -1;
        for (std::size_t i = 0; i < progression->progressionHighlights.size(); ++i) {
            if (progression->progressionHighlights[i]->activeInHierarchy()) {
                shown = shown == -1 ? static_cast<int>(i) : -2;
            }
        }
        return shown;
    }
    bool CarShown() const { return elevator->elevator->activeSelf(); }
    bool AnyCollectorShown() const {
        for (const delvora::Worker* w : warehouse->GetWorkers()) {
            if (w->gameObject()->activeSelf()) {
                return true;
            }
        }
        return false;
    }
    // The three managers are shown and hidden together.
    std::vector<bool> ManagersShown() {
        return {FirstShaft().manager->gameObject()->activeSelf(),
                elevator->manager->gameObject()->activeSelf(),
                warehouse->manager->gameObject()->activeSelf()};
    }
    const std::vector<bool> kAllShown{true, true, true};
    const std::vector<bool> kAllHidden{false, false, false};

    void ExpectDone() {
        EXPECT_EQ(ManagersShown(), kAllShown);
        EXPECT_TRUE(CarShown());
        EXPECT_TRUE(AnyCollectorShown());
        EXPECT_EQ(ShownHighlight(), -1);
        EXPECT_FALSE(progression->gameObject()->activeSelf());
    }

    // The tap and the frame in which the guide sees what it did.
    void Tap(engine::Vec3 world) {
        ASSERT_TRUE(harness->TapWorld(world));
        harness->Step();
    }

    // Upgrades the first shaft by one level, with the money for it.
    void UpgradeFirstShaft() {
        game->Earn(LargeNumber(1, 6), false, false);
        const int before = FirstShaft().GetUpgradeLevel();
        FirstShaft().UpgradeLevel(delvora::UpgradeStep::x1);
        ASSERT_EQ(FirstShaft().GetUpgradeLevel(), before + 1);
        harness->Step();
    }

    bool BuildingHoldsMoney() { return !elevator->GetStoredBuildingCurrency().IsZero(); }

    // Plays the guide to its end through the player's taps.
    void PlayThroughTheGuide() {
        Tap(kShaftTunnel);
        ASSERT_TRUE(harness->RunUntil([&] { return CarShown(); }, kLongestWaitSeconds));
        Tap(kElevatorHouse);
        ASSERT_TRUE(harness->RunUntil([&] { return ShownHighlight() == 2; }, kLongestWaitSeconds));
        Tap(kWarehouseDoors);
        ASSERT_TRUE(harness->RunUntil([&] { return !BuildingHoldsMoney(); }, kLongestWaitSeconds));
        harness->Step();
    }

    std::unique_ptr<engine::testing::Harness> harness;
    delvora::GameManager* game = nullptr;
    delvora::ShaftManager* shafts = nullptr;
    delvora::Elevator* elevator = nullptr;
    delvora::Warehouse* warehouse = nullptr;
    delvora::GameProgression* progression = nullptr;
};

}  // namespace

TEST_F(GameProgressionTest, ANewGameShowsTheFirstHighlightAndHidesTheCarCollectorsAndManagers) {
    EXPECT_EQ(ShownHighlight(), 0);
    EXPECT_FALSE(CarShown());
    EXPECT_FALSE(AnyCollectorShown());
    EXPECT_EQ(ManagersShown(), kAllHidden);
    EXPECT_TRUE(progression->gameObject()->activeSelf());
    // The collectors stay away however long the player waits.
    harness->RunFor(3);
    EXPECT_FALSE(AnyCollectorShown());
    EXPECT_EQ(ShownHighlight(), 0);
}

TEST_F(GameProgressionTest, TheStepsFollowThePlayersTaps) {
    // A hidden car takes no tap, neither on its house nor on its column; nor do hidden
    // collectors.
    Tap(kElevatorHouse);
    Tap(kColumnBelowTheCabin);
    Tap(kWarehouseDoors);
    EXPECT_FALSE(elevator->IsWorkerContinueAnimating());
    EXPECT_FALSE(warehouse->IsWorkerContinueAnimating());

    // Tap the shaft: the highlight goes, and the car comes with the first ore.
    Tap(kShaftTunnel);
    EXPECT_EQ(ShownHighlight(), -1);
    EXPECT_FALSE(CarShown());
    ASSERT_TRUE(harness->RunUntil([&] { return CarShown(); }, kLongestWaitSeconds));
    EXPECT_FALSE(FirstShaft().GetStoredCurrency().IsZero());
    EXPECT_EQ(ShownHighlight(), 1);
    EXPECT_FALSE(AnyCollectorShown());
    harness->RunFor(1);
    EXPECT_EQ(ShownHighlight(), 1);  // it waits for the player

    // Tap the elevator (its column counts): no highlight until its building holds the ore.
    Tap(kColumnBelowTheCabin);
    EXPECT_TRUE(elevator->IsWorkerContinueAnimating());
    EXPECT_EQ(ShownHighlight(), -1);
    ASSERT_TRUE(harness->RunUntil([&] { return BuildingHoldsMoney(); }, kLongestWaitSeconds));
    harness->Step();
    EXPECT_EQ(ShownHighlight(), 2);
    EXPECT_TRUE(AnyCollectorShown());

    // Tap the warehouse: the highlight goes and the money reaches the purse.
    const std::string before = game->GetAvailableMoney().GetAsExpStr();
    Tap(kWarehouseDoors);
    EXPECT_EQ(ShownHighlight(), -1);
    ASSERT_TRUE(harness->RunUntil([&] { return !BuildingHoldsMoney(); }, kLongestWaitSeconds));
    ASSERT_TRUE(harness->RunUntil([&] { return game->GetAvailableMoney().GetAsExpStr() != before; },
                                  kLongestWaitSeconds));

    // Free play: the guide is over, but the managers wait for a first shaft at level 5.
    harness->RunFor(5);
    EXPECT_EQ(ShownHighlight(), -1);
    EXPECT_TRUE(CarShown());
    EXPECT_EQ(ManagersShown(), kAllHidden);
    EXPECT_TRUE(progression->gameObject()->activeSelf());
}

TEST_F(GameProgressionTest, TheFirstShaftReachingLevelFiveEndsTheGuideAtOnce) {
    Tap(kShaftTunnel);
    ASSERT_TRUE(harness->RunUntil([&] { return ShownHighlight() == 1; }, kLongestWaitSeconds));
    for (int level = 2; level <= 4; ++level) {
        UpgradeFirstShaft();
        EXPECT_EQ(ManagersShown(), kAllHidden) << "level " << level;
        EXPECT_EQ(ShownHighlight(), 1);
    }
    UpgradeFirstShaft();
    ExpectDone();
    // The task stopped with its object: nothing comes back later.
    harness->RunFor(10);
    ExpectDone();
}

TEST_F(GameProgressionTest, AnUpgradeDuringTheFirstStepBringsTheCollectorsBack) {
    for (int level = 2; level <= 5; ++level) {
        UpgradeFirstShaft();
    }
    ExpectDone();
}

TEST_F(GameProgressionTest, AfterTheGuideTheManagersWaitForLevelFiveOrASecondShaft) {
    struct Case {
        const char* what;
        bool bySecondShaft;
    };
    for (const Case& c : {Case{"first shaft at level 5", false}, Case{"a second shaft", true}}) {
        SCOPED_TRACE(c.what);
        Boot({});
        PlayThroughTheGuide();
        EXPECT_EQ(ManagersShown(), kAllHidden);
        // Whatever shows them, an upgrade that leaves the first shaft at level 4 hides them.
        progression->ToggleAllManagers(true);
        UpgradeFirstShaft();
        EXPECT_EQ(ManagersShown(), kAllHidden);
        if (c.bySecondShaft) {
            game->Earn(LargeNumber(1, 6), false, false);
            shafts->NewShaft();
            ASSERT_TRUE(harness->RunUntil([&] { return !progression->gameObject()->activeSelf(); },
                                          kLongestWaitSeconds));
            EXPECT_EQ(FirstShaft().GetUpgradeLevel(), 2);
        } else {
            UpgradeFirstShaft();
            UpgradeFirstShaft();
            EXPECT_EQ(ManagersShown(), kAllHidden);
            UpgradeFirstShaft();
        }
        ExpectDone();
    }
}

// Nothing of the guide is saved: a mine that got far enough never sees it again.
TEST_F(GameProgressionTest, AMineThatGotFarEnoughStartsWithEverythingShown) {
    struct Case {
        const char* what;
        int shaftCount;
        int firstShaftLevel;
    };
    const std::filesystem::path data =
        std::filesystem::path(::testing::TempDir()) / "delvora-progression-save";
    for (const Case& c : {Case{"two shafts", 2, 1}, Case{"first shaft at level 5", 1, 5}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::testing::HarnessOptions options;
        options.dataDir = data;
        Boot(options);
        delvora::SavegameMine mine;
        mine.shafts.resize(static_cast<std::size_t>(c.shaftCount));
        mine.shafts[0].level = c.firstShaftLevel;
        shafts->SetSavegame(mine);
        harness->Step();
        harness->Pause(true);  // writes the save file

        Boot(options);
        ASSERT_EQ(shafts->GetShaftCount(), c.shaftCount - 1);
        ASSERT_EQ(FirstShaft().GetUpgradeLevel(), c.firstShaftLevel);
        ExpectDone();
        harness->Step();
        EXPECT_TRUE(elevator->manager->btnHire->activeInHierarchy());
    }
    harness.reset();
    std::filesystem::remove_all(data);
}
