#pragma once

#include <memory>

#include "boosts/WorkplaceEffect.h"

namespace delvora {

class Workplace;

// The effects the workplaces offer, with their texts, prices and timings. Every effect is
// active for 30 minutes and then cools down for 60.
class WorkplaceEffectFactory {
public:
    static constexpr std::int64_t kEffectSeconds = 1800;
    static constexpr std::int64_t kCooldownSeconds = 3600;

    static std::unique_ptr<WorkplaceEffect> CreateCapacityIncrease(Workplace* workplace);
    // Prices at 70 % of normal.
    static std::unique_ptr<WorkplaceEffect> CreateUpgradeCostReduction70(Workplace* workplace);
    static std::unique_ptr<WorkplaceEffect> CreateWorkerSpeedIncrease(Workplace* workplace);
    // The workplace must be the elevator (std::invalid_argument otherwise).
    static std::unique_ptr<WorkplaceEffect> CreateElevatorSpeedIncrease(Workplace* workplace);
};

}  // namespace delvora
