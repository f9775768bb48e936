#pragma once

#include "boosts/WorkplaceEffect.h"

namespace delvora {

// Scales every upgrade price of its workplace while active.
class WorkplaceEffectUpgradeCostMultiplier : public WorkplaceEffect {
public:
    WorkplaceEffectUpgradeCostMultiplier(Workplace* workplace, std::string desc, float baseCost,
                                         std::int64_t effectTimeSeconds,
                                         std::int64_t cooldownTimeSeconds, float multiplier);

    void UpdateEffect() override;
    float GetMultiplier() const { return multiplier; }

private:
    float multiplier;
};

}  // namespace delvora
