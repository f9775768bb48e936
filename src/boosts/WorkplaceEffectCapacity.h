#pragma once

#include "boosts/WorkplaceEffect.h"

namespace delvora {

// Scales every load its workplace takes while active.
class WorkplaceEffectCapacity : public WorkplaceEffect {
public:
    WorkplaceEffectCapacity(Workplace* workplace, std::string desc, float baseCost,
                            std::int64_t effectTimeSeconds, std::int64_t cooldownTimeSeconds,
                            float multiplier);

    void UpdateEffect() override;
    float GetMultiplier() const { return multiplier; }

private:
    float multiplier;
};

}  // namespace delvora
