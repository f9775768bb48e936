/*
 * Builds ready-made effects for a workplace, each with its own text, base cost and strength but
 * with shared timings. The caller owns the returned effect, which keeps a plain pointer to the
 * workplace, so the workplace has to outlive it.
 */
#include "boosts/WorkplaceEffectFactory.h"

#include "boosts/WorkplaceEffectCapacity.h"
#include "boosts/WorkplaceEffectElevatorSpeed.h"
#include "boosts/WorkplaceEffectUpgradeCostMultiplier.h"
#include "boosts/WorkplaceEffectWalkSpeed.h"

namespace delvora {

std::unique_ptr<WorkplaceEffect> WorkplaceEffectFactory::CreateCapacityIncrease(
    Workplace* workplace) {
    // The 100 is only the base cost; the price asked grows with level and depth, so the first
    // shaft at level 10 pays 1000.
    return std::make_unique<WorkplaceEffectCapacity>(workplace, "x2 capacity", 100.0f,
                                                     kEffectSeconds, kCooldownSeconds, 2.0f);
}

std::unique_ptr<WorkplaceEffect> WorkplaceEffectFactory::CreateUpgradeCostReduction70(
    Workplace* workplace) {
    // The costs become 70 % of normal: the factor is 0.7, not 0.3.
    return std::make_unique<WorkplaceEffectUpgradeCostMultiplier>(
        workplace, "Reduce upgrade cost by 70%", 500.0f, kEffectSeconds, kCooldownSeconds, 0.7f);
}

std::unique_ptr<WorkplaceEffect> WorkplaceEffectFactory::CreateWorkerSpeedIncrease(
    Workplace* workplace) {
    return std::make_unique<WorkplaceEffectWalkSpeed>(workplace, "x2 worker speed", 250.0f,
                                                      kEffectSeconds, kCooldownSeconds, 2.0f);
}

std::unique_ptr<WorkplaceEffect> WorkplaceEffectFactory::CreateElevatorSpeedIncrease(
    Workplace* workplace) {
    // No factor is passed, since this effect has its multiplier built in.
    return std::make_unique<WorkplaceEffectElevatorSpeed>(workplace, "Speed", 250.0f,
                                                          kEffectSeconds, kCooldownSeconds);
}

}  // namespace delvora
