#pragma once

#include <string>
#include <vector>

#include "MineFixture.h"
#include "boosts/WorkplaceEffect.h"
#include "engine/render/Animator.h"
#include "mine/Collector.h"
#include "mine/Elevator.h"
#include "mine/Warehouse.h"

// The real mine scene with the money loop: elevator, warehouse and collectors at steady figures
// (every level of the elevator and the warehouse carries 600), so that tests can count loads.
class LoopTest : public MineTest {
protected:
    static constexpr double kCapacity = 600;
    static constexpr double kFrameSeconds = 1.0 / 30;
    // World points of the tap areas that no sign or button covers.
    static constexpr engine::Vec3 kElevatorHeadframe{-2.7f, 2.6f, 0};
    static constexpr engine::Vec3 kWarehouseDoors{2.5f, 0.4f, 0};

    void SetUp() override {
        MineTest::SetUp();
        elevator = game->GetElevator();
        warehouse = game->GetWarehouse();
        ASSERT_NE(elevator, nullptr);
        ASSERT_NE(warehouse, nullptr);
        for (delvora::Workplace* w : {static_cast<delvora::Workplace*>(elevator),
                                      static_cast<delvora::Workplace*>(warehouse)}) {
            w->workplaceStats = {1.0f, 1.0f};
            w->moneyBoost.clear();
            w->UpdateActiveStats();
        }
    }

    // Shows shafts 0 to storages.size() - 1 holding the given amounts, and lets them start.
    void ShowShafts(const std::vector<double>& storages) {
        delvora::SavegameMine mine;
        mine.shafts.resize(storages.size());
        shafts->SetSavegame(mine);
        for (std::size_t i = 0; i < storages.size(); ++i) {
            delvora::LargeNumber& storage = ShaftAt(static_cast<int>(i)).GetStoredCurrency();
            storage.ClearToZero();
            storage.Add(delvora::LargeNumber(storages[i], 0));
        }
        harness->Step(1);
        // The elevator's figures read the shown shafts when computed.
        elevator->UpdateActiveStats();
    }

    void TapElevator() { ASSERT_TRUE(harness->TapWorld(kElevatorHeadframe)); }
    void TapWarehouse() { ASSERT_TRUE(harness->TapWorld(kWarehouseDoors)); }

    float CabinY() const { return elevator->elevator->localPosition.y; }
    delvora::LargeNumber& Building() { return elevator->GetStoredBuildingCurrency(); }
    void SetBuilding(double amount) {
        Building().ClearToZero();
        Building().Add(delvora::LargeNumber(amount, 0));
    }
    double Purse() const { return ValueOf(game->GetAvailableMoney()); }

    delvora::Collector& CollectorAt(int i) {
        return *static_cast<delvora::Collector*>(warehouse->GetWorkers().at(i));
    }
    static std::string Animation(const delvora::Collector& c) {
        return c.GetComponent<engine::Animator>()->currentState();
    }

    delvora::Elevator* elevator = nullptr;
    delvora::Warehouse* warehouse = nullptr;
};

// Amounts carry the number type's own last-bit rounding: equal to a relative 1e-12, and zero
// exactly.
inline ::testing::AssertionResult MoneyIs(const delvora::LargeNumber& actual, double expected) {
    const double value = actual.Get() * std::pow(10.0, actual.GetExp());
    const bool ok = expected == 0 ? actual.IsZero() : std::fabs(value / expected - 1) <= 1e-12;
    if (ok) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual.GetAsString() << " (" << value << ") is not " << expected;
}
#define EXPECT_MONEY(actual, expected) EXPECT_TRUE(MoneyIs((actual), (expected)))

// Stands for a running workplace effect: while Active it sets, every frame, the multipliers the
// capacity, worker-speed and elevator-speed effects set.
class MultiplierEffect : public delvora::WorkplaceEffect {
public:
    explicit MultiplierEffect(delvora::Workplace& workplace) : workplace_(workplace) {}
    State GetState() override { return State::Active; }
    bool HasStateChanged() override { return false; }
    std::string GetTimeAsString() const override { return "29m 59s"; }
    void UpdateEffect() override {
        workplace_.SetCapacityMultiplier(capacity);
        if (auto* elevator = dynamic_cast<delvora::Elevator*>(&workplace_)) {
            elevator->SetElevatorSpeedMultiplier(elevatorSpeed);
        }
        for (delvora::Worker* worker : workplace_.GetWorkers()) {
            worker->SetMoveSpeedMultiplier(moveSpeed);
            worker->SetStateTransitionSpeedMultiplier(stateTransitionSpeed);
        }
    }
    delvora::SavegameWorkplaceEffect GetSavegame() const override { return {}; }
    void SetSavegame(const delvora::SavegameWorkplaceEffect&) override {}

    float capacity = 1;
    float elevatorSpeed = 1;
    float moveSpeed = 1;
    float stateTransitionSpeed = 1;

private:
    delvora::Workplace& workplace_;
};
