/*
 * Passes a fixed factor to the workplace as its upgrade cost multiplier.
 */
#include "boosts/WorkplaceEffectUpgradeCostMultiplier.h"

#include <utility>

#include "mine/Workplace.h"

namespace delvora {

WorkplaceEffectUpgradeCostMultiplier::WorkplaceEffectUpgradeCostMultiplier(
    Workplace* workplace, std::string desc, float baseCost, std::int64_t effectTimeSeconds,
    std::int64_t cooldownTimeSeconds, float multiplier)
    : WorkplaceEffect(workplace, std::move(desc), baseCost, effectTimeSeconds, cooldownTimeSeconds),
      multiplier(multiplier) {}

void WorkplaceEffectUpgradeCostMultiplier::UpdateEffect() {
    // The value is a factor on the cost, not a discount, and has to be set again after each reset
    // of the multipliers.
    workplace->SetUpgradeCostMultiplier(multiplier);
}

}  // namespace delvora
