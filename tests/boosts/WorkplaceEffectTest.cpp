/*
 * Checks timed workplace boosts against a real mine scene running headless, with a wall clock the
 * tests move by hand. Activate stamps the start tick on an effect, and the phase is then worked
 * out from the clock when the effect is asked for it. Some tests put such questions directly,
 * others hand the effect to its shaft, elevator or warehouse with AddEffect and let a frame apply
 * or drop the multiplier. Several go on to save, boot a second scene at a later start tick and
 * restore. Whatever belongs to the first scene dies at that boot, so only copied values may cross
 * it.
 */
#include "boosts/WorkplaceEffect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "boosts/WorkplaceEffectCapacity.h"
#include "boosts/WorkplaceEffectElevatorSpeed.h"
#include "boosts/WorkplaceEffectFactory.h"
#include "boosts/WorkplaceEffectUpgradeCostMultiplier.h"
#include "boosts/WorkplaceEffectWalkSpeed.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/SavegameJson.h"
#include "mine/Elevator.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "mine/Warehouse.h"
#include "mine/Worker.h"

namespace delvora {
namespace {

using State = WorkplaceEffect::State;

// One tick is 100 ns, so 1800 s comes to 18,000,000,000 ticks. That exceeds 32 bits, which is why
// tick arithmetic stays in std::int64_t.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Every shaft gets the same level; the remaining fields keep the defaults of their save types. A
// negative count would turn into a huge size in the cast, so pass zero or more.
SavegameMine MineWithShafts(int count, int level = 1) {
    SavegameMine mine;
    mine.shafts.resize(static_cast<std::size_t>(count));
    for (SavegameMineShaft& shaft : mine.shafts) {
        shaft.level = level;
    }
    return mine;
}

// The real mine scene, headless; the wall clock moves only with frames and when told.
class WorkplaceEffectTest : public ::testing::Test {
protected:
    void SetUp() override { Boot({}); }

    // Replaces the whole application, so references from ShaftAt or EffectOf taken earlier dangle
    // afterwards and must be fetched again. A failed ASSERT here returns from Boot alone: under
    // SetUp gtest then skips the test body, but a test that calls Boot itself carries on.
    void Boot(engine::testing::HarnessOptions options) {
        // The old harness is destroyed before the new one is built; assigning make_unique directly
        // would have both alive at once.
        harness.reset();
        harness = std::make_unique<engine::testing::Harness>(options);
        harness->LoadScene("CoalMine");
        game = GameManager::Instance();
        shafts = engine::FindObjectOfType<ShaftManager>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(shafts, nullptr);
    }

    Shaft& ShaftAt(int i) { return *shafts->GetShaftAt(i); }
    // Positions run from 0 to 2 and their meaning depends on the workplace: capacity is 0 on a
    // shaft but 1 on the elevator. A wrong position throws from at() instead of reading past the
    // end.
    WorkplaceEffect& EffectOf(Workplace& workplace, int position) {
        return *workplace.GetAllPossibleEffects().at(static_cast<std::size_t>(position));
    }
    // Puts the wall clock at exactly `seconds` after `startTicks`, without a frame.
    void ClockAt(std::int64_t startTicks, double seconds) {
        // No frame runs, so workplaces do not update and any phase change seen afterwards comes
        // from the test's own questions to the effect.
        harness->Clock().SetTicks(startTicks +
                                  static_cast<std::int64_t>(seconds * kTicksPerSecond));
        harness->App().SampleWallClock();
    }
    // Runs one frame that samples the wall clock at exactly `seconds` after `startTicks`.
    void FrameAt(std::int64_t startTicks, double seconds) {
        const auto frameTicks =
            static_cast<std::int64_t>(harness->options().frameSeconds * kTicksPerSecond);
        // Step moves the clock on by one frame before the new time is seen, so the clock is set
        // one frame early. With frames of 1/30 s, frameTicks is cut to 333,333 and a target of
        // 1800 s starts from 17,999,666,667 ticks. The assertion after the step confirms that the
        // two cancel exactly, which the tests of phase boundaries rely on.
        harness->Clock().SetTicks(
            startTicks + static_cast<std::int64_t>(seconds * kTicksPerSecond) - frameTicks);
        harness->Step();
        ASSERT_EQ(Util::GetTicksNow(),
                  startTicks + static_cast<std::int64_t>(seconds * kTicksPerSecond));
    }

