/*
 * Sets the elevator's speed multiplier while the effect is active, and refuses at construction to
 * be attached to another kind of workplace.
 */
#include "boosts/WorkplaceEffectElevatorSpeed.h"

#include <stdexcept>
#include <utility>

#include "mine/Elevator.h"

namespace delvora {

namespace {
Elevator* RequireElevator(Workplace* workplace) {
    // The cast gives null for a null workplace as well as for one of another type, so both end in
    // the exception. As this runs in the initializer list, no effect with a null elevator ever
    // exists.
    auto* elevator = dynamic_cast<Elevator*>(workplace);
    if (elevator == nullptr) {
        throw std::invalid_argument("The elevator speed effect needs the elevator");
    }
    return elevator;
}
}  // namespace

WorkplaceEffectElevatorSpeed::WorkplaceEffectElevatorSpeed(Workplace* workplace, std::string desc,
                                                           float baseCost,
                                                           std::int64_t effectTimeSeconds,
                                                           std::int64_t cooldownTimeSeconds)
    : WorkplaceEffect(workplace, std::move(desc), baseCost, effectTimeSeconds, cooldownTimeSeconds),
      s(RequireElevator(workplace)) {}

void WorkplaceEffectElevatorSpeed::UpdateEffect() {
    s->SetElevatorSpeedMultiplier(kSpeedMultiplier);
}

}  // namespace delvora
