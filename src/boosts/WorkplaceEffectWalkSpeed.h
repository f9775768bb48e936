#pragma once

#include "boosts/WorkplaceEffect.h"

namespace delvora {

// Speeds up every worker of its workplace while active: walking by the multiplier, and the
// timed states (digging, filling, waiting) shortened by a fixed factor.
class WorkplaceEffectWalkSpeed : public WorkplaceEffect {
public:
    static constexpr float kStateTransitionSpeed = 0.8f;

    WorkplaceEffectWalkSpeed(Workplace* workplace, std::string desc, float baseCost,
                             std::int64_t effectTimeSeconds, std::int64_t cooldownTimeSeconds,
                             float multiplier);

    // Workers reset their multipliers after each of their updates, so this runs every frame
    // before they move; hidden workers are set too.
    void UpdateEffect() override;
    float GetMultiplier() const { return multiplier; }

private:
    float multiplier;
};

}  // namespace delvora
