#pragma once

#include <string>

#include "core/LargeNumber.h"
#include "mine/UpgradeStep.h"

namespace delvora {
class Barrier;
class Workplace;
}  // namespace delvora

namespace delvora::sim {

enum class PurchaseKind { Levels, Shaft, Manager, Effect, Barrier };

// One thing the player could buy, with what the strategy expects it to earn.
struct Purchase {
    PurchaseKind kind = PurchaseKind::Levels;
    Workplace* workplace = nullptr;  // levels, manager, effect
    UpgradeStep step = UpgradeStep::x1;
    int effectIndex = -1;  // position among the workplace's possible effects
    Barrier* barrier = nullptr;
    LargeNumber price;
    double priceValue = 0;
    // Expected extra income per second; an effect's is spread over its running time.
    double gainPerSecond = 0;
    std::string label;

    double Ratio() const { return priceValue > 0 ? gainPerSecond / priceValue : 0; }
};

}  // namespace delvora::sim
