/*
 * Checks how a shaft's level turns into prices, capacity and worker counts, how purchases and
 * affordability markers follow the purse, and how a workplace's effect slot behaves. The level
 * tests run on the mine that MineTest sets up, with fixed growth rates and boosts swapped in so
 * that expected figures can be worked out by hand. The slot tests put a bare workplace into the
 * scene and fill it with scripted effects, whose state the test sets and whose counters it reads.
 * Both fixtures run MineTest::SetUp before touching the shafts or the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MineFixture.h"
#include "boosts/WorkplaceEffect.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "mine/Manager.h"
#include "mine/UpgradeStep.h"
#include "mine/Worker.h"
#include "mine/Workplace.h"
#include "scenes/MineBuilders.h"

using delvora::LargeNumber;
using delvora::Shaft;
using delvora::ShaftUpgradeStats;
using delvora::UpgradeStep;
using delvora::WorkplaceBoost;
using delvora::WorkplaceEffect;

namespace {

// Tables of the tests' own, so that tuning the mine's data file breaks nothing here.
void UseTestBalance(Shaft& shaft) {
    // Capacity grows by the first rate and the price by the second. Expected figures throughout
    // the tests are worked out from these two numbers, so changing one means recomputing them.
    shaft.workplaceStats = {1.08f, 1.10f};
    shaft.moneyBoost = {{10, 2}, {25, 2}};
    // These values are added to the one worker a shaft starts with, while the money boosts above
    // multiply: level 100 gives 1 + 4 = 5 workers.
    shaft.workerBoost = {{10, 1}, {25, 1}, {50, 1}, {100, 1}};
}

// Moves ownership from the base-class pointer to one of the derived type, so that worker figures
// can be read. The cast is unchecked and holds only while a Shaft builds ShaftUpgradeStats.
std::unique_ptr<ShaftUpgradeStats> StatsAt(Shaft& shaft, int level) {
    auto stats = shaft.CalculateUpgradeStats(level);
    return std::unique_ptr<ShaftUpgradeStats>(static_cast<ShaftUpgradeStats*>(stats.release()));
}

// Puts the shaft straight at a level, up or down, by applying that level's stats. It does not go
// through UpgradeLevel, so a test can set the purse and the level independently.
void SetLevel(Shaft& shaft, int level) {
    shaft.RefreshLevelStats(*shaft.CalculateUpgradeStats(level));
}

class WorkplaceTest : public MineTest {
protected:
    void SetUp() override {
        MineTest::SetUp();
        // Covers the whole range of shafts because the formula test reads shaft 3 as well as shaft
        // 0.
        for (int i = 0; i < delvora::ShaftManager::MaxShafts; ++i) {
            UseTestBalance(ShaftAt(i));
        }
    }
};

}  // namespace

// Hand-computed: price = 12 x (shaft + 1) x boosts reached one level earlier x round2(1.1^(L-1))
// x 10^shaft; capacity = 10 x boosts reached x round2(1.08^(L-1)) x 10^shaft.
TEST_F(WorkplaceTest, LevelFormulaMatchesHandComputedFigures) {
    struct Case {
        int shaft;
        int level;
        double price;
        double capacity;
    };
    // Worked through for shaft 0, level 30: both boosts double, so the price is 12 x 2 x 2 = 48
    // times round2(1.1^29) = 15.86, and the capacity is 10 x 2 x 2 = 40 times round2(1.08^29) =
    // 9.32. Rounding the growth factor before multiplying matters: leaving it out would shift
    // these figures.
    const Case cases[] = {
        {0, 1, 12, 10},
        {3, 1, 48000, 10000},            // 12 x 4 x 10^3, 10 x 10^3
        {0, 2, 12 * 1.1, 10.8},          // round2(1.1f) = 1.10, round2(1.08f) = 1.08
        {0, 9, 12 * 2.14, 10 * 1.85},    // just below the first boost
        {0, 10, 12 * 2.36, 20 * 2.00},   // capacity doubles at the boost, the price not yet
        {0, 11, 24 * 2.59, 20 * 2.16},   // the price jumps one level after the boost
        {0, 30, 48 * 15.86, 40 * 9.32},  // both boosts reached by level 29
        {3, 30, 4 * 48 * 15.86e3, 40 * 9.32e3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shaft " + std::to_string(c.shaft) + " level " + std::to_string(c.level));
        auto stats = StatsAt(ShaftAt(c.shaft), c.level);
        EXPECT_EQ(stats->upgradeLevel, c.level);
        EXPECT_AMOUNT(stats->upgradeCost, c.price);
        EXPECT_AMOUNT(stats->workerCapacity, c.capacity);
        // Speed and idle capacity are fixed shares of the capacity, so they take its boosts and
        // rounding with them: a capacity of 10 gives a speed of 5 and an idle capacity of about
        // 0.00833.
        EXPECT_AMOUNT(stats->workerSpeed, c.capacity * 0.5);
        EXPECT_AMOUNT(stats->idleCapacity, c.capacity * 0.0008333333333333334);
    }
}

TEST_F(WorkplaceTest, WorkerCountFollowsTheWorkerBoostsTruncated) {
    Shaft& shaft = ShaftAt(0);
    EXPECT_EQ(StatsAt(shaft, 1)->workerCount, 1);
    EXPECT_EQ(StatsAt(shaft, 10)->workerCount, 2);
    EXPECT_EQ(StatsAt(shaft, 100)->workerCount, 5);
    // Fractions are dropped boost by boost: 1 + 1 + 0 = 2. Adding first and truncating afterwards
    // would give 1 + 2.4, hence 3.
    shaft.workerBoost = {{5, 1.9f}, {8, 0.5f}};
    EXPECT_EQ(StatsAt(shaft, 8)->workerCount, 2);
}

TEST_F(WorkplaceTest, AccumulatedStatsSumTheLevelsBought) {
    Shaft& shaft = ShaftAt(0);
    // Levels 2 to 11: 12 x (1.10 + 1.21 + 1.33 + 1.46 + 1.61 + 1.77 + 1.95 + 2.14 + 2.36) + 24
    // x 2.59.
    auto ten = shaft.GetUpgradeStats(UpgradeStep::x10);
    // Stops the test here on null, since the lines below dereference the result.
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->upgradeLevel, 11);
    EXPECT_AMOUNT(ten->upgradeCost, 241.32);
    // Only the cost is a sum. The worker count is that of level 11 itself; added up over the ten
    // levels it would be 12.
    EXPECT_EQ(ten->workerCount, 2);

    // Any other step value buys one level; counts below 1 other than Max give none.
    auto odd = shaft.GetUpgradeStats(static_cast<UpgradeStep>(7));
    EXPECT_EQ(odd->upgradeLevel, 2);
    EXPECT_AMOUNT(odd->upgradeCost, 13.2);
    EXPECT_EQ(shaft.GetAccumulatedUpgradeStats(0), nullptr);
    EXPECT_EQ(shaft.GetAccumulatedUpgradeStats(-2), nullptr);
}

// Level 900 is the last one. From 896 a step of ten can take in just four levels, and the price
// must cover those four and no more.
TEST_F(WorkplaceTest, AccumulatedStatsStopAtTheCap) {
    Shaft& shaft = ShaftAt(0);
    SetLevel(shaft, 896);
    double fourLevels = 0;
    for (int level = 897; level <= 900; ++level) {
        fourLevels += ValueOf(StatsAt(shaft, level)->upgradeCost);
    }
    auto ten = shaft.GetUpgradeStats(UpgradeStep::x10);
    EXPECT_EQ(ten->upgradeLevel, 900);
    // Compared as a ratio because prices this high up are so large that a fixed absolute tolerance
    // would mean nothing.
    EXPECT_NEAR(ValueOf(ten->upgradeCost) / fourLevels, 1.0, 1e-9);

    SetLevel(shaft, 900);
    // At the cap the result is neither null nor free: it repeats level 900 with that level's own
    // price, whatever the step.
    for (UpgradeStep step : {UpgradeStep::x1, UpgradeStep::x50, UpgradeStep::Max}) {
        auto atCap = shaft.GetUpgradeStats(step);
        EXPECT_EQ(atCap->upgradeLevel, 900);
        EXPECT_AMOUNT(atCap->upgradeCost, ValueOf(StatsAt(shaft, 900)->upgradeCost));
    }
}

TEST_F(WorkplaceTest, MaxBuysWhatThePurseAllowsAndAtLeastOneLevel) {
    Shaft& shaft = ShaftAt(0);
    SetPurse(LargeNumber());
    // An empty purse still yields stats for level 2, so there is a next price to show. Whether it
    // can be paid is decided in UpgradeLevel.
    auto none = shaft.GetUpgradeStats(UpgradeStep::Max);
    EXPECT_EQ(none->upgradeLevel, 2);
    EXPECT_AMOUNT(none->upgradeCost, 13.2);

    // Exactly levels 2 to 4: 13.2 + 14.52 + 15.96.
    SetPurse(LargeNumber(43.68, 0));
    // A purse equal to the total counts as enough. Level 5 would add 12 x 1.46 = 17.52, so Max
    // stops at 4.
    auto three = shaft.GetUpgradeStats(UpgradeStep::Max);
    EXPECT_EQ(three->upgradeLevel, 4);
    EXPECT_AMOUNT(three->upgradeCost, 43.68);

    // An unaffordable Max purchase changes nothing.
    SetPurse(LargeNumber(5, 0));
    // Max falls back to one level at 13.2 here, which a purse of 5 cannot pay.
    shaft.UpgradeLevel(UpgradeStep::Max);
    EXPECT_EQ(shaft.GetUpgradeLevel(), 1);
    EXPECT_EQ(game->GetAvailableMoney().GetAsString(), "5");
}

TEST_F(WorkplaceTest, MarkersLightOnePerAffordableLevel) {
    Shaft& shaft = ShaftAt(0);
    // Reads the markers afresh on each call, in their order in the shaft, so the same lambda
    // serves before and after a change.
    auto lit = [&shaft] {
        std::vector<bool> on;
        for (const engine::SpriteRenderer* marker : shaft.sprPotentialUpdates) {
            on.push_back(marker->enabled());
        }
        return on;
    };
    ASSERT_EQ(shaft.sprPotentialUpdates.size(), 3u);
    struct Case {
        double purse;
        std::vector<bool> expected;
    };
    // Each marker waits for a running total, not for a single price: 13.2, then 27.72, then 43.68
    // for levels 2 to 4. The first row stays a cent below the first total.
    const Case cases[] = {
        {13.19, {false, false, false}},
        {13.2, {true, false, false}},
        {27.72, {true, true, false}},  // exactly two levels: 13.2 + 14.52
        {43.68, {true, true, true}},
        {27.72, {true, true, false}},  // and off again as the purse shrinks
        {0, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purse);
        SetPurse(LargeNumber(c.purse, 0));
        harness->Step(1);  // markers follow the purse in the next frame pass
        EXPECT_EQ(lit(), c.expected);
    }
    // One level below the top, the levels beyond it add nothing: every marker shows the last one.
    SetLevel(shaft, 899);
    // The purse is 1e300, far above the price of level 900, so affordability plays no part in the
    // two checks that follow.
    SetPurse(LargeNumber(1, 300));
    shaft.CheckForPotentialUpdates();
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true}));
    SetLevel(shaft, 900);
    // At the cap there is nothing left to buy, so the markers go dark even though the purse is
    // unchanged.
    shaft.CheckForPotentialUpdates();
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
}

// The markers keep their price totals between purse changes; whatever a price is made of still
// reaches them at once.
TEST_F(WorkplaceTest, MarkersFollowAPriceChangeWithTheSamePurse) {
    Shaft& shaft = ShaftAt(0);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    // Each change lifts the next price above 13.2 while the purse stays put. Growth of 1.2, for
    // example, makes it 14.4, and being at level 2 makes the next price 12 x 1.21 = 14.52. Each
    // undo brings back 13.2 for the row after it.
    const Case cases[] = {
        {"shaft number", [&] { shaft.Init(1); }, [&] { shaft.Init(0); }},
        {"growth rate", [&] { shaft.workplaceStats.costGrowthRate = 1.2f; },
         [&] { shaft.workplaceStats.costGrowthRate = 1.10f; }},
        {"cost multiplier", [&] { shaft.SetUpgradeCostMultiplier(1.5f); },
         [&] { shaft.SetUpgradeCostMultiplier(1); }},
        {"level", [&] { SetLevel(shaft, 2); }, [&] { SetLevel(shaft, 1); }},
    };
    SetPurse(LargeNumber(13.2, 0));  // exactly the price of level 2
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shaft.CheckForPotentialUpdates();
        // The marker must be lit first, or finding it dark after the change would prove nothing.
        ASSERT_TRUE(shaft.sprPotentialUpdates[0]->enabled());
        c.change();
        shaft.CheckForPotentialUpdates();
        EXPECT_FALSE(shaft.sprPotentialUpdates[0]->enabled());
        c.undo();
        shaft.CheckForPotentialUpdates();
        EXPECT_TRUE(shaft.sprPotentialUpdates[0]->enabled());
    }
    // A boost's value at a level the next price carries, with the same number of boosts.
    SetLevel(shaft, 10);
    const LargeNumber price = *shaft.CalculateUpgradeCost(11);
    SetPurse(price);
    shaft.CheckForPotentialUpdates();
    ASSERT_TRUE(shaft.sprPotentialUpdates[0]->enabled());
    // Raises the price of level 11 from 12 x 2 x 2.59 = 62.16 to 12 x 3 x 2.59 = 93.24. The list
    // keeps its length, so totals kept on the strength of the boost count alone would go stale
    // here.
    shaft.moneyBoost[0].value = 3;
    // Makes sure that the price really rose before the marker is blamed or credited.
    ASSERT_FALSE(price.IsLargerOrEqual(*shaft.CalculateUpgradeCost(11)));
    shaft.CheckForPotentialUpdates();
    EXPECT_FALSE(shaft.sprPotentialUpdates[0]->enabled());
}

TEST_F(WorkplaceTest, BuyingALevelSpendsAndShowsTheNewLevel) {
    Shaft& shaft = ShaftAt(0);
    std::vector<delvora::Workplace*> updated;
    // Collects the workplace named in each update, which shows both who changed and how often it
    // was announced.
    game->OnWorkplaceUpdate.Subscribe([&updated](delvora::Workplace* w) { updated.push_back(w); });
    SetPurse(LargeNumber(250, 0));

    shaft.UpgradeLevel(UpgradeStep::x10);
    EXPECT_EQ(shaft.GetUpgradeLevel(), 11);
    EXPECT_EQ(shaft.txtLevel->text(), "Level\n11");
    EXPECT_EQ(game->GetAvailableMoney().GetAsString(), "8.68");  // 250 - 241.32
    // Ten levels bought in one purchase raise one update, not ten.
    EXPECT_EQ(updated, (std::vector<delvora::Workplace*>{&shaft}));
    // Level 11 carries one doubling: 10 x 2 x 2.16.
    EXPECT_AMOUNT(shaft.GetShaftStats()->workerCapacity, 43.2);
    // The level's second digger is shown; the third is not yet.
    const auto& workers = shaft.GetWorkers();
    EXPECT_TRUE(workers[1]->gameObject()->activeSelf());
    EXPECT_FALSE(workers[2]->gameObject()->activeSelf());

    // Too little for one more level: nothing changes.
    shaft.UpgradeLevel(UpgradeStep::x1);
    // Level 12 costs 24 x 2.85 = 68.4 against the 8.68 left. The refused purchase raises no update
    // either.
    EXPECT_EQ(shaft.GetUpgradeLevel(), 11);
    EXPECT_EQ(updated.size(), 1u);
}

TEST_F(WorkplaceTest, UpgradeSoundMarksLandingOnAMoneyBoost) {
    std::vector<WorkplaceBoost> boosts{{10, 2}, {25, 2}};
    EXPECT_EQ(delvora::Workplace::UpgradeSound(boosts, 9, 10), "Level_Boost");
    // Passing over a boost counts as well as landing on it: what matters is a required level above
    // the old level and not above the new one. From 10 to 24 the boost at 10 is already behind and
    // 25 is not yet reached.
    EXPECT_EQ(delvora::Workplace::UpgradeSound(boosts, 1, 11), "Level_Boost");
    EXPECT_EQ(delvora::Workplace::UpgradeSound(boosts, 8, 9), "Level_Upgrade");
    EXPECT_EQ(delvora::Workplace::UpgradeSound(boosts, 10, 24), "Level_Upgrade");
    EXPECT_EQ(delvora::Workplace::UpgradeSound(boosts, 30, 31), "Level_Upgrade");  // no boost left
}

TEST(WorkplaceBoostTest, NextBoostAndProgress) {
    std::vector<WorkplaceBoost> boosts{{10, 2}, {25, 2}, {50, 2}};
    // The result points into the caller's vector, and the search also links the found boost to the
    // one before it. Resizing the vector would leave such pointers dangling.
    EXPECT_EQ(delvora::Workplace::GetNextBoost(boosts, 1), &boosts[0]);
    EXPECT_EQ(boosts[0].previousBoost, nullptr);
    // A boost whose level has been reached is no longer the next one, so level 10 already looks to
    // 25.
    EXPECT_EQ(delvora::Workplace::GetNextBoost(boosts, 10), &boosts[1]);
    EXPECT_EQ(boosts[1].previousBoost, &boosts[0]);
    EXPECT_EQ(delvora::Workplace::GetNextBoost(boosts, 50), nullptr);

    EXPECT_FLOAT_EQ(delvora::Workplace::GetBoostProgress(boosts, 5), 0.5f);
    // Progress is measured from zero, not from the previous boost: 10 / 25 = 0.4. Past the last
    // boost the level itself comes back, as the next line shows.
    EXPECT_FLOAT_EQ(delvora::Workplace::GetBoostProgress(boosts, 10), 0.4f);
    EXPECT_FLOAT_EQ(delvora::Workplace::GetBoostProgress(boosts, 60), 60.0f);
}

// --- The effect slot, against effects scripted by the test.

namespace {

// Stands in for a real effect with no clock of its own: state changes when a test sets it or a
// record is restored, and the counters show what the workplace asked of it.
class ScriptedEffect : public WorkplaceEffect {
public:
    State GetState() override {
        ++stateReads;
        return state;
    }
    // Reports a change once and clears the flag in the same call, so one change cannot cause a
    // second refresh.
    bool HasStateChanged() override { return std::exchange(changed, false); }
    std::string GetTimeAsString() const override { return "29m 59s"; }
    void UpdateEffect() override { ++applied; }
    // The id is not set here. The save test expects the workplace to supply it from the effect's
    // position.
    delvora::SavegameWorkplaceEffect GetSavegame() const override {
        delvora::SavegameWorkplaceEffect record;
        record.startTime = startTime;
        record.state = static_cast<std::int32_t>(state);
        return record;
    }
    void SetSavegame(const delvora::SavegameWorkplaceEffect& record) override {
        startTime = record.startTime;
        state = static_cast<State>(record.state);
    }

    State state = State::Active;
    bool changed = false;
    std::int64_t startTime = 0;
    int stateReads = 0;
    int applied = 0;
};

// A bare workplace whose slot the tests can fill.
class SlotWorkplace : public delvora::Workplace {
public:
    using Workplace::activeEffects;
    using Workplace::GetEffectSavegames;
    using Workplace::possibleEffects;
    using Workplace::SetEffectSavegames;

    // Counts the call and then passes it on, so the base class behaviour stays in place.
    void OnMoneyUpdate(const LargeNumber& money) override {
        ++moneyUpdates;
        Workplace::OnMoneyUpdate(money);
    }
    int moneyUpdates = 0;
};

class EffectSlotTest : public MineTest {
protected:
    void SetUp() override {
        MineTest::SetUp();
        engine::Scene& scene = *harness->App().scenes().GetActiveScene();
        {
            // The inner block ends this scope before the first Step, with the manager already
            // attached by then.
            engine::Scene::ConstructionScope scope(scene);
            engine::GameObject* object = scene.CreateObject("SlotWorkplace");
            workplace = object->AddComponent<SlotWorkplace>();
            workplace->manager =
                delvora::scenes::MakeManager(scene, object, {}, "manager_shaft",
                                             "manager_shaft_vacant", &workplace->txtEffectTime, {});
        }
        harness->Step(1);
        for (int i = 0; i < 3; ++i) {
            auto effect = std::make_unique<ScriptedEffect>();
            effects.push_back(effect.get());
            // The workplace owns the effects; the fixture keeps plain pointers in the same order,
            // so effects[i] is also position i among the possible ones.
            workplace->possibleEffects.push_back(std::move(effect));
        }
    }

    SlotWorkplace* workplace = nullptr;
    std::vector<ScriptedEffect*> effects;
};

}  // namespace

TEST_F(EffectSlotTest, OneEffectAtATimeAndReadyOnesDrop) {
    EXPECT_EQ(workplace->GetEffect(), nullptr);
    workplace->AddEffect(effects[0]);
    workplace->AddEffect(effects[1]);
    // A second effect replaces the first. Once it is ready and dropped, the slot is empty and
    // effects[0] does not return.
    EXPECT_EQ(workplace->GetEffect(), effects[1]);
    effects[1]->state = WorkplaceEffect::State::Ready;
    EXPECT_EQ(workplace->GetEffect(), nullptr);
    EXPECT_EQ(workplace->GetEffect(), nullptr);
}

TEST_F(EffectSlotTest, EffectsActOnlyWithAHiredManager) {
    ScriptedEffect& effect = *effects[0];
    workplace->AddEffect(&effect);
    workplace->UpdateEffects();
    // Without a manager the effect is not even asked for its state, which could otherwise drop it
    // or start a change.
    EXPECT_EQ(effect.stateReads, 0);
    EXPECT_EQ(effect.applied, 0);

    workplace->manager->Assign();
    // Taken before the cooldown greys the portrait, to compare with the colour restored at the
    // end.
    const engine::Color hired = workplace->manager->sprAssignedManager->color;
    workplace->UpdateEffects();
    EXPECT_EQ(effect.applied, 1);
    EXPECT_EQ(workplace->txtEffectTime->text(), "29m 59s");

    effect.state = WorkplaceEffect::State::Cooldown;
    workplace->UpdateEffects();
    EXPECT_EQ(effect.applied, 1);
    EXPECT_EQ(workplace->manager->sprAssignedManager->color, engine::Color(0.5f, 0.5f, 0.5f, 1));

    effect.state = WorkplaceEffect::State::Ready;
    workplace->UpdateEffects();
    EXPECT_EQ(workplace->txtEffectTime->text(), "");
    EXPECT_EQ(workplace->manager->sprAssignedManager->color, hired);
}

TEST_F(EffectSlotTest, AStateChangeRefreshesTheMoneyListenersNextFrame) {
    workplace->manager->Assign();
    workplace->AddEffect(effects[0]);
    // Lets any refresh caused by hiring and adding the effect pass before the baseline is read.
    harness->Step(1);
    const int before = workplace->moneyUpdates;
    effects[0]->changed = true;
    workplace->UpdateEffects();
    harness->Step(1);
    EXPECT_EQ(workplace->moneyUpdates, before + 1);
    harness->Step(1);
    // The refresh happens once; a further frame without a change adds none.
    EXPECT_EQ(workplace->moneyUpdates, before + 1);
}

TEST_F(EffectSlotTest, SaveRecordsCarryThePositionAmongThePossibleEffects) {
    effects[1]->startTime = 1234;
    workplace->AddEffect(effects[1]);
    auto records = workplace->GetEffectSavegames();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 1);
    EXPECT_EQ(records[0].startTime, 1234);

    // An effect that is not one of the workplace's own is not written.
    ScriptedEffect stranger;
    // Takes the place of effects[1] in the slot. It is a local object, so the slot has to be
    // cleared before it goes out of scope.
    workplace->AddEffect(&stranger);
    EXPECT_TRUE(workplace->GetEffectSavegames().empty());

    // Restoring skips records naming a position that does not exist.
    workplace->activeEffects.clear();
    // Each record reads id, start time, state. With three possible effects, id 2 is valid while 7
    // and -1 are skipped without disturbing the rest.
    workplace->SetEffectSavegames({{2, 99, 1}, {7, 5, 0}, {-1, 5, 0}});
    ASSERT_EQ(workplace->activeEffects.size(), 1u);
    EXPECT_EQ(workplace->activeEffects[0], effects[2]);
    EXPECT_EQ(effects[2]->startTime, 99);
    EXPECT_EQ(effects[2]->state, WorkplaceEffect::State::Cooldown);
}
