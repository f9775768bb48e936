/*
 * Checks that the simulator plays the real game and not an approximation of it. One test records a
 * simulated player's actions with their frame numbers, repeats them on a plain harness and
 * compares the purses. Another swaps the balance table for an edited copy and for an incomplete
 * one. The last drives a scripted strategy that leaves the game for two hours and compares the
 * offer on return with the idle rate. Simulations and harnesses share the global GameManager
 * instance, so the replay starts its harness only after the simulation is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "boosts/Barrier.h"
#include "engine/Application.h"
#include "engine/testing/Harness.h"
#include "game/GameLevel.h"
#include "game/GameManager.h"
#include "mine/Elevator.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "mine/Warehouse.h"
#include "scenes/MineBalance.h"
#include "sim/NoAdsStrategy.h"
#include "sim/Simulation.h"
#include "ui/EffectMenuEntry.h"
#include "ui/MenuEffectManager.h"
#include "ui/MenuHireManager.h"
#include "ui/MenuIdleMoney.h"

namespace {

using delvora::sim::ControlAction;
using delvora::sim::PurchaseKind;

class SimulationTest : public ::testing::Test {
protected:
    // Cleared before a scene loads, so a value from the surrounding environment does not reach the
    // game under test.
    void SetUp() override { unsetenv("DELVORA_DEBUG_MONEY"); }
};

// Turns a journal index into a workplace: 0 is the elevator, 1 the warehouse, and from 2 on the
// shafts, so index 4 is the shaft at position 2. The numbering has to stay the same as the one the
// simulator writes to the journal.
delvora::Workplace* WorkplaceAt(int index) {
    delvora::GameManager* game = delvora::GameManager::Instance();
    if (index == 0) {
        return game->GetElevator();
    }
    if (index == 1) {
        return game->GetWarehouse();
    }
    return game->GetShaftManager()->GetShaftAt(index - 2);
}

// Returns null when no barrier in the level has this shaft number.
delvora::Barrier* BarrierUnder(int shaft) {
    for (delvora::Barrier* barrier : delvora::GameManager::Instance()->GetLevel()->barriers) {
        if (barrier->shaftNum == shaft) {
            return barrier;
        }
    }
    return nullptr;
}

// The player's actions done again by hand on a plain harness, through the operations the
// scene's buttons call, each in the frame the simulator did it.
void Replay(engine::testing::Harness& harness, const ControlAction& action) {
    delvora::GameManager* game = delvora::GameManager::Instance();
    // A negative index means that the action concerns no workplace or barrier. Both are looked up
    // anew for each action, since earlier actions can have added shafts.
    delvora::Workplace* workplace =
        action.workplaceIndex >= 0 ? WorkplaceAt(action.workplaceIndex) : nullptr;
    delvora::Barrier* barrier =
        action.barrierShaft >= 0 ? BarrierUnder(action.barrierShaft) : nullptr;
    switch (action.kind) {
        case ControlAction::Kind::Tap:
            workplace->WorkerAction();
            return;
        case ControlAction::Kind::OpenBarrier:
            barrier->Unlock();
            return;
        case ControlAction::Kind::CollectIdle:
            game->menuIdleMoney->Collect(1);
            return;
        case ControlAction::Kind::WatchBarrierAd:
        case ControlAction::Kind::CollectIdleDoubled:
        case ControlAction::Kind::CollectIdleReward:
        case ControlAction::Kind::WatchBoostAd:
        case ControlAction::Kind::CollectBoostReward:
            // FAIL returns from this function, so these cases do not run on into Buy.
            FAIL() << "the never-ads player watched an ad";
        case ControlAction::Kind::Buy:
            break;
    }
    switch (action.purchaseKind) {
        case PurchaseKind::Levels:
            workplace->UpgradeLevel(action.step);
            break;
        case PurchaseKind::Shaft:
            game->GetShaftManager()->NewShaft();
            break;
        case PurchaseKind::Manager: {
            auto* menu = engine::FindObjectOfType<delvora::MenuHireManager>();
            // The menu is told its workplace before it is shown and used, and is popped afterwards
            // so that it does not stay open for the next action.
            menu->InitMenu(workplace);
            menu->Show();
            menu->Hire();
            game->PopMenu();
            break;
        }
        case PurchaseKind::Effect: {
            auto* menu = engine::FindObjectOfType<delvora::MenuEffectManager>();
            menu->InitMenu(workplace);
            menu->Show();
            menu->GetEntries()
                .at(static_cast<std::size_t>(action.effectIndex))
                ->GetComponent<delvora::EffectMenuEntry>()
                ->Buy();
            game->PopMenu();
            break;
        }
        case PurchaseKind::Barrier:
            // Paying for a barrier and opening it are separate actions: this one is journalled as
            // a purchase, the opening as OpenBarrier above.
            barrier->BuyUnlock();
            break;
    }
    (void)harness;
}

TEST_F(SimulationTest, TheSimulatorsPurseIsTheHarnessPurseForTheSameActions) {
    constexpr double kSeconds = 20 * 60;
    std::vector<ControlAction> journal;
    std::string simulatedPurse;
    std::string loggedPurse;
    std::uint64_t lastFrame = 0;
    int shafts = 0;
    {
        // The simulation lives only in this block and is destroyed before the second game starts.
        // The journal and the results are kept outside it, as plain values that survive it.
        delvora::sim::SimulationSettings settings;
        settings.gameSeconds = kSeconds;
        delvora::sim::Simulation simulation(settings,
                                            std::make_unique<delvora::sim::NoAdsStrategy>());
        // Has to be set before Run, or the actions would not be recorded.
        simulation.Mine().SetJournal(&journal);
        simulation.Run();
        simulatedPurse = simulation.Mine().Purse().GetAsExpStr().str();
        loggedPurse = simulation.Log().Samples().back().purse;
        lastFrame = simulation.Harness().App().frameTime().frameCount;
        shafts = simulation.Mine().ShaftCount();
        // Enough happened for the comparison to mean something.
        ASSERT_GE(simulation.Log().Purchases().size(), 20u);
        ASSERT_GE(shafts, 3);
    }
    EXPECT_EQ(loggedPurse, simulatedPurse);

    engine::testing::Harness harness;
    harness.LoadScene("CoalMine");
    for (const ControlAction& action : journal) {
        // Steps up to the frame in which the action was recorded. Actions of the same frame follow
        // each other without a step between them, which keeps their order and their timing.
        while (harness.App().frameTime().frameCount < action.frame) {
            harness.Step();
        }
        ASSERT_EQ(harness.App().frameTime().frameCount, action.frame);
        Replay(harness, action);
    }
    // Plays out the frames after the last action, so both games have run equally long when their
    // purses are compared.
    while (harness.App().frameTime().frameCount < lastFrame) {
        harness.Step();
    }
    EXPECT_EQ(delvora::GameManager::Instance()->GetAvailableMoney().GetAsExpStr().str(),
              simulatedPurse);
    // The shaft manager's count is one lower than the simulator's, hence the added one.
    EXPECT_EQ(delvora::GameManager::Instance()->GetShaftManager()->GetShaftCount() + 1, shafts);
}

TEST_F(SimulationTest, ABalanceFileReplacesTheGamesTableAndABadOneStopsTheRun) {
    const std::filesystem::path dir = ::testing::TempDir();
    std::ifstream in(delvora::scenes::MineDataPath("coal_mine.json"));
    std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = "\"costGrowthRate\": 1.1,";
    // Without a match, replace would be given npos and throw. Only the first match is changed, so
    // it has to be the entry the shafts use, whose rate is read below.
    ASSERT_NE(table.find(from), std::string::npos);
    table.replace(table.find(from), from.size(), "\"costGrowthRate\": 1.25,");
    const std::filesystem::path file = dir / "steep.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // simulation opens it.
    std::ofstream(file) << table;

    delvora::sim::SimulationSettings settings;
    settings.gameSeconds = 1;
    settings.balanceFile = file;
    {
        delvora::sim::Simulation simulation(settings,
                                            std::make_unique<delvora::sim::NoAdsStrategy>());
        // Run is not called: the table is already in force once the constructor has finished, and
        // a bad table likewise throws from there.
        EXPECT_FLOAT_EQ(simulation.Mine().Shafts().GetShaftAt(0)->workplaceStats.costGrowthRate,
                        1.25f);
    }

    std::ofstream(dir / "broken.json") << "{\"shaft\": {}}";
    settings.balanceFile = dir / "broken.json";
    try {
        delvora::sim::Simulation simulation(settings,
                                            std::make_unique<delvora::sim::NoAdsStrategy>());
        FAIL() << "a table without its members must not run";
    } catch (const std::runtime_error& error) {
        // The message has to name both the file and the missing member, so that the user can find
        // the mistake in the table.
        EXPECT_NE(std::string(error.what()).find("broken.json"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("moneyGrowthRate"), std::string::npos);
    }
}

}  // namespace

namespace {

// Hires the three managers the idle income needs, closes the game for two hours, and on its
// return takes what the idle-earnings menu offers.
class AwayTwoHours : public delvora::sim::Strategy {
public:
    std::string Name() const override { return "away"; }
    bool WatchesAds() const override { return false; }
    // The turn counter acts as the script. Turn 1 hires and plays for 5 seconds, turn 2 takes the
    // starting values and leaves, turn 3 measures the absence and collects, and turn 4 reads the
    // purse. Later turns just play on, a second at a time, until the run is over.
    delvora::sim::Turn TakeTurn(delvora::sim::Simulation& simulation) override {
        delvora::sim::MineControls& mine = simulation.Mine();
        ++turns;
        if (turns == 1) {
            // The money comes first, because the three hires below are real purchases and have to
            // be paid for.
            mine.Game().Earn(delvora::LargeNumber(1, 6), false, false);
            for (delvora::Workplace* w :
                 {static_cast<delvora::Workplace*>(mine.Game().GetElevator()),
                  static_cast<delvora::Workplace*>(mine.Game().GetWarehouse()),
                  static_cast<delvora::Workplace*>(mine.Shafts().GetShaftAt(0))}) {
                delvora::sim::Purchase hire;
                hire.kind = PurchaseKind::Manager;
                hire.workplace = w;
                EXPECT_TRUE(mine.Buy(hire));
            }
            return {delvora::sim::Turn::Kind::Play, 5};
        }
        if (turns == 2) {
            // Read right before leaving, so the differences taken on return cover the absence and
            // nothing else.
            rate = mine.IdleRate();
            purseBefore = mine.Purse();
            framesBefore = simulation.Harness().App().frameTime().frameCount;
            ticksBefore = simulation.Harness().Clock().UtcTicks();
            return {delvora::sim::Turn::Kind::Away, 7200};
        }
        if (turns == 3) {
            framesAway = simulation.Harness().App().frameTime().frameCount - framesBefore;
            ticksAway = simulation.Harness().Clock().UtcTicks() - ticksBefore;
            menuOpen = mine.IsIdleMenuOpen();
            // The offer is read while the menu still holds it, before the next line collects it.
            offer = mine.IdleOffer();
            simulation.CollectIdleEarnings(false);
        }
        if (turns == 4) {
            // The purse takes the amount over a few frames.
            purseAfter = mine.Purse();
        }
        return {delvora::sim::Turn::Kind::Play, 1};
    }

    int turns = 0;
    delvora::LargeNumber rate, purseBefore, offer, purseAfter;
    std::uint64_t framesBefore = 0, framesAway = 0;
    std::int64_t ticksBefore = 0, ticksAway = 0;
    bool menuOpen = false;
};

TEST_F(SimulationTest, AClosedGameIsPaidByTheGamesIdleMenuOnReturn) {
    delvora::sim::SimulationSettings settings;
    // The 60 seconds beyond the absence leave time for the 5 seconds before it and for the turns
    // after the return.
    settings.gameSeconds = 7200 + 60;
    auto owned = std::make_unique<AwayTwoHours>();
    // Taken before the pointer is moved away. The simulation then owns the strategy, so this
    // reference is good as long as the simulation exists.
    AwayTwoHours& away = *owned;
    delvora::sim::Simulation simulation(settings, std::move(owned));
    simulation.Run();

    ASSERT_GE(away.turns, 3);
    EXPECT_FALSE(away.rate.IsZero());
    // The wall clock jumped two hours while no frame ran but the return frame.
    EXPECT_EQ(away.ticksAway, 7200LL * 10'000'000);
    EXPECT_LE(away.framesAway, 1u);
    ASSERT_TRUE(away.menuOpen);
    // About two hours at the idle rate (the game counts from its own time of leaving).
    const double expected = delvora::sim::ToDouble(away.rate) * 7200;
    // A tolerance of 0.001 allows about 7 seconds' worth of income out of the 7200.
    EXPECT_NEAR(delvora::sim::ToDouble(away.offer) / expected, 1.0, 0.001);
    // What the menu offered went to the purse (with a second of the mine's own work on top), and
    // it is what the log says was collected.
    delvora::LargeNumber sum = away.purseBefore;
    // The purse before leaving plus the offer is the least the purse may hold now; the check below
    // allows at most 0.1 percent more.
    sum.Add(away.offer);
    EXPECT_TRUE(away.purseAfter.IsLargerOrEqual(sum));
    EXPECT_LT(delvora::sim::ToDouble(away.purseAfter) / delvora::sim::ToDouble(sum), 1.001);
    ASSERT_EQ(simulation.Log().Collections().size(), 1u);
    EXPECT_EQ(simulation.Log().Collections()[0].second, away.offer.GetAsExpStr().str());
    EXPECT_DOUBLE_EQ(simulation.Log().AbsentSecondsBetween(0, settings.gameSeconds), 7200);
}

}  // namespace
