/*
 * Pushes two speed factors into the workers its workplace lists at each update: the multiplier
 * given at construction and a fixed one for state transitions. Nothing is remembered per worker,
 * so the factors last only as long as the workers keep them.
 */
#include "boosts/WorkplaceEffectWalkSpeed.h"

#include <utility>

#include "mine/Worker.h"
#include "mine/Workplace.h"

namespace delvora {

WorkplaceEffectWalkSpeed::WorkplaceEffectWalkSpeed(Workplace* workplace, std::string desc,
                                                   float baseCost, std::int64_t effectTimeSeconds,
                                                   std::int64_t cooldownTimeSeconds,
                                                   float multiplier)
    : WorkplaceEffect(workplace, std::move(desc), baseCost, effectTimeSeconds, cooldownTimeSeconds),
      multiplier(multiplier) {}

void WorkplaceEffectWalkSpeed::UpdateEffect() {
    for (Worker* worker : workplace->GetWorkers()) {
        worker->SetMoveSpeedMultiplier(multiplier);
        worker->SetStateTransitionSpeedMultiplier(kStateTransitionSpeed);
    }
}

}  // namespace delvora
