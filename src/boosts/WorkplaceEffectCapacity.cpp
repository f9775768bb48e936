/*
 * Passes a fixed factor to the workplace as its capacity multiplier.
 */
#include "boosts/WorkplaceEffectCapacity.h"

#include <utility>

#include "mine/Workplace.h"

namespace delvora {

WorkplaceEffectCapacity::WorkplaceEffectCapacity(Workplace* workplace, std::string desc,
                                                 float baseCost, std::int64_t effectTimeSeconds,
                                                 std::int64_t cooldownTimeSeconds, float multiplier)
    : WorkplaceEffect(workplace, std::move(desc), baseCost, effectTimeSeconds, cooldownTimeSeconds),
      multiplier(multiplier) {}

void WorkplaceEffectCapacity::UpdateEffect() {
    // Nothing has to undo this when the effect ends: the workplace resets its multipliers to 1 and
    // then stops calling here.
    workplace->SetCapacityMultiplier(multiplier);
}

}  // namespace delvora
