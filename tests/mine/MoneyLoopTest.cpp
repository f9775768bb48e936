#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LoopFixture.h"
#include "boosts/BoostManager.h"
#include "mine/Digger.h"
#include "mine/Manager.h"

using delvora::LargeNumber;

namespace {

long double Amount(const LargeNumber& n) {
    return static_cast<long double>(n.Get()) * std::pow(10.0L, n.GetExp());
}

// Everything dug stays in the mine until it is handed in: in a storage, in a digger's sack, in
// the cabin, in the elevator building, in a cart, or (times the boost) in the purse.
class MoneyLoopTest : public LoopTest {
protected:
    static constexpr int kShafts = 10;  // loads from 10 to 10^10: within the number's 15 orders

    long double InTheMine() {
        long double sum = Amount(elevator->GetStoredElevatorCurrency()) + Amount(Building());
        for (int k = 0; k < kShafts; ++k) {
            sum += Amount(ShaftAt(k).GetStoredCurrency());
            for (delvora::Worker* w : ShaftAt(k).GetWorkers()) {
                sum += Amount(static_cast<delvora::Digger*>(w)->GetStoredMoney());
            }
        }
        for (delvora::Worker* w : warehouse->GetWorkers()) {
            sum += Amount(static_cast<delvora::Collector*>(w)->GetStoredCurrency());
        }
        return sum;
    }

    // Loads that diggers picked up since the last call: a sack that was empty and is not now.
    long double NewlyDug() {
        long double dug = 0;
        std::size_t i = 0;
        for (int k = 0; k < kShafts; ++k) {
            for (delvora::Worker* w : ShaftAt(k).GetWorkers()) {
                const LargeNumber& sack = static_cast<delvora::Digger*>(w)->GetStoredMoney();
                if (sackWasEmpty.size() <= i) {
                    sackWasEmpty.push_back(true);
                }
                if (sackWasEmpty[i] && !sack.IsZero()) {
                    dug += Amount(sack);
                }
                sackWasEmpty[i] = sack.IsZero();
                ++i;
            }
        }
        return dug;
    }

    std::vector<bool> sackWasEmpty;
};

TEST_F(MoneyLoopTest, NoMoneyAppearsOrVanishesOverALongManagedRun) {
    ShowShafts(std::vector<double>(kShafts, 0));
    // Room for the deep shafts' loads: about 2e12 per trip, 1.4e13 per fill, four collectors.
    elevator->workplaceStats.moneyGrowthRate = 1.5f;
    warehouse->workplaceStats.moneyGrowthRate = 1.5f;
    delvora::SavegameElevator elevatorRecord;
    elevatorRecord.level = 55;
    elevatorRecord.manager = true;
    elevator->SetSavegame(elevatorRecord);
    delvora::SavegameWarehouse warehouseRecord;
    warehouseRecord.level = 60;
    warehouseRecord.manager = true;
    warehouse->SetSavegame(warehouseRecord);
    for (int k = 0; k < kShafts; ++k) {
        ShaftAt(k).manager->Assign();
    }
    game->GetBoostManager().NewAdBoost();
    ASSERT_EQ(game->GetBoostManager().GetBoostMultiplier(), 2.0f);

    const long double start = InTheMine();
    const long double pursePrior = Amount(game->GetAvailableMoney());
    long double dug = NewlyDug();
    long double largest = 0;
    constexpr int kFrames = 10 * 60 * 30;  // ten minutes
    for (int frame = 1; frame <= kFrames; ++frame) {
        harness->Step(1);
        dug += NewlyDug();
        if (frame % 300 != 0 && frame != kFrames) {
            continue;
        }
        const long double handedIn = (Amount(game->GetAvailableMoney()) - pursePrior) / 2;
        const long double accounted = InTheMine() + handedIn;
        const long double expected = start + dug;
        largest = std::max(largest, expected);
        ASSERT_LE(std::fabs(accounted - expected), 1e-9L * expected)
            << "after " << frame << " frames: accounted " << static_cast<double>(accounted)
            << ", dug " << static_cast<double>(expected);
    }
    // The run moved real money to the purse, the deepest shaft's among it (the shallower nine
    // together dig less than 1.2e10 in ten minutes).
    const long double handedIn = (Amount(game->GetAvailableMoney()) - pursePrior) / 2;
    EXPECT_GT(handedIn, 1e11L);
    EXPECT_GT(handedIn, 0.5L * largest);
}

}  // namespace
