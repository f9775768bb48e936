/*
 * Follows collectors from rest to the building, through filling, the walk back and the stop with
 * the load, and checks what reaches the purse. Tests put money into the building, start a round by
 * a tap or an assigned manager, and step the harness. RunCycle records a round as one entry per
 * update, and Spans folds the entries into stretches of equal state, so that order, duration and
 * animation can be checked separately. The test with two collectors polls both after every frame
 * instead, because their rounds overlap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoopFixture.h"
#include "boosts/BoostManager.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextRenderer.h"
#include "mine/Manager.h"

using delvora::Collector;
using delvora::LargeNumber;
using State = delvora::Collector::AnimState;

namespace {

// What one collector did on one update.
struct Step {
    // The state held going into the update; the animation and position below are read after it.
    State state;
    std::string animation;
    float x;
};

class WarehouseTest : public LoopTest {
protected:
    // Updates of collector i, each with the state it handled, from now until it handled Idle
    // again after having left it (or maxSeconds passed).
    std::vector<Step> RunCycle(int i, double maxSeconds = 30) {
        std::vector<Step> steps;
        Collector& c = CollectorAt(i);
        // A managed collector may still be in Idle at the first update, so Idle ends the round
        // once another state has been handled.
        bool left = false;
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 30); ++frame) {
            const State handled = c.GetAnimState();
            harness->Step(1);
            steps.push_back({handled, Animation(c), c.transform()->localPosition.x});
            left = left || handled != State::Idle;
            if (left && handled == State::Idle) {
                break;
            }
        }
        return steps;
    }
    // Consecutive updates spent in each state, in order.
    struct Span {
        State state;
        int updates;
        std::vector<std::string> animations;
    };
    // Folds neighbouring entries of equal state: three updates of Walk_Empty and one of Fill give
    // spans of 3 and 1. A state met again later opens a new span, which keeps the order visible.
    static std::vector<Span> Spans(const std::vector<Step>& steps) {
        std::vector<Span> spans;
        for (const Step& s : steps) {
            if (spans.empty() || spans.back().state != s.state) {
                spans.push_back({s.state, 0, {}});
            }
            Span& span = spans.back();
            ++span.updates;
            if (span.animations.empty() || span.animations.back() != s.animation) {
                span.animations.push_back(s.animation);
            }
        }
        return spans;
    }
    // Where a collector stands to fill. Higher ids stop at a smaller x, and the walk out runs
    // toward smaller x.
    static float BuildingSpot(int id) {
        return Collector::kBuildingX - Collector::kBuildingStepX * id;
    }
    bool PopupShown(int i) { return CollectorAt(i).moneyPivot->activeSelf(); }
};

TEST_F(WarehouseTest, ATapRunsOneCycleAndTheMoneyReachesThePurseOnlyAtTheEnd) {
    SetBuilding(100);
    const double purse = Purse();
    TapWarehouse();
    const std::vector<Step> steps = RunCycle(0);
    const std::vector<Span> spans = Spans(steps);
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].state, State::Walk_Empty);
    EXPECT_EQ(spans[0].animations, std::vector<std::string>{"Kangaroo_Walk_Empty"});
    EXPECT_EQ(spans[1].state, State::Fill);
    EXPECT_EQ(spans[1].animations, std::vector<std::string>{"Kangaroo_Fill"});
    EXPECT_EQ(spans[2].state, State::Walk_Filled);
    EXPECT_EQ(spans[2].animations, std::vector<std::string>{"Kangaroo_Walk_Filled"});
    EXPECT_EQ(spans[3].state, State::Filled_Idle);
    EXPECT_EQ(spans[3].animations, std::vector<std::string>{"Kangaroo_Filled_Idle"});
    EXPECT_EQ(spans[4].state, State::Idle);
    EXPECT_EQ(steps.back().animation, "Kangaroo_Idle");
    // Timed states: 2 seconds, ended by the first update past them.
    EXPECT_NEAR(spans[1].updates * kFrameSeconds, 2, 1.5 * kFrameSeconds);
    // At 30 updates a second, 2 s is 60 updates; the tolerance of one and a half lets 59 to 61
    // pass.
    EXPECT_NEAR(spans[3].updates * kFrameSeconds, 2, 1.5 * kFrameSeconds);

    // Arrival is seen on the update after the one that reached the spot.
    std::size_t reached = 0;
    while (reached < steps.size() && steps[reached].x != BuildingSpot(0)) {
        ++reached;
    }
    ASSERT_LT(reached + 1, steps.size());
    EXPECT_EQ(steps[reached].state, State::Walk_Empty);
    // The recorded state is the one before the update. This update notices the arrival and
    // switches, and the one after it is the first to handle Fill.
    EXPECT_EQ(steps[reached + 1].state, State::Walk_Empty);
    EXPECT_EQ(steps[reached + 2].state, State::Fill);

    EXPECT_NEAR(Purse() - purse, 100, 1e-9);
    EXPECT_TRUE(Building().IsZero());
    EXPECT_TRUE(PopupShown(0));
    EXPECT_EQ(CollectorAt(0).txtMoney->text(), "100");
    EXPECT_FLOAT_EQ(CollectorAt(0).transform()->localPosition.x, CollectorAt(0).GetStartPos().x);

    // Unmanaged: it rests until the next tap.
    SetBuilding(100);
    // The second 100 must stay in the building. The purse is still compared with its value before
    // the first round, so the gain remains 100.
    harness->RunFor(10);
    EXPECT_EQ(CollectorAt(0).GetAnimState(), State::Idle);
    EXPECT_NEAR(Purse() - purse, 100, 1e-9);
}

TEST_F(WarehouseTest, AnEmptyBuildingSendsTheCollectorBackAtOnceWithNothing) {
    const double purse = Purse();
    TapWarehouse();
    const std::vector<Span> spans = Spans(RunCycle(0));
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[1].state, State::Fill);
    // Without money the fill ends on its first update instead of after 2 s.
    EXPECT_EQ(spans[1].updates, 1);
    EXPECT_EQ(spans[2].state, State::Walk_Filled);
    // The way back has the same state with or without a load; the animation tells them apart.
    EXPECT_EQ(spans[2].animations, std::vector<std::string>{"Kangaroo_Walk_Empty_Back"});
    EXPECT_EQ(spans[3].state, State::Filled_Idle);
    EXPECT_EQ(spans[3].updates, 1) << "no stop without money";
    EXPECT_EQ(Purse(), purse);
    EXPECT_FALSE(PopupShown(0));
    // A fill cut short must also switch off the effect and sign the collector off at the elevator.
    EXPECT_FALSE(elevator->psOut->IsPlaying());
    EXPECT_EQ(elevator->GetActiveCollectors(), 0);
}

TEST_F(WarehouseTest, TwoCollectorsShareABuildingThatHoldsLessThanBoth) {
    // Two collectors from level 2 on.
    warehouse->workerBoost = {{2, 1}};
    // The figures of level 2 come first, then UpdateActiveStats puts them to use and the second
    // collector appears.
    warehouse->RefreshLevelStats(*warehouse->CalculateUpgradeStats(2));
    warehouse->UpdateActiveStats();
    ASSERT_TRUE(CollectorAt(1).gameObject()->activeSelf());
    harness->Step(1);

    struct Case {
        double building;
        double first;  // collector 1 starts nearer the building and finishes first
        double second;
    };
    // A collector carries at most 600. So 900 splits into 600 and the 300 left over, while 400
    // goes whole to the first and the second returns with 0.
    for (const Case& c : {Case{900, 600, 300}, Case{400, 400, 0}}) {
        SCOPED_TRACE(c.building);
        SetBuilding(c.building);
        const double purse = Purse();
        TapWarehouse();
        bool bothFilled = false;
        // -1 marks a load not yet seen, since 0 is a real result in the second case.
        double takenFirst = -1;
        double takenSecond = -1;
        ASSERT_TRUE(harness->RunUntil(
            [&] {
                const bool filling0 = CollectorAt(0).GetAnimState() == State::Fill;
                const bool filling1 = CollectorAt(1).GetAnimState() == State::Fill;
                if (filling0 && filling1) {
                    bothFilled = true;
                    EXPECT_TRUE(elevator->psOut->IsPlaying());
                }
                // The guard keeps the reading from the first frame of the walk back. Collector 0
                // is still filling then, so the effect must go on until it has finished too.
                if (takenFirst < 0 && CollectorAt(1).GetAnimState() == State::Walk_Filled) {
                    takenFirst = ValueOf(CollectorAt(1).GetStoredCurrency());
                    EXPECT_EQ(CollectorAt(0).GetAnimState(), State::Fill);
                    EXPECT_TRUE(elevator->psOut->IsPlaying()) << "one still fills";
                }
                if (takenSecond < 0 && CollectorAt(0).GetAnimState() == State::Walk_Filled) {
                    takenSecond = ValueOf(CollectorAt(0).GetStoredCurrency());
                }
                // Idle alone could also describe collectors that have not set out; the recorded
                // second load proves that the round took place.
                return CollectorAt(0).GetAnimState() == State::Idle &&
                       CollectorAt(1).GetAnimState() == State::Idle && takenSecond >= 0;
            },
            30));
        EXPECT_TRUE(bothFilled);
        EXPECT_NEAR(takenFirst, c.first, 1e-9);
        EXPECT_NEAR(takenSecond, c.second, 1e-9);
        EXPECT_NEAR(Purse() - purse, c.building, 1e-9);
        EXPECT_TRUE(Building().IsZero());
        EXPECT_FALSE(elevator->psOut->IsPlaying());
        EXPECT_EQ(elevator->GetActiveCollectors(), 0);
        // The first case leaves this popup shown for 300, so the second also checks that it is
        // gone after a round with no money.
        EXPECT_EQ(PopupShown(0), c.second > 0);
    }
}

TEST_F(WarehouseTest, TheBoostDoublesTheCreditAndTheLabelNamesItsFactor) {
    struct Case {
        bool boost;
        const char* label;
        double credited;
    };
    // The plain case runs first, because the boost started for the second is not taken back.
    for (const Case& c : {Case{false, "100", 100}, Case{true, "x2 100", 200}}) {
        SCOPED_TRACE(c.label);
        if (c.boost) {
            game->GetBoostManager().NewAdBoost();
        }
        SetBuilding(100);
        const double purse = Purse();
        TapWarehouse();
        RunCycle(0);
        EXPECT_EQ(CollectorAt(0).txtMoney->text(), c.label);
        EXPECT_NEAR(Purse() - purse, c.credited, 1e-9);
    }
}

TEST_F(WarehouseTest, ACapacityEffectDoublesTheLoadButNotTheFigures) {
    // More than the doubled load of 2 x 600 = 1200, so the building does not limit what is taken.
    SetBuilding(5000);
    MultiplierEffect effect(*warehouse);
    effect.capacity = 2;
    warehouse->AddEffect(&effect);
    warehouse->manager->Assign();
    ASSERT_TRUE(
        harness->RunUntil([&] { return CollectorAt(0).GetAnimState() == State::Walk_Filled; }, 10));
    EXPECT_MONEY(CollectorAt(0).GetStoredCurrency(), 2 * kCapacity);
    // The effect changes the load taken; the current figures and those offered for the next
    // upgrade stay at the plain 600.
    EXPECT_MONEY(warehouse->GetWarehouseStats()->workerCapacity, kCapacity);
    EXPECT_MONEY(static_cast<const delvora::WarehouseUpgradeStats&>(
                     *warehouse->GetUpgradeStats(delvora::UpgradeStep::x1))
                     .workerCapacity,
                 kCapacity);
}

TEST_F(WarehouseTest, TheWorkerSpeedEffectShortensStopsAndDoublesTheWalk) {
    SetBuilding(100);
    MultiplierEffect effect(*warehouse);
    effect.moveSpeed = 2;
    effect.stateTransitionSpeed = 0.8f;
    warehouse->AddEffect(&effect);
    warehouse->manager->Assign();
    const std::vector<Step> steps = RunCycle(0);
    const std::vector<Span> spans = Spans(steps);
    // Looks a span up by state rather than by place, as a managed round can open with a short Idle
    // span. For a state that did not occur it reports a failure and returns a span of 0 updates.
    auto span = [&](State state) {
        for (const Span& sp : spans) {
            if (sp.state == state) {
                return sp;
            }
        }
        ADD_FAILURE() << "no span of state " << static_cast<int>(state);
        return Span{state, 0, {}};
    };
    // 2 s x 0.8 = 1.6 s, which is 48 updates.
    EXPECT_NEAR(span(State::Fill).updates * kFrameSeconds, 1.6, 1.5 * kFrameSeconds);
    EXPECT_NEAR(span(State::Filled_Idle).updates * kFrameSeconds, 1.6, 1.5 * kFrameSeconds);
    // A walking update covers twice the plain 1.25 units per second.
    std::size_t walk = 1;
    while (walk < steps.size() && steps[walk].state != State::Walk_Empty) {
        ++walk;
    }
    ASSERT_LT(walk + 1, steps.size());
    // Positions are taken after an update, so the difference of two neighbours is the way covered
    // by the later one: 2.5 / 30, about 0.083. It is positive because x falls on the way out.
    EXPECT_NEAR(steps[walk].x - steps[walk + 1].x, 2 * 1.25 * kFrameSeconds, 1e-5);
}

TEST_F(WarehouseTest, AManagedCollectorSetsOutAgainAtOnce) {
    SetBuilding(100);
    warehouse->manager->Assign();
    const std::vector<Span> first = Spans(RunCycle(0));
    ASSERT_EQ(first.back().state, State::Idle);
    // RunCycle stopped on the update that handled Idle, so the collector gets a single further
    // step to be walking again without a tap.
    harness->Step(1);
    EXPECT_EQ(CollectorAt(0).GetAnimState(), State::Walk_Empty);
}

TEST_F(WarehouseTest, FiguresAndSaveRecord) {
    auto stats = warehouse->CalculateUpgradeStats(1);
    const auto& figures = static_cast<const delvora::WarehouseUpgradeStats&>(*stats);
    EXPECT_MONEY(figures.upgradeCost, 400);
    EXPECT_MONEY(figures.workerCapacity, 600);
    EXPECT_MONEY(figures.workerSpeed, 300);
    EXPECT_MONEY(figures.idleCapacity, 0.75);
    EXPECT_EQ(figures.workerCount, 1);
    EXPECT_EQ(warehouse->GetMaxUpgradeLevel(), 3000);

    delvora::SavegameWarehouse record = warehouse->GetSavegame();
    EXPECT_EQ(record.level, 1);
    EXPECT_FALSE(record.manager);
    EXPECT_TRUE(record.storedMoney.empty());
    EXPECT_TRUE(record.effects.empty());

    // Set before the record is restored, so that level 25 counts both entries: one collector, one
    // more at 10 and one more at 25 make three, with indices 0 to 2.
    warehouse->workerBoost = {{10, 1}, {25, 1}};
    record.level = 25;
    record.manager = true;
    warehouse->SetSavegame(record);
    EXPECT_EQ(warehouse->GetUpgradeLevel(), 25);
    EXPECT_EQ(warehouse->txtLevel->text(), "Level\n25");
    EXPECT_TRUE(warehouse->manager->IsAssigned());
    EXPECT_TRUE(CollectorAt(2).gameObject()->activeSelf());
    EXPECT_FALSE(CollectorAt(3).gameObject()->activeSelf());
    EXPECT_EQ(warehouse->GetSavegame().level, 25);
    EXPECT_TRUE(warehouse->GetSavegame().manager);
}

}  // namespace
