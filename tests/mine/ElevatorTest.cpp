/*
 * Sends the elevator cabin down to the shown shafts and back, and checks where it stops, what it
 * loads and what reaches the building. A tap gives one trip, a manager repeated ones; the cabin
 * loads at the shafts, turns back when it holds one capacity or has reached the deepest shown
 * shaft, and unloads at the top. Tests first set the storages with ShowShafts, then start the
 * cabin, and either wait for a change of direction or record a whole trip frame by frame. The
 * later tests call the elevator directly for collecting, level figures and save records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LoopFixture.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "mine/ElevatorFillStateRenderer.h"
#include "mine/Manager.h"
#include "ui/UIProgressBar.h"

using delvora::Elevator;
using delvora::LargeNumber;

namespace {

// One frame of the cabin as a test sees it.
struct CabinFrame {
    // 0 at the top and negative below it.
    float y;
    // Turns false at the stop that sends the cabin up, and true again once the top has unloaded,
    // so a cabin resting at the top counts as moving down.
    bool movingDown;
    double load;
};

class ElevatorTest : public LoopTest {
protected:
    CabinFrame Sample() {
        return {CabinY(), elevator->IsMovingDown(), ValueOf(elevator->GetStoredElevatorCurrency())};
    }
    // Frames until the cabin is back at the top with its trip unloaded (or maxSeconds passed).
    std::vector<CabinFrame> RunTrip(double maxSeconds = 60) {
        std::vector<CabinFrame> frames;
        // A cabin that has not yet left looks just like one that is back: at 0 and moving down.
        // Only after it has been seen below 0 may that position end the trip.
        bool left = false;
        // Thirty frames make a second, so the default limit is 1800 frames. When it runs out, the
        // frames so far are returned without an error, and the caller's own checks have to notice.
        for (int i = 0; i < static_cast<int>(maxSeconds * 30); ++i) {
            harness->Step(1);
            frames.push_back(Sample());
            left = left || frames.back().y < 0;
            if (left && frames.back().movingDown && frames.back().y == 0) {
                break;
            }
        }
        return frames;
    }
    double Stored(int shaft) { return ValueOf(ShaftAt(shaft).GetStoredCurrency()); }
    float WheelDegrees() const { return elevator->wheel->localRotationDegrees; }
    delvora::UIProgressBar& Bar() {
        return *elevator->gameObject()->GetComponentInChildren<delvora::UIProgressBar>(true);
    }
};

TEST_F(ElevatorTest, UntappedUnmanagedCabinWaitsAndTheWheelStaysStill) {
    // Money is waiting in the shaft, so only the missing tap or manager can keep the cabin at the
    // top.
    ShowShafts({100});
    harness->RunFor(10);
    EXPECT_EQ(CabinY(), 0);
    EXPECT_EQ(WheelDegrees(), 0);
    EXPECT_MONEY(ShaftAt(0).GetStoredCurrency(), 100);
    EXPECT_FALSE(elevator->IsWorkerContinueAnimating());
}

// The column reaches the deepest shown shaft, and so does its tap area.
TEST_F(ElevatorTest, ATapAnywhereOnTheColumnSendsTheCabin) {
    ShowShafts({100, 0, 0});
    struct Case {
        const char* where;
        float y;
        bool sends;
    };
    const Case cases[] = {
        {"beside the first shaft", -2.4f, true},
        {"beside the deepest shaft", -8.6f, true},
        {"below the column's end", -9.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_FALSE(elevator->IsWorkerContinueAnimating());
        ASSERT_TRUE(harness->TapWorld({-2.7f, c.y, 0}));
        EXPECT_EQ(elevator->IsWorkerContinueAnimating(), c.sends);
        // The trip has to finish before the next case, which starts by asserting an idle cabin.
        if (c.sends) {
            RunTrip();
        }
    }
}

TEST_F(ElevatorTest, OneTapMakesExactlyOneTripAndATapDuringTheAscentIsLost) {
    ShowShafts({100});
    TapElevator();
    EXPECT_TRUE(elevator->IsMovingDown());
    // Down to shaft 0, a stop with money, up again.
    ASSERT_TRUE(harness->RunUntil([&] { return !elevator->IsMovingDown(); }, 10));
    EXPECT_MONEY(ShaftAt(0).GetStoredCurrency(), 0);
    EXPECT_MONEY(elevator->GetStoredElevatorCurrency(), 100);
    EXPECT_EQ(elevator->txtStoredElevatorCash->text(), "100");
    EXPECT_LT(CabinY(), 0);
    const float turnedDown = WheelDegrees();
    EXPECT_LT(turnedDown, 0);
    harness->Step(3);
    EXPECT_GT(WheelDegrees(), turnedDown) << "the wheel turns the other way going up";

    TapElevator();  // lost: the cabin is returning
    EXPECT_FALSE(elevator->IsWorkerContinueAnimating());
    // This gives a second trip something to fetch. The 50 still lying there at the end shows that
    // the tap during the ascent was not kept for later.
    ShaftAt(0).ReceivedMoney(LargeNumber(50, 0));
    ASSERT_TRUE(harness->RunUntil([&] { return elevator->IsMovingDown(); }, 10));
    EXPECT_EQ(CabinY(), 0);
    EXPECT_MONEY(Building(), 100);
    EXPECT_EQ(elevator->txtStoredCash->text(), "100");
    EXPECT_EQ(elevator->txtStoredElevatorCash->text(), "0");

    // No second trip.
    harness->RunFor(10);
    EXPECT_EQ(CabinY(), 0);
    EXPECT_MONEY(ShaftAt(0).GetStoredCurrency(), 50);
    EXPECT_MONEY(Building(), 100);
}

TEST_F(ElevatorTest, OneCapacityAtTheTopShaftTurnsTheCabinBackThere) {
    ShowShafts({1000, 700, 600});
    TapElevator();
    const std::vector<CabinFrame> trip = RunTrip();
    const float deepest =
        std::min_element(trip.begin(), trip.end(), [](auto& a, auto& b) { return a.y < b.y; })->y;
    // At 1.5 units a second the cabin moves 0.05 units a frame, so it may pass the stop by up to
    // that much; 0.06 allows for it and is far less than the way to the next shaft.
    EXPECT_GT(deepest, Elevator::StopOf(0) - 0.06f) << "never went past shaft 0";
    // The cabin takes 600 of the 1000 and is full, so the two deeper shafts keep everything.
    EXPECT_MONEY(ShaftAt(0).GetStoredCurrency(), 400);
    EXPECT_MONEY(ShaftAt(1).GetStoredCurrency(), 700);
    EXPECT_MONEY(ShaftAt(2).GetStoredCurrency(), 600);
    EXPECT_MONEY(Building(), kCapacity);
}

TEST_F(ElevatorTest, PartialLoadsAddUpAcrossShaftsUntilOneCapacity) {
    ShowShafts({250, 250, 250});
    TapElevator();
    RunTrip();
    // 250 + 250 + the 100 of room left; the deepest shaft keeps the rest.
    EXPECT_MONEY(ShaftAt(0).GetStoredCurrency(), 0);
    EXPECT_MONEY(ShaftAt(1).GetStoredCurrency(), 0);
    EXPECT_MONEY(ShaftAt(2).GetStoredCurrency(), 150);
    EXPECT_MONEY(Building(), kCapacity);
}

TEST_F(ElevatorTest, EmptyStopsLastOneFrameAndTheTopStillWaitsTwoSeconds) {
    ShowShafts({0, 0, 0});
    TapElevator();
    const std::vector<CabinFrame> trip = RunTrip();
    ASSERT_FALSE(trip.empty());
    // On the way down: runs of frames in which the cabin stood still (its stops).
    std::vector<int> stops;
    int run = 0;
    // Declared outside the loop because the count at the top goes on from the frame where this
    // loop ends, the first one heading up.
    std::size_t i = 1;
    for (; i < trip.size() && trip[i].movingDown; ++i) {
        if (trip[i].y == trip[i - 1].y) {
            ++run;
        } else if (run > 0) {
            // A stop is recorded only when the cabin moves on. The deepest one is followed by no
            // further move down, so it is still open after the loop and is added there.
            stops.push_back(run);
            run = 0;
        }
    }
    // The deepest stop turns the cabin: its one frame is the first one heading up.
    stops.push_back(run + 1);
    EXPECT_EQ(stops, (std::vector<int>{1, 1, 1}));
    // At the top: every frame standing there with the load, and the one that unloads.
    int topFrames = 1;
    for (; i < trip.size(); ++i) {
        topFrames += !trip[i].movingDown && trip[i].y >= 0 ? 1 : 0;
    }
    const double topSeconds = topFrames * kFrameSeconds;
    EXPECT_GE(topSeconds, Elevator::kStopSeconds);
    EXPECT_LE(topSeconds, Elevator::kStopSeconds + 2 * kFrameSeconds);
    EXPECT_LT(
        std::min_element(trip.begin(), trip.end(), [](auto& a, auto& b) { return a.y < b.y; })->y,
        Elevator::StopOf(2) + 1e-3f)
        << "reached the deepest shown shaft";
    EXPECT_TRUE(Building().IsZero());
    // The next trip has to begin with the first shaft again, not with the deepest one just
    // visited.
    EXPECT_EQ(elevator->GetCurrentShaft(), 0);
}

TEST_F(ElevatorTest, ProgressBarShowsTheStopAndHidesAfterIt) {
    ShowShafts({100});
    TapElevator();
    ASSERT_TRUE(harness->RunUntil([&] { return CabinY() <= Elevator::StopOf(0); }, 5));
    harness->RunFor(1);  // half of the stop
    EXPECT_TRUE(Bar().sprProgressFull->enabled());
    const float shown = Bar().sprProgressFull->transform()->localScale.x;
    // The bar's horizontal scale is the elapsed share of the stop: 1 of 2 seconds gives 0.5. The
    // tolerance of 0.05 equals 0.1 seconds, or three frames.
    EXPECT_NEAR(shown, 0.5f, 0.05f);
    ASSERT_TRUE(harness->RunUntil([&] { return !elevator->IsMovingDown(); }, 5));
    EXPECT_FALSE(Bar().sprProgressFull->enabled());
}

TEST_F(ElevatorTest, ManagedElevatorKeepsMakingTripsWithoutTaps) {
    ShowShafts({5000});
    elevator->manager->Assign();
    harness->RunFor(30);
    // Each trip carries one capacity; a trip takes under 7 seconds here.
    EXPECT_GE(ValueOf(Building()), 4 * kCapacity);
    // Whatever moment the run ends at, money is only moved: building, shaft and cabin together
    // still hold the 5000. After four trips with a fifth load on board, that is 2400 + 2000 + 600.
    EXPECT_NEAR(ValueOf(Building()) + Stored(0) + ValueOf(elevator->GetStoredElevatorCurrency()),
                5000, 1e-9);
}

TEST_F(ElevatorTest, SpeedEffectDoublesTheCabinAndTheWheelOnlyWhileManaged) {
    ShowShafts({0});
    MultiplierEffect effect(*elevator);
    effect.elevatorSpeed = 2;
    elevator->AddEffect(&effect);
    TapElevator();
    // Gets the cabin under way first, so that each measured frame is one of plain travel.
    harness->Step(1);
    struct Move {
        float units;
        float degrees;
    };
    auto oneFrame = [&] {
        const float y = CabinY();
        const float degrees = WheelDegrees();
        harness->Step(1);
        return Move{y - CabinY(), degrees - WheelDegrees()};  // down turns the wheel back
    };
    // Unmanaged, the effect does nothing.
    const Move plain = oneFrame();
    // One frame at 1.5 units and 150 degrees a second is 0.05 units and 5 degrees; with the effect
    // it becomes 0.1 units and 10 degrees.
    EXPECT_NEAR(plain.units, 1.5 * kFrameSeconds, 1e-5);
    EXPECT_NEAR(plain.degrees, 150 * kFrameSeconds, 1e-3);
    elevator->manager->Assign();
    const Move fast = oneFrame();
    EXPECT_NEAR(fast.units, 3.0 * kFrameSeconds, 1e-5);
    EXPECT_NEAR(fast.degrees, 300 * kFrameSeconds, 1e-3);
}

TEST_F(ElevatorTest, CapacityEffectLoadsTwiceButOneCapacityStillTurnsTheCabinBack) {
    ShowShafts({5000, 5000});
    MultiplierEffect effect(*elevator);
    effect.capacity = 2;
    elevator->AddEffect(&effect);
    elevator->manager->Assign();
    ASSERT_TRUE(harness->RunUntil([&] { return !elevator->IsMovingDown(); }, 10));
    // Shaft 0 holds enough for the doubled load of 1200, so nothing is needed from shaft 1.
    EXPECT_MONEY(elevator->GetStoredElevatorCurrency(), 2 * kCapacity);
    EXPECT_MONEY(ShaftAt(1).GetStoredCurrency(), 5000) << "turned back at shaft 0";
    // The figures the menus show are the plain ones.
    EXPECT_MONEY(elevator->GetElevatorStats()->workerCapacity, kCapacity);
}

TEST_F(ElevatorTest, FillDisplayShowsCumulativeHeaps) {
    auto* fill =
        elevator->gameObject()->GetComponentInChildren<delvora::ElevatorFillStateRenderer>(true);
    ASSERT_NE(fill, nullptr);
    ASSERT_EQ(fill->fillStates.size(), 4u);
    auto shown = [&] {
        std::vector<bool> states;
        for (const delvora::ElevatorFillState& state : fill->fillStates) {
            // The first sprite stands for its whole heap, so every fill state needs at least one.
            states.push_back(state.sprites.front()->enabled());
        }
        return states;
    };
    EXPECT_EQ(shown(), std::vector<bool>(4, false)) << "an empty cabin on creation";
    struct Case {
        double load;
        std::vector<bool> states;
    };
    // The loads sit around the points where a heap appears: any money shows the first, half a
    // capacity (300) the second, and only the full 600 the fourth, as 599 still shows three. A
    // load above capacity changes nothing more.
    const Case cases[] = {
        {0, {false, false, false, false}},  {1, {true, false, false, false}},
        {150, {true, false, false, false}}, {300, {true, true, false, false}},
        {599, {true, true, true, false}},   {600, {true, true, true, true}},
        {1200, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        fill->Refresh(LargeNumber(c.load, 0), LargeNumber(kCapacity, 0));
        EXPECT_EQ(shown(), c.states);
    }
}

TEST_F(ElevatorTest, CollectorsTakeFromTheBuildingAndTheCoinsFlyWhileAnyFills) {
    engine::ParticleEffect& coins = *elevator->psOut;
    EXPECT_FALSE(elevator->BeginCollect()) << "empty building";
    EXPECT_FALSE(coins.IsPlaying());
    // Called after the refused start too. Three starts and three ends in this test must leave the
    // count of active collectors at 0.
    elevator->EndCollect();

    SetBuilding(1000);
    EXPECT_TRUE(elevator->BeginCollect());
    EXPECT_TRUE(elevator->BeginCollect());
    EXPECT_TRUE(coins.IsPlaying());
    elevator->EndCollect();
    EXPECT_TRUE(coins.IsPlaying()) << "one collector still fills";
    elevator->EndCollect();
    EXPECT_FALSE(coins.IsPlaying());
    EXPECT_EQ(elevator->GetActiveCollectors(), 0);

    LargeNumber cart(5, 0);  // whatever a cart held is replaced
    elevator->TakeMoney(cart, LargeNumber(300, 0));
    EXPECT_MONEY(cart, 300);
    EXPECT_MONEY(Building(), 700);
    EXPECT_EQ(elevator->txtStoredCash->text(), "700");
    // The building gives no more than it holds: 5000 are asked for, 700 are there. The cart ends
    // at 700 and not 1000, as its earlier 300 are replaced.
    elevator->TakeMoney(cart, LargeNumber(5000, 0));
    EXPECT_MONEY(cart, 700);
    EXPECT_TRUE(Building().IsZero());
    EXPECT_EQ(elevator->txtStoredCash->text(), "0");
}

TEST_F(ElevatorTest, FiguresOfALevel) {
    ShowShafts({0, 0, 0});
    auto stats = elevator->CalculateUpgradeStats(1);
    // Only a reference to what stats points to, so stats has to stay in scope while the figures
    // are read.
    const auto& figures = static_cast<const delvora::ElevatorUpgradeStats&>(*stats);
    EXPECT_MONEY(figures.upgradeCost, 400);
    EXPECT_MONEY(figures.workerCapacity, 600);
    EXPECT_MONEY(figures.workerSpeed, 300);
    EXPECT_EQ(figures.workerCount, 0);
    // Spread over the three shown shafts: 600 x 0.075 / (3 x 60).
    EXPECT_NEAR(ValueOf(figures.idleCapacity), 0.25, 1e-12);
    EXPECT_NEAR(ValueOf(*elevator->GetTotalProduction()), 0.25, 1e-12);
    EXPECT_EQ(elevator->GetMaxUpgradeLevel(), 3000);
}

TEST_F(ElevatorTest, SaveRecordRoundTripKeepsTheCabinWhereItIs) {
    ShowShafts({100});
    TapElevator();
    // Stops the trip with the 100 loaded and the cabin still below the top, so that a reset of its
    // position would show.
    ASSERT_TRUE(harness->RunUntil([&] { return !elevator->IsMovingDown(); }, 10));
    SetBuilding(1500);
    delvora::SavegameElevator record = elevator->GetSavegame();
    EXPECT_EQ(record.level, 1);
    EXPECT_FALSE(record.manager);
    // Amounts are written with an exponent that is a multiple of three: 1500 as 1.5e3, 100 as
    // 100e0. Reading is less strict: the 4e2 set below is accepted and comes back as 400e0.
    EXPECT_EQ(record.storedMoneyBuilding, "1.5e3");
    EXPECT_EQ(record.storedMoneyElevator, "100e0");
    EXPECT_TRUE(record.effects.empty());

    const float y = CabinY();
    record.level = 12;
    record.manager = true;
    record.storedMoneyBuilding = "2.25e6";
    record.storedMoneyElevator = "4e2";
    elevator->SetSavegame(record);
    // No frame is stepped after loading, so level, manager and texts must all be up to date when
    // SetSavegame returns.
    EXPECT_EQ(elevator->GetUpgradeLevel(), 12);
    EXPECT_EQ(elevator->txtLevel->text(), "Level\n12");
    EXPECT_TRUE(elevator->manager->IsAssigned());
    EXPECT_EQ(elevator->txtStoredCash->text(), "2.25 M");
    EXPECT_EQ(elevator->txtStoredElevatorCash->text(), "400");
    EXPECT_EQ(CabinY(), y);
    const delvora::SavegameElevator again = elevator->GetSavegame();
    EXPECT_EQ(again.storedMoneyBuilding, "2.25e6");
    EXPECT_EQ(again.storedMoneyElevator, "400e0");
    EXPECT_TRUE(again.manager);
}

}  // namespace
