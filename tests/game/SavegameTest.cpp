/*
 * Runs the real mine scene through saving, quitting and loading, and checks the files that appear,
 * the log lines and the restored state. The fixture keeps one data folder while Start builds a
 * fresh harness on it, so Restart stands for a new process that finds what the last one left.
 * Writes come periodically after a minute, on losing focus or pausing, and on quitting. Tests
 * notice a write by the changed inode of the main file or by reading it back. Pointers and
 * references into the scene are stale after Restart and must be fetched again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "boosts/Barrier.h"
#include "boosts/BoostManager.h"
#include "boosts/WorkplaceEffect.h"
#include "core/LargeNumber.h"
#include "core/Util.h"
#include "engine/Application.h"
#include "engine/EngineFixture.h"
#include "engine/Scene.h"
#include "engine/testing/Harness.h"
#include "game/GameLevel.h"
#include "game/GameManager.h"
#include "game/SaveTestSupport.h"
#include "game/SavegameFile.h"
#include "game/SavegameJson.h"
#include "mine/Elevator.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "mine/UpgradeStep.h"
#include "mine/Warehouse.h"

namespace delvora {
namespace {

constexpr double kFrameSeconds = 1.0 / 30;
// Counts 100 ns ticks from the year 1: less the 621355968000000000 of 1970 it leaves
// 17672256000000000, or 1767225600 Unix seconds.
constexpr std::int64_t kStartTicks = 639028224000000000;  // 2026-01-01 00:00 UTC

// The mine scene on a data folder that outlives the game, so a test can quit and start again.
class SavegameTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    void Start(std::int64_t startTicks = kStartTicks) {
        game = nullptr;
        // The old engine has to be gone before the new one is built: assigning the result of
        // make_unique alone would construct the second while the first still lived, with both on
        // the same folder.
        harness.reset();
        engine::testing::HarnessOptions options;
        options.dataDir = folder.path();
        options.startTicks = startTicks;
        harness = std::make_unique<engine::testing::Harness>(options);
        harness->LoadScene("CoalMine");
        game = GameManager::Instance();
        ASSERT_NE(game, nullptr);
        // The load set the save time in the scene's first frame: a write needs a frame after it.
        harness->Step(1);
    }

    // Quits without the background pair: like the process ending.
    void Restart(std::int64_t startTicks = kStartTicks) { Start(startTicks); }

    ShaftManager& Shafts() { return *game->GetShaftManager(); }

    void SetPurse(const LargeNumber& amount) {
        // The purse is emptied and then filled, so the result is the given amount whatever was
        // there before. The balance is taken as a copy, which spending cannot change.
        const LargeNumber all = game->GetAvailableMoney();
        ASSERT_TRUE(game->TrySpend(all, false, false));
        game->Earn(amount, false, false);
    }

    // Runs until the periodic write has happened.
    void RunPastSaveInterval() { harness->RunFor(60 + 2 * kFrameSeconds); }

    // Reads the main file itself and not the twin or the game's record, so a test sees what was
    // really stored.
    Savegame SavedOnDisk() { return SavegameFile::ReadFile(folder / "savegame.dlv").savegame; }

    // Gives the file's inode number, or 0 when stat fails, as for a missing file. A write puts a
    // new file in place of the old one, so a changed number shows that a write happened even if
    // the contents are equal.
    static ino_t Inode(const std::filesystem::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    // Members are destroyed in reverse order, so this object is still there while the harness
    // shuts down.
    testing::SaveFolder folder;
    testing::LogCapture log;  // declared before the harness: outlives it
    std::unique_ptr<engine::testing::Harness> harness;
    // Not owned; it points into the scene held by the harness and is set again by each Start.
    GameManager* game = nullptr;
};

TEST_F(SavegameTest, FirstStartLoadsNothingAndTheFirstWriteComesAMinuteLater) {
    EXPECT_EQ(log.CountExact("Loading savegame"), 2);  // the load and the regained-focus step
    EXPECT_EQ(log.CountExact("no savegame"), 1);
    EXPECT_EQ(game->GetSavegame(), nullptr);
    EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), "10e0");

    harness->RunFor(59);
    EXPECT_FALSE(folder.Has("savegame.dlv"));
    EXPECT_FALSE(folder.Has("savegame.dlv.tmp"));

    harness->RunFor(1 + 2 * kFrameSeconds);
    ASSERT_TRUE(folder.Has("savegame.dlv"));
    EXPECT_EQ(folder.Get("savegame.dlv"), folder.Get("savegame.dlv.tmp"));
    EXPECT_EQ(log.CountExact("MINE COUNT: 1"), 1);
    const Savegame saved = SavedOnDisk();
    ASSERT_EQ(saved.mines.size(), 1u);
    EXPECT_EQ(saved.mines[0].mineName, "CoalMine");
    EXPECT_EQ(saved.meta.version, 1);
    ASSERT_NE(game->GetSavegame(), nullptr);
    // After a write the record in memory equals the one on disk, where a first start had left
    // null.
    EXPECT_EQ(*game->GetSavegame(), saved);

    // The next write waits another minute and finds the record it replaces.
    const ino_t first = Inode(folder / "savegame.dlv");
    harness->RunFor(58);
    EXPECT_EQ(Inode(folder / "savegame.dlv"), first);
    harness->RunFor(2 + 2 * kFrameSeconds);
    EXPECT_NE(Inode(folder / "savegame.dlv"), first);
    EXPECT_EQ(log.Count("MINE COUNT"), 1);
}

TEST_F(SavegameTest, PurseIsStoredInStorageForm) {
    const struct {
        LargeNumber purse;
        const char* stored;
    } cases[] = {{LargeNumber(0, 0), "0e0"}, {LargeNumber(1.5, 3), "1.5e3"}};
    for (const auto& c : cases) {
        SetPurse(c.purse);
        // Pausing writes at once. Coming back and stepping one frame puts the next case's pause in
        // a later frame; a second write in the same frame would be skipped.
        harness->Pause(true);
        harness->Pause(false);
        harness->Step(1);
        EXPECT_EQ(SavedOnDisk().mines.at(0).money, c.stored);
        EXPECT_NE(folder.Get("savegame.dlv")->find(std::string("\"money\":\"") + c.stored + "\""),
                  std::string::npos);
    }
}

TEST_F(SavegameTest, PauseAndFocusLossInOneFrameWriteOnce) {
    harness->Pause(true);
    const ino_t afterPause = Inode(folder / "savegame.dlv");
    // Inode gives 0 for a missing file, and two zeros would make the next comparison pass without
    // a write.
    ASSERT_NE(afterPause, 0u);
    harness->Focus(false);
    EXPECT_EQ(Inode(folder / "savegame.dlv"), afterPause);

    // Back in front and leaving a frame later writes again.
    harness->Focus(true);
    harness->Pause(false);
    // Without this step the loss of focus would still belong to the frame of the pause, and its
    // write would be skipped.
    harness->Step(1);
    harness->Focus(false);
    EXPECT_NE(Inode(folder / "savegame.dlv"), afterPause);
}

// The platform delivers a frame's events before that frame's clock moves: leaving in the frame
// right after a periodic write is a different frame, and its write must not be skipped.
TEST_F(SavegameTest, LeavingOrQuittingInTheFrameAfterAPeriodicWriteStoresTheTimeOfLeaving) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "background");
        Restart();
        harness->Focus(false);  // a first file, so that the periodic write can be seen
        const ino_t before = Inode(folder / "savegame.dlv");
        // RunUntil stops once the inode has changed, so the next event arrives directly after the
        // periodic write. The limit of 61 seconds leaves one second beyond the interval.
        ASSERT_TRUE(
            harness->RunUntil([&] { return Inode(folder / "savegame.dlv") != before; }, 61));
        const std::int64_t periodic = SavedOnDisk().mines.at(0).lastCollectTimestamp;

        if (quit) {
            // The quit is carried out in the frame that follows the request, hence the step; focus
            // and pause events take effect within the call itself.
            harness->App().RequestQuit();
            harness->Step(1);
            ASSERT_TRUE(harness->App().HasQuit());
        } else {
            harness->Focus(false);
            harness->Pause(true);
        }
        const std::int64_t leaving = SavedOnDisk().mines.at(0).lastCollectTimestamp;
        EXPECT_NE(leaving, periodic);
        EXPECT_EQ(leaving, Util::GetTicksNow());
    }
}

TEST_F(SavegameTest, LeavingRecordsTheTimeOfLeavingAndResetsRunOutBoosts) {
    game->GetBoostManager().NewAdBoost();
    harness->AdvanceWallClock(5 * 3600);  // the 4 hours have run out
    harness->Step(1);
    const std::int64_t now = Util::GetTicksNow();
    harness->Focus(false);

    EXPECT_EQ(Shafts().GetLastCollectTimestamp(), now);
    const Savegame saved = SavedOnDisk();
    EXPECT_EQ(saved.mines.at(0).lastCollectTimestamp, now);
    ASSERT_EQ(saved.mines[0].boosts.size(), 1u);
    EXPECT_FALSE(saved.mines[0].boosts[0].enabled);
    // The boost is 4 hours, 14400 seconds, and 5 hours have passed: its entry stays in the list,
    // switched off, with the start time back at 0 and the duration kept.
    EXPECT_EQ(saved.mines[0].boosts[0].startTime, 0);
    EXPECT_EQ(saved.mines[0].boosts[0].duration, 14400);
    EXPECT_EQ(saved.meta.timestamp, now);
}

TEST_F(SavegameTest, TwinIsPreferredAndAMissingMainFileLosesNothing) {
    SetPurse(LargeNumber(2, 3));
    harness->Focus(false);
    Savegame twin = SavedOnDisk();
    // Now the main file says 2e3 and the twin 5e3, so the purse after the restart shows which file
    // was loaded.
    twin.mines.at(0).money = "5e3";
    folder.Put("savegame.dlv.tmp", SavegameJson::Write(twin));
    Restart();
    EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), "5e3");

    // This write brings both files to 5e3; with the main file then removed, the twin alone has to
    // supply it.
    harness->Focus(false);
    std::filesystem::remove(folder / "savegame.dlv");
    Restart();
    EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), "5e3");
    EXPECT_EQ(log.Count("damaged"), 0);
}

TEST_F(SavegameTest, DecimalCommaInTheMoneyLoads) {
    Savegame s;
    SavegameMine mine;
    mine.mineName = "CoalMine";
    mine.money = "1,5e3";
    mine.elevator.storedMoneyBuilding = mine.elevator.storedMoneyElevator = "0e0";
    s.mines = {mine};
    folder.Put("savegame.dlv", SavegameJson::Write(s));
    Restart();
    EXPECT_EQ(game->GetAvailableMoney().GetAsString(), "1.5 K");
}

TEST_F(SavegameTest, OtherMinesRecordsAreWrittenBackUnchanged) {
    Savegame s;
    SavegameMine gold;
    gold.mineName = "GoldMine";
    gold.money = "7e12";
    gold.lastCollectTimestamp = 123;
    gold.elevator.storedMoneyBuilding = gold.elevator.storedMoneyElevator = "1e0";
    gold.shafts = {{5, "3e3", true, {{1, 77, 1}}}};
    gold.boosts = {{0, 99, true, 600}};
    s.mines = {gold};
    folder.Put("savegame.dlv", SavegameJson::Write(s));
    Restart();
    // This mine has no record: a new game here.
    EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), "10e0");
    // The file did load, so the game holds a record even though this mine is not in it.
    ASSERT_NE(game->GetSavegame(), nullptr);

    harness->Focus(false);
    const Savegame saved = SavedOnDisk();
    ASSERT_EQ(saved.mines.size(), 2u);
    EXPECT_EQ(saved.mines[0], gold);
    EXPECT_EQ(saved.mines[1].mineName, "CoalMine");
    EXPECT_EQ(log.CountExact("MINE COUNT: 2"), 1);
}

TEST_F(SavegameTest, FailingWriteLogsOnEveryFrameUntilItSucceeds) {
    // A folder in the way of the twin's scratch file fails the write whoever runs the test.
    std::filesystem::create_directory(folder / "savegame.dlv.tmp.writing");
    RunPastSaveInterval();
    log.Clear();
    harness->Step(5);
    EXPECT_EQ(log.Count("Error saving"), 5);
    ASSERT_FALSE(log.lines.empty());
    // rfind with position 0 tests for a prefix. The two parts of the message are joined without a
    // blank.
    EXPECT_EQ(log.lines.back().rfind("Error savingCannot open ", 0), 0u) << log.lines.back();
    EXPECT_FALSE(folder.Has("savegame.dlv"));

    std::filesystem::remove(folder / "savegame.dlv.tmp.writing");
    log.Clear();
    // Five frames are far less than a minute: the pending write is tried again each frame and does
    // not wait for a new interval.
    harness->Step(5);
    EXPECT_EQ(log.Count("Error saving"), 0);
    EXPECT_TRUE(folder.Has("savegame.dlv"));
}

TEST_F(SavegameTest, DamagedSaveStartsANewGameAndIsNeverOverwritten) {
    folder.Put("savegame.dlv", "{\"meta\":{\"version\":1,\"timest");
    folder.Put("savegame.dlv.tmp", "");
    Restart();
    EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), "10e0");
    EXPECT_EQ(game->GetSavegame(), nullptr);
    EXPECT_EQ(log.Count("No valid savegame found; starting a new game"), 1);
    // The unusable files are set aside under numbered names, the main file as 1 and the twin as 2,
    // with their contents untouched.
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-1"), "{\"meta\":{\"version\":1,\"timest");
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-2"), "");

    harness->Focus(false);
    EXPECT_TRUE(folder.Has("savegame.dlv"));
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-1"), "{\"meta\":{\"version\":1,\"timest");
}

// Starting again and again over a save the game cannot read never moves it, never writes over it
// and never writes a new one beside it; the banner says the run is not saved.
TEST_F(SavegameTest, AnUnreadableSaveIsNeitherMovedNorWrittenOverAcrossStarts) {
    SetPurse(LargeNumber(5, 3));
    harness->Focus(false);
    const std::string saved = *folder.Get("savegame.dlv");
    // The main file becomes unreadable (a folder in its place reads as an error even for root);
    // the twin is gone, so nothing valid is left to load.
    std::filesystem::rename(folder / "savegame.dlv", folder / "kept");
    std::filesystem::remove(folder / "savegame.dlv.tmp");
    std::filesystem::create_directory(folder / "savegame.dlv");
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        log.Clear();
        Restart();
        EXPECT_TRUE(game->IsSavingBlocked());
        EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), "10e0");
        EXPECT_GE(log.Count("not writing this run"), 1);
        ASSERT_NE(game->goSaveUnreadable, nullptr);
        EXPECT_TRUE(game->goSaveUnreadable->activeInHierarchy());
        // Gives both the periodic write and the write on leaving a chance to happen; neither may
        // touch the folder.
        RunPastSaveInterval();
        harness->Focus(false);
        harness->Step(1);
        EXPECT_TRUE(std::filesystem::is_directory(folder / "savegame.dlv"));
        EXPECT_FALSE(folder.Has("savegame.dlv.tmp"));
        EXPECT_FALSE(folder.Has("savegame.dlv.corrupt-1"));
        EXPECT_EQ(log.Count("Error saving"), 0);
    }
    // Once it reads again, the game loads it and saves as usual.
    std::filesystem::remove(folder / "savegame.dlv");
    std::filesystem::rename(folder / "kept", folder / "savegame.dlv");
    EXPECT_EQ(folder.Get("savegame.dlv"), saved);
    Restart();
    EXPECT_FALSE(game->IsSavingBlocked());
    EXPECT_FALSE(game->goSaveUnreadable->activeInHierarchy());
    EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), "5e3");
    harness->Focus(false);
    EXPECT_TRUE(folder.Has("savegame.dlv.tmp"));
}

TEST_F(SavegameTest, WipeDeletesBothFiles) {
    harness->Focus(false);
    ASSERT_TRUE(folder.Has("savegame.dlv"));
    GameManager::WipeSavegame();
    EXPECT_FALSE(folder.Has("savegame.dlv"));
    EXPECT_FALSE(folder.Has("savegame.dlv.tmp"));
    GameManager::WipeSavegame();
    EXPECT_EQ(log.Count("Cannot delete"), 0);
}

TEST(SavegameBareSceneTest, WhatAGameManagerAloneWritesStillLoads) {
    testing::SaveFolder folder;
    testing::LogCapture log;
    {
        EngineFixture engine(folder.path());
        engine.Load("bare", [](engine::Scene& scene) {
            scene.CreateObject("GameManager")->AddComponent<GameManager>();
        });
        // The save time is set in the scene's first frame and a write needs a later one, as in the
        // fixture's Start.
        engine.Step(2);
        engine.app->DeliverFocus(false);
    }
    ASSERT_TRUE(folder.Has("savegame.dlv"));
    EXPECT_NO_THROW((void)SavegameFile::ReadFile(folder / "savegame.dlv"));
}

// --- the whole mine, through a quit and a new start

TEST_F(SavegameTest, RestoresTheMineAfterAQuit) {
    Elevator& elevator = *game->GetElevator();
    Warehouse& warehouse = *game->GetWarehouse();
    SetPurse(LargeNumber(1, 60));
    // GetShaftCount gives 4 with five shafts present, so it is the index of the deepest one; that
    // is why the loops below run up to and including the count.
    for (int i = 0; i < 4; ++i) {
        Shafts().StartTask(Shafts().CoNewShaft(true));
    }
    ASSERT_EQ(Shafts().GetShaftCount(), 4);
    // Levels start at 1, so x50 gives 51 and x10 gives 11, the numbers checked after the restart.
    Shafts().GetShaftAt(0)->UpgradeLevel(UpgradeStep::x50);
    Shafts().GetShaftAt(2)->UpgradeLevel(UpgradeStep::x10);
    // Shaft 1 gets no manager, so its stored money must come back exactly; shaft 0 has one and its
    // money is left out of the later comparison.
    Shafts().GetShaftAt(1)->ReceivedMoney(LargeNumber(12.5, 6));
    Shafts().GetShaftAt(0)->ReceivedMoney(LargeNumber(3, 0));
    warehouse.UpgradeLevel(UpgradeStep::x50);
    elevator.UpgradeLevel(UpgradeStep::x10);
    // One trip: the cabin comes back up with a load that has not reached the building yet.
    elevator.WorkerAction();
    ASSERT_TRUE(harness->RunUntil(
        [&] { return !elevator.IsMovingDown() && !elevator.GetStoredElevatorCurrency().IsZero(); },
        30));
    elevator.GetStoredBuildingCurrency().Set(LargeNumber(7.5, 3));
    Shafts().GetShaftAt(0)->manager->Assign();
    Shafts().GetShaftAt(3)->manager->Assign();
    elevator.manager->Assign();
    // Two ad boosts of 14400 seconds each add up to the 28800 checked at the end.
    game->GetBoostManager().NewAdBoost();
    game->GetBoostManager().NewAdBoost();
    // One running effect on each workplace.
    const auto activate = [](Workplace& workplace, std::size_t id) {
        WorkplaceEffect* effect = workplace.GetAllPossibleEffects().at(id).get();
        effect->Activate();
        workplace.AddEffect(effect);
    };
    activate(*Shafts().GetShaftAt(0), 1);
    activate(elevator, 0);
    activate(warehouse, 2);
    // The first barrier stands under the deepest shaft: bought, its timer runs.
    std::vector<Barrier*>& barriers = game->GetLevel()->barriers;
    ASSERT_EQ(barriers.size(), 9u);
    // Buying starts the timer but does not open the barrier: it is still locked after the restart.
    barriers[0]->BuyUnlock();
    ASSERT_TRUE(barriers[0]->IsTimerStarted());
    SetPurse(LargeNumber(4.25, 9));
    harness->Step(1);

    // From here to the loss of focus no frame runs, so the values noted are the ones written.
    const std::string purse = game->GetAvailableMoney().GetAsExpStr();
    std::vector<SavegameMineShaft> shaftsBefore;
    for (int i = 0; i <= Shafts().GetShaftCount(); ++i) {
        shaftsBefore.push_back(Shafts().GetShaftAt(i)->GetSavegame());
    }
    const std::string cabin = elevator.GetStoredElevatorCurrency().GetAsExpStr();
    const std::string building = elevator.GetStoredBuildingCurrency().GetAsExpStr();
    const SavegameElevator elevatorBefore = elevator.GetSavegame();
    const SavegameWarehouse warehouseBefore = warehouse.GetSavegame();
    // Guards the later comparisons: two empty effect lists would also be equal.
    ASSERT_EQ(elevatorBefore.effects.size(), 1u);
    ASSERT_EQ(warehouseBefore.effects.size(), 1u);
    ASSERT_EQ(shaftsBefore[0].effects.size(), 1u);
    const int elevatorLevel = elevator.GetUpgradeLevel();
    const int warehouseLevel = warehouse.GetUpgradeLevel();
    const SavegameBoost boostBefore = game->GetBoostManager().GetSavegame().at(0);
    const std::int64_t lastCollect = Shafts().GetSavegame().lastCollectTimestamp;
    std::vector<SavegameBarrier> barriersBefore;
    for (const Barrier* barrier : barriers) {
        barriersBefore.push_back(barrier->GetSavegame());
    }
    harness->Focus(false);

    // A new process ten minutes later. The checks come before the restored mine moves money.
    Restart(kStartTicks + 600 * Util::ConvFactor);
    // Fetched anew, because elevator, warehouse and barriers above refer to the scene that Restart
    // destroyed.
    Elevator& restoredElevator = *game->GetElevator();
    Warehouse& restoredWarehouse = *game->GetWarehouse();
    EXPECT_EQ(game->GetAvailableMoney().GetAsExpStr(), purse);
    ASSERT_EQ(Shafts().GetShaftCount(), 4);
    EXPECT_FALSE(Shafts().GetShaftAt(5)->gameObject()->activeSelf());
    for (int i = 0; i <= 4; ++i) {
        Shaft& shaft = *Shafts().GetShaftAt(i);
        SCOPED_TRACE(i);
        EXPECT_TRUE(shaft.gameObject()->activeSelf());
        EXPECT_EQ(shaft.GetUpgradeLevel(), shaftsBefore[i].level);
        EXPECT_EQ(shaft.manager->IsAssigned(), shaftsBefore[i].manager);
        EXPECT_EQ(shaft.GetSavegame().effects, shaftsBefore[i].effects);
        if (!shaftsBefore[i].manager) {
            // A managed shaft's diggers are pre-run at start and have added loads since.
            EXPECT_EQ(shaft.GetStoredCurrency().GetAsExpStr(), shaftsBefore[i].storedMoney);
        }
    }
    EXPECT_EQ(Shafts().GetShaftAt(0)->GetUpgradeLevel(), 51);
    EXPECT_EQ(Shafts().GetShaftAt(2)->GetUpgradeLevel(), 11);
    EXPECT_EQ(Shafts().GetLastCollectTimestamp(), lastCollect);

    EXPECT_EQ(restoredElevator.GetUpgradeLevel(), elevatorLevel);
    EXPECT_EQ(elevatorLevel, 11);
    EXPECT_TRUE(restoredElevator.manager->IsAssigned());
    EXPECT_EQ(restoredElevator.GetStoredElevatorCurrency().GetAsExpStr(), cabin);
    EXPECT_EQ(restoredElevator.GetStoredBuildingCurrency().GetAsExpStr(), building);
    EXPECT_EQ(building, "7.5e3");
    EXPECT_EQ(restoredElevator.GetSavegame().effects, elevatorBefore.effects);
    EXPECT_EQ(restoredWarehouse.GetSavegame().effects, warehouseBefore.effects);
    // Compares addresses: the running effect must be the workplace's own object from its list, not
    // a copy.
    EXPECT_EQ(restoredElevator.GetEffect(), restoredElevator.GetAllPossibleEffects()[0].get());
    EXPECT_EQ(restoredWarehouse.GetUpgradeLevel(), warehouseLevel);
    EXPECT_EQ(warehouseLevel, 51);
    EXPECT_FALSE(restoredWarehouse.manager->IsAssigned());

    const std::vector<Barrier*>& restoredBarriers = game->GetLevel()->barriers;
    ASSERT_EQ(restoredBarriers.size(), barriersBefore.size());
    for (std::size_t i = 0; i < restoredBarriers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(restoredBarriers[i]->GetSavegame(), barriersBefore[i]);
        EXPECT_TRUE(restoredBarriers[i]->IsLocked());
        EXPECT_EQ(restoredBarriers[i]->IsTimerStarted(), i == 0);
    }
    EXPECT_NE(barriersBefore[0].startTime, 0);

    const BoostManager::Boost& boost = game->GetBoostManager().GetAdBoost();
    EXPECT_EQ(boost.IsEnabled(), boostBefore.enabled);
    EXPECT_EQ(boost.GetStartTime(), boostBefore.startTime);
    EXPECT_EQ(boost.GetDuration(), 28800);
    // The boost kept running on the wall clock while the game was closed.
    EXPECT_EQ(boost.GetRemainingSeconds(),
              28800 - Util::ConvertUnitToSeconds(Util::GetTicksNow() - boostBefore.startTime));
    // The bound is 28260, so more than 540 seconds must have run off; the spare 60 allow for the
    // play between the first start and the boost.
    EXPECT_LT(boost.GetRemainingSeconds(), 28800 - 600 + 60);
    EXPECT_FLOAT_EQ(game->GetBoostManager().GetBoostMultiplier(), 2.0f);
}

}  // namespace
}  // namespace delvora
