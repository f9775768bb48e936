#pragma once

#include "boosts/WorkplaceEffect.h"

namespace delvora {

class Elevator;

// Doubles the cabin's travel speed while active. Only the elevator offers it.
class WorkplaceEffectElevatorSpeed : public WorkplaceEffect {
public:
    static constexpr float kSpeedMultiplier = 2;

    // Throws std::invalid_argument when the workplace is not the elevator.
    WorkplaceEffectElevatorSpeed(Workplace* workplace, std::string desc, float baseCost,
                                 std::int64_t effectTimeSeconds, std::int64_t cooldownTimeSeconds);

    void UpdateEffect() override;

private:
    Elevator* s;
};

}  // namespace delvora