    std::unique_ptr<engine::testing::Harness> harness;
    // Both pointers are borrowed from the loaded scene and looked up again by each Boot; they are
    // not valid once harness is reset.
    GameManager* game = nullptr;
    ShaftManager* shafts = nullptr;
};

// The order is more than display order: a saved record's id is the effect's position here, so
// reordering the list would make existing records restore a different effect.
TEST_F(WorkplaceEffectTest, EachShaftOffersCapacitySavingsAndSpeedInThatOrder) {
    shafts->SetSavegame(MineWithShafts(2, 3));
    for (int shaft : {0, 1}) {
        const auto& effects = ShaftAt(shaft).GetAllPossibleEffects();
        ASSERT_EQ(effects.size(), 3u);
        EXPECT_NE(dynamic_cast<WorkplaceEffectCapacity*>(effects[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<WorkplaceEffectUpgradeCostMultiplier*>(effects[1].get()), nullptr);
        EXPECT_NE(dynamic_cast<WorkplaceEffectWalkSpeed*>(effects[2].get()), nullptr);
        EXPECT_EQ(effects[0]->GetDesc(), "x2 capacity");
        EXPECT_EQ(effects[1]->GetDesc(), "Reduce upgrade cost by 70%");
        EXPECT_EQ(effects[2]->GetDesc(), "x2 worker speed");
        for (const auto& effect : effects) {
            EXPECT_EQ(effect->GetWorkplace(), &ShaftAt(shaft));
            EXPECT_EQ(effect->GetEffectTimeAsString(), "30m ");
            EXPECT_EQ(effect->GetEffectCooldownAsString(), "1h ");
        }
    }
    EXPECT_FLOAT_EQ(static_cast<WorkplaceEffectCapacity&>(EffectOf(ShaftAt(0), 0)).GetMultiplier(),
                    2.0f);
    EXPECT_FLOAT_EQ(
        static_cast<WorkplaceEffectUpgradeCostMultiplier&>(EffectOf(ShaftAt(0), 1)).GetMultiplier(),
        0.7f);
    EXPECT_FLOAT_EQ(static_cast<WorkplaceEffectWalkSpeed&>(EffectOf(ShaftAt(0), 2)).GetMultiplier(),
                    2.0f);
}

TEST_F(WorkplaceEffectTest, PriceIsBaseTimesDepthFactorTimesLevelAtTheMomentAsked) {
    // Shafts count from 0 and the depth factor is (i + 1) x 10^i, giving 1, 20 and 300 for the
    // three shafts. The savings effect of shaft 1 at level 10 therefore costs 500 x 20 x 10 =
    // 100,000.
    shafts->SetSavegame(MineWithShafts(3, 10));
    struct Case {
        int shaft;
        int position;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {0, 0, "1 K"},    // 100 x 1 x 10
        {0, 1, "5 K"},    // 500 x 1 x 10
        {0, 2, "2.5 K"},  // 250 x 1 x 10
        {2, 0, "300 K"},  // 100 x 3 x 10 x 10^2
        {1, 1, "100 K"},  // 500 x 2 x 10 x 10
        {2, 2, "750 K"},  // 250 x 3 x 10 x 10^2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EffectOf(ShaftAt(c.shaft), c.position).GetCost().GetAsString(), c.expected)
            << "shaft " << c.shaft << " effect " << c.position;
    }
    // The same number is rewritten: the level is read anew on every call.
    const LargeNumber* first = &EffectOf(ShaftAt(0), 0).GetCost();
    game->Earn(LargeNumber(1, 9), false, false);
    ShaftAt(0).UpgradeLevel(UpgradeStep::x10);
    // This call is also what refreshes the number behind first: level 10 plus ten levels gives 100
    // x 1 x 20 = 2 K. Code that wants to compare two prices has to copy the earlier one, because
    // the reference follows the latest call.
    EXPECT_EQ(&EffectOf(ShaftAt(0), 0).GetCost(), first);
    EXPECT_EQ(first->GetAsString(), "2 K");
}

TEST_F(WorkplaceEffectTest, ANewEffectIsReadyAndUnflagged) {
    WorkplaceEffect& effect = EffectOf(ShaftAt(0), 0);
    EXPECT_EQ(effect.GetState(), State::Ready);
    // GetState was asked just before, so this also shows that a question which changes nothing
    // raises no flag.
    EXPECT_FALSE(effect.HasStateChanged());
    EXPECT_EQ(effect.GetCost().GetAsString(), "100");
    const SavegameWorkplaceEffect record = effect.GetSavegame();
    EXPECT_EQ(record.startTime, 0);
    EXPECT_EQ(record.state, static_cast<std::int32_t>(State::Ready));
}

// Bought at t: Active on [t, t + 30 min), Cooldown on [t + 30 min, t + 90 min), Ready after,
// each change flagged once, the label counting down the current phase.
TEST_F(WorkplaceEffectTest, PhasesTimeLeftAndProgressFollowTheClock) {
    WorkplaceEffect& effect = EffectOf(ShaftAt(0), 1);
    effect.Activate();
    const std::int64_t start = Util::GetTicksNow();
    EXPECT_EQ(effect.GetSavegame().startTime, start);
    // Activating counts as a change, and reading the flag clears it, hence true and then false
    // with nothing in between.
    EXPECT_TRUE(effect.HasStateChanged());
    EXPECT_FALSE(effect.HasStateChanged());

    struct Step {
        double seconds;
        State state;
        bool changed;
        const char* timeLeft;
        float progress;
    };
    // The label shows one second more than the whole seconds left: at 600 s, 1200 remain and it
    // reads 20m 1s; at 1799.5 s half a second remains and it reads 1s. Progress restarts with each
    // phase, so 3600 s is (3600 - 1800) / 3600 = 0.5 of the cooldown. The row for 1800 s appears
    // twice to show that the flag is raised once, not on each question. A null label marks Ready,
    // where no phase is running to measure.
    const std::vector<Step> steps = {
        {0, State::Active, false, "30m 1s", 0.0f},
        {600, State::Active, false, "20m 1s", 1.0f / 3},
        {1799.5, State::Active, false, "1s", 1799.5f / 1800},
        {1800, State::Cooldown, true, "1h ", 0.0f},
        {1800, State::Cooldown, false, "1h ", 0.0f},
        {3600, State::Cooldown, false, "30m 1s", 0.5f},
        {5399, State::Cooldown, false, "2s", 3599.0f / 3600},
        {5400, State::Ready, true, nullptr, 0},
        {7200, State::Ready, false, nullptr, 0},
    };
    for (const Step& step : steps) {
        ClockAt(start, step.seconds);
        // GetState has to come before HasStateChanged: it is the call that moves the phase on and
        // raises the flag, while reading the flag does not consult the clock.
        EXPECT_EQ(effect.GetState(), step.state) << step.seconds << " s";
        EXPECT_EQ(effect.HasStateChanged(), step.changed) << step.seconds << " s";
        if (step.timeLeft != nullptr) {
            EXPECT_EQ(effect.GetTimeAsString(), step.timeLeft) << step.seconds << " s";
            EXPECT_NEAR(effect.GetProgress(), step.progress, 1e-5) << step.seconds << " s";
        }
    }
}

TEST_F(WorkplaceEffectTest, AClockThatWentBackLeavesTheStateAndOverrunsTheLabel) {
    WorkplaceEffect& effect = EffectOf(ShaftAt(0), 0);
    effect.Activate();
    const std::int64_t start = Util::GetTicksNow();
    (void)effect.HasStateChanged();
    ClockAt(start, -60);
    EXPECT_EQ(effect.GetState(), State::Active);
    // The purchase's flag was already consumed, so a true here could only come from the clock
    // moving back.
    EXPECT_FALSE(effect.HasStateChanged());
    // Elapsed time is -60 s, so 1860 s remain: 31 minutes plus the label's extra second. Progress
    // is -60 / 1800, about -0.033, and is not clamped to zero.
    EXPECT_EQ(effect.GetTimeAsString(), "31m 1s");
    EXPECT_LT(effect.GetProgress(), 0.0f);
}

TEST_F(WorkplaceEffectTest, ASavedRecordRestoresStartAndStateWithoutTheFlag) {
    WorkplaceEffect& effect = EffectOf(ShaftAt(0), 2);
    SavegameWorkplaceEffect record;
    // 2000 s lies past the 1800 s active phase, so the stored state is already out of date when it
    // is loaded.
    record.startTime = Util::GetTicksNow() - 2000 * kTicksPerSecond;
    record.state = static_cast<std::int32_t>(State::Active);
    effect.SetSavegame(record);
    EXPECT_FALSE(effect.HasStateChanged());
    // Taking the record does not bring the phase up to date, so the outdated Active comes back
    // unchanged until GetState is called.
    const SavegameWorkplaceEffect back = effect.GetSavegame();
    EXPECT_EQ(back.startTime, record.startTime);
    EXPECT_EQ(back.state, record.state);
    // 2000 s in: the first question moves it on to the cooldown.
    EXPECT_EQ(effect.GetState(), State::Cooldown);
    EXPECT_TRUE(effect.HasStateChanged());
}

TEST_F(WorkplaceEffectTest, ARecordWithAnUnknownStateIsLoggedAndTheClockDecides) {
    std::vector<std::string> lines;
    // The sink keeps a reference to the local vector, so it must be removed before lines goes out
    // of scope.
    engine::Log::SetSink(
        [&lines](engine::Log::Level, std::string_view text) { lines.emplace_back(text); });
    WorkplaceEffect& effect = EffectOf(ShaftAt(0), 0);
    SavegameWorkplaceEffect record;
    record.startTime = Util::GetTicksNow() - 100 * kTicksPerSecond;
    record.state = 7;
    effect.SetSavegame(record);
    // Removed ahead of the first ASSERT, which returns from the test on failure and would leave
    // the sink writing to a destroyed vector.
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unknown state 7"), std::string::npos) << lines[0];
    // The record is kept despite its state: 100 s after the start is inside the first 1800 s, so
    // the effect counts as running and its start time is untouched.
    EXPECT_EQ(effect.GetState(), State::Active);
    EXPECT_EQ(effect.GetSavegame().startTime, record.startTime);
}

// A game saved 20 minutes into an effect and started again two hours later.
TEST_F(WorkplaceEffectTest, AnEffectSavedActiveAndRestoredTwoHoursLaterIsReadyAndFlagged) {
    ShaftAt(0).manager->Assign();
    WorkplaceEffect& bought = EffectOf(ShaftAt(0), 0);
    bought.Activate();
    ShaftAt(0).AddEffect(&bought);
    harness->AdvanceWallClock(20 * 60);
    harness->Step();
    // Held by value, so the record outlives the scene that Boot is about to destroy together with
    // bought.
    SavegameMine saved = shafts->GetSavegame();
    ASSERT_EQ(saved.shafts.size(), 1u);
    ASSERT_EQ(saved.shafts[0].effects.size(), 1u);
    EXPECT_EQ(saved.shafts[0].effects[0].id, 0);
    EXPECT_EQ(saved.shafts[0].effects[0].state, static_cast<std::int32_t>(State::Active));
    const std::int64_t savedAt = Util::GetTicksNow();

    engine::testing::HarnessOptions later;
    // About 1200 s had passed at the save, and two more hours make 8400 s, beyond the end of the
    // cooldown at 5400 s. The effect goes from Active to Ready without ever being asked during the
    // cooldown.
    later.startTicks = savedAt + 2 * 3600 * kTicksPerSecond;
    Boot(later);
    shafts->SetSavegame(saved);
    WorkplaceEffect& restored = EffectOf(ShaftAt(0), 0);
    EXPECT_EQ(ShaftAt(0).GetEffect(), nullptr);  // the lookup itself moves it on to Ready
    EXPECT_EQ(restored.GetState(), State::Ready);
    EXPECT_TRUE(restored.HasStateChanged());
}

// The whole way: bought, the game sent to the background (which writes the save file), started
// again on the same data two hours later.
TEST_F(WorkplaceEffectTest, AnEffectSurvivesTheSaveFileAndARestartTwoHoursLaterAsReady) {
    const std::filesystem::path data =
        std::filesystem::path(::testing::TempDir()) / "delvora-effect-restart";
    // Clears what a failed earlier run may have left, since an ASSERT below returns before the
    // cleanup at the end.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::testing::HarnessOptions first;
    first.dataDir = data;
    Boot(first);
    ShaftAt(0).manager->Assign();
    WorkplaceEffect& bought = EffectOf(ShaftAt(0), 1);
    bought.Activate();
    ShaftAt(0).AddEffect(&bought);
    // Copied now because bought refers into the scene that the second Boot destroys.
    const std::int64_t boughtAt = bought.GetSavegame().startTime;
    harness->AdvanceWallClock(20 * 60);
    harness->Step();
    harness->Pause(true);
    const std::int64_t leftAt = Util::GetTicksNow();

    engine::testing::HarnessOptions later;
    later.dataDir = data;
    later.startTicks = leftAt + 2 * 3600 * kTicksPerSecond;
    Boot(later);
    Shaft& shaft = ShaftAt(0);
    // A freshly loaded mine has no manager, so finding one assigned shows that the state came from
    // the file in the shared data folder.
    ASSERT_TRUE(shaft.manager->IsAssigned());
    WorkplaceEffect& restored = EffectOf(shaft, 1);
    EXPECT_EQ(restored.GetSavegame().startTime, boughtAt);
    EXPECT_EQ(restored.GetState(), State::Ready);
    EXPECT_EQ(shaft.GetEffect(), nullptr);  // free to buy again
    // The multiplier is refreshed by the workplace's frame update, so a frame has to run before it
    // says anything about the restored effect.
    harness->Step();
    EXPECT_FLOAT_EQ(shaft.GetUpgradeCostMultiplier(), 1.0f);
    // The application goes before its folder does, so nothing still running uses the directory
    // being deleted.
    harness.reset();
    std::filesystem::remove_all(data);
}

TEST_F(WorkplaceEffectTest, RecordsOfOtherEffectsThanTheThreeAreSkipped) {
    SavegameMine mine = MineWithShafts(1);
    SavegameWorkplaceEffect good;
    good.id = 2;
    good.startTime = Util::GetTicksNow();
    SavegameWorkplaceEffect stray = good;
    stray.id = 3;
    // The stray record stands first on purpose: skipping it must not stop the valid one behind it
    // from being loaded.
    mine.shafts[0].effects = {stray, good};
    mine.shafts[0].manager = true;
    shafts->SetSavegame(mine);
    EXPECT_EQ(ShaftAt(0).GetEffect(), &EffectOf(ShaftAt(0), 2));
    const SavegameMine back = shafts->GetSavegame();
    ASSERT_EQ(back.shafts[0].effects.size(), 1u);
    EXPECT_EQ(back.shafts[0].effects[0].id, 2);
}

// --- Driven by the workplace's own frame update.

TEST_F(WorkplaceEffectTest, TheCapacityEffectActsOnlyWhileTheManagerIsHired) {
    Shaft& shaft = ShaftAt(0);
    WorkplaceEffect& effect = EffectOf(shaft, 0);
    effect.Activate();
    shaft.AddEffect(&effect);
    harness->Step();
    EXPECT_FLOAT_EQ(shaft.GetCapacityMultiplier(), 1.0f);
    // Without a manager the clock is not even read: two hours on, the effect is still running.
    harness->AdvanceWallClock(7200);
    harness->Step();
    EXPECT_TRUE(effect.HasStateChanged());  // only the purchase's flag, never read
    // Neither HasStateChanged nor GetSavegame looks at the clock, so both can show what the frames
    // left behind. A GetState here would itself move the effect on and spoil the check.
    EXPECT_EQ(effect.GetSavegame().state, static_cast<std::int32_t>(State::Active));

    Boot({});  // a fresh scene, the effect bought with the manager hired
    Shaft& managed = ShaftAt(0);
    managed.manager->Assign();
    WorkplaceEffect& running = EffectOf(managed, 0);
    running.Activate();
    managed.AddEffect(&running);
    const std::int64_t bought = Util::GetTicksNow();
    harness->Step();
    EXPECT_FLOAT_EQ(managed.GetCapacityMultiplier(), 2.0f);
    EXPECT_FALSE(running.HasStateChanged());  // read and cleared by the workplace
    // The two frames stand on either side of the boundary: at 1799.9 s the capacity is still
    // doubled, and at exactly 1800 s the same frame that sees the cooldown drops the multiplier to
    // 1.
    FrameAt(bought, 1799.9);
    EXPECT_FLOAT_EQ(managed.GetCapacityMultiplier(), 2.0f);
    FrameAt(bought, 1800);
    EXPECT_FLOAT_EQ(managed.GetCapacityMultiplier(), 1.0f);
    EXPECT_EQ(running.GetSavegame().state, static_cast<std::int32_t>(State::Cooldown));
}

TEST_F(WorkplaceEffectTest, CheaperUpgradesCoverEveryPriceWhileActiveAndNoneAFrameAfter) {
    shafts->SetSavegame(MineWithShafts(1, 40));
    Shaft& shaft = ShaftAt(0);
    shaft.manager->Assign();
    harness->Step();
    const std::vector<int> counts = {1, 10, 50};
    std::vector<LargeNumber> normal;
    // The normal prices are copied before the purchase, as the same shaft is asked again once the
    // effect has changed its prices.
    for (int count : counts) {
        normal.push_back(shaft.GetAccumulatedUpgradeStats(count)->upgradeCost);
    }

    WorkplaceEffect& effect = EffectOf(shaft, 1);
    effect.Activate();
    shaft.AddEffect(&effect);
    const std::int64_t bought = Util::GetTicksNow();
    harness->Step();
    for (std::size_t i = 0; i < counts.size(); ++i) {
        LargeNumber expected = normal[i];
        // The float is widened as it is, to about 0.699999988. Writing the double 0.7 would be off
        // by roughly 1.7e-8 in relative terms, more than the 1e-9 allowed below.
        expected.Mul(static_cast<double>(0.7f));
        const LargeNumber cost = shaft.GetAccumulatedUpgradeStats(counts[i])->upgradeCost;
        EXPECT_EQ(cost.GetExp(), expected.GetExp()) << counts[i] << " levels";
        EXPECT_NEAR(cost.Get() / expected.Get(), 1.0, 1e-9) << counts[i] << " levels";
    }

    FrameAt(bought, 1800);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(shaft.GetAccumulatedUpgradeStats(counts[i])->upgradeCost.GetAsExpStr(),
                  normal[i].GetAsExpStr())
            << counts[i] << " levels";
    }
}

TEST_F(WorkplaceEffectTest, WorkerSpeedSetsEveryWorkerHiddenOnesIncluded) {
    Shaft& shaft = ShaftAt(0);
    ASSERT_EQ(shaft.GetWorkers().size(), static_cast<std::size_t>(Shaft::kDiggerCount));
    // Makes sure the loop below really meets an inactive worker; with all of them active the test
    // would not cover hidden ones.
    ASSERT_FALSE(shaft.GetWorkers().back()->gameObject()->activeSelf());
    // Called directly, without a purchase, a manager or a frame, so just the effect's own action
    // on the workers is tested.
    EffectOf(shaft, 2).UpdateEffect();
    for (Worker* worker : shaft.GetWorkers()) {
        EXPECT_FLOAT_EQ(worker->GetMoveSpeedMultiplier(), 2.0f);
        EXPECT_FLOAT_EQ(worker->GetStateTransitionSpeedMultiplier(), 0.8f);
    }
}

TEST_F(WorkplaceEffectTest, TheElevatorAndTheWarehouseOfferTheirOwnThreeInOrder) {
    struct Case {
        Workplace* workplace;
        std::vector<std::string> descs;
    };
    const std::vector<Case> cases = {
        {game->GetElevator(), {"Speed", "x2 capacity", "Reduce upgrade cost by 70%"}},
        {game->GetWarehouse(), {"x2 capacity", "Reduce upgrade cost by 70%", "x2 worker speed"}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.workplace, nullptr);
        std::vector<std::string> descs;
        for (const auto& effect : c.workplace->GetAllPossibleEffects()) {
            descs.push_back(effect->GetDesc());
            EXPECT_EQ(effect->GetWorkplace(), c.workplace);
            // Neither is a shaft: no depth factor, base times level 1.
            EXPECT_EQ(effect->GetCost().GetExp(), 0);
        }
        // Comparing whole vectors checks the count and the order along with the texts.
        EXPECT_EQ(descs, c.descs);
    }
    EXPECT_NE(dynamic_cast<WorkplaceEffectElevatorSpeed*>(
                  game->GetElevator()->GetAllPossibleEffects()[0].get()),
              nullptr);
    // The warehouse's upgrade-cost effect at level 4: 500 x 1 x 4.
    SavegameWarehouse warehouse;
    warehouse.level = 4;
    game->GetWarehouse()->SetSavegame(warehouse);
    EXPECT_EQ(EffectOf(*game->GetWarehouse(), 1).GetCost().GetAsString(), "2 K");
}

TEST_F(WorkplaceEffectTest, TheElevatorSpeedEffectDoublesTheCabinsTravel) {
    Elevator& elevator = *game->GetElevator();
    elevator.manager->Assign();
    // The cabin's y falls on the way down, so before minus after is a positive distance for one
    // frame. The measured frames must lie within the descent, since a cabin that has arrived would
    // give a shorter distance.
    auto descent = [&] {
        const float before = elevator.elevator->localPosition.y;
        harness->Step();
        return before - elevator.elevator->localPosition.y;
    };
    harness->Step();  // the managed cabin sets off down
    ASSERT_TRUE(elevator.IsMovingDown());
    const float plain = descent();
    EXPECT_NEAR(plain, Elevator::kCabinUnitsPerSecond / 30, 1e-4);
    WorkplaceEffect& speed = EffectOf(elevator, 0);
    speed.Activate();
    elevator.AddEffect(&speed);
    // One frame is spent letting the purchase take hold before the doubled distance is measured.
    harness->Step();
    EXPECT_NEAR(descent(), 2 * plain, 1e-4);
    // The factory takes any workplace but refuses one that is not an elevator, here a shaft, by
    // throwing.
    EXPECT_THROW(WorkplaceEffectFactory::CreateElevatorSpeedIncrease(&ShaftAt(0)),
                 std::invalid_argument);
}

TEST_F(WorkplaceEffectTest, WorkerSpeedSetsEveryCollectorToo) {
    Warehouse& warehouse = *game->GetWarehouse();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(warehouse.GetWorkers().empty());
    EffectOf(warehouse, 2).UpdateEffect();
    for (Worker* worker : warehouse.GetWorkers()) {
        EXPECT_FLOAT_EQ(worker->GetMoveSpeedMultiplier(), 2.0f);
        EXPECT_FLOAT_EQ(worker->GetStateTransitionSpeedMultiplier(), 0.8f);
    }
}

// The records go through the save file's own text, as a restart reads them.
TEST_F(WorkplaceEffectTest, RunningEffectsOfEveryWorkplaceComeBackFromTheSaveText) {
    Elevator& elevator = *game->GetElevator();
    Warehouse& warehouse = *game->GetWarehouse();
    for (Workplace* w : std::vector<Workplace*>{&ShaftAt(0), &elevator, &warehouse}) {
        w->manager->Assign();
    }
    EffectOf(ShaftAt(0), 2).Activate();
    ShaftAt(0).AddEffect(&EffectOf(ShaftAt(0), 2));
    EffectOf(elevator, 0).Activate();
    elevator.AddEffect(&EffectOf(elevator, 0));
    const std::int64_t bought = Util::GetTicksNow();
    harness->AdvanceWallClock(40 * 60);  // the warehouse's starts later
    EffectOf(warehouse, 1).Activate();
    warehouse.AddEffect(&EffectOf(warehouse, 1));
    harness->Step();

    Savegame saved;
    saved.mines.push_back(shafts->GetSavegame());
    // The mine record from the shaft manager is completed by hand with the elevator's and the
    // warehouse's own records, and the restore below hands the three parts back the same way.
    saved.mines[0].elevator = elevator.GetSavegame();
    saved.mines[0].warehouse = warehouse.GetSavegame();
    const std::string text = SavegameJson::Write(saved);

    engine::testing::HarnessOptions later;
    // The shaft's and the elevator's effects are then 3600 s old, inside the cooldown from 1800 s
    // to 5400 s. The warehouse's was bought 2400 s later, so it is 1200 s old and still active.
    later.startTicks = bought + 60 * 60 * kTicksPerSecond;  // an hour after the first purchase
    Boot(later);
    const Savegame read = SavegameJson::Read(text);
    shafts->SetSavegame(read.mines[0]);
    game->GetElevator()->SetSavegame(read.mines[0].elevator);
    game->GetWarehouse()->SetSavegame(read.mines[0].warehouse);
    EXPECT_EQ(EffectOf(ShaftAt(0), 2).GetState(), State::Cooldown);
    // An effect in its cooldown still occupies the workplace; GetEffect gives null once the effect
    // is Ready.
    EXPECT_EQ(ShaftAt(0).GetEffect(), &EffectOf(ShaftAt(0), 2));
    EXPECT_EQ(EffectOf(*game->GetElevator(), 0).GetState(), State::Cooldown);
    EXPECT_EQ(EffectOf(*game->GetWarehouse(), 1).GetState(), State::Active);
    harness->Step();
    EXPECT_FLOAT_EQ(game->GetWarehouse()->GetUpgradeCostMultiplier(), 0.7f);
    // The shaft's own effect is worker speed, so its upgrade prices stay at the normal multiplier
    // while the warehouse's are reduced.
    EXPECT_FLOAT_EQ(ShaftAt(0).GetUpgradeCostMultiplier(), 1.0f);
}

}  // namespace
}  // namespace delvora
