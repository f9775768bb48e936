/*
 * Runs a bought effect through its phases from one stored start instant. GetState compares the
 * clock with the phase lengths and moves the state on, while the countdown text and the progress
 * only read the state it left behind, so GetState has to be called before them. Changes raise a
 * flag that HasStateChanged hands out once, so a second reader would miss them.
 */
#include "boosts/WorkplaceEffect.h"

#include <string>
#include <utility>

#include "core/Util.h"
#include "engine/Log.h"
#include "mine/Shaft.h"
#include "mine/Workplace.h"

namespace delvora {

WorkplaceEffect::WorkplaceEffect(Workplace* workplace, std::string desc, float baseCost,
                                 std::int64_t effectTimeSeconds, std::int64_t cooldownTimeSeconds)
    : workplace(workplace),
      desc(std::move(desc)),
      effectTime(Util::ConvertSecondsToUnit(effectTimeSeconds)),
      cooldownTime(Util::ConvertSecondsToUnit(cooldownTimeSeconds)),
      baseCost(baseCost) {}

// Checks neither the state nor the price: a call during Active or Cooldown starts the effect time
// over.
void WorkplaceEffect::Activate() {
    effectState = State::Active;
    startTime = Util::GetTicksNow();
    hasStateChanged = true;
}

std::int64_t WorkplaceEffect::ElapsedTicks() const {
    return Util::SubtractTicks(Util::GetTicksNow(), startTime);
}

WorkplaceEffect::State WorkplaceEffect::GetState() {
    // 1. A Ready effect leaves Ready only through Activate or SetSavegame.
    if (effectState == State::Ready) {
        return State::Ready;
    }
    // With 1800 s of effect and 3600 s of cooldown, 1799 s is still Active, 1800 s is Cooldown and
    // 5400 s is Ready. After a long absence Active goes straight to Ready and flags a single
    // change.
    const std::int64_t elapsed = ElapsedTicks();
    // 2. Past both phases.
    if (elapsed >= Util::AddTicks(effectTime, cooldownTime)) {
        effectState = State::Ready;
        hasStateChanged = true;
        return State::Ready;
    }
    // 3. Still in the effect time; a clock that went backwards lands here too.
    if (elapsed < effectTime) {
        // Returns the stored state rather than Active, so a Cooldown remains a Cooldown when the
        // clock is set back.
        return effectState;
    }
    // 4. Inside the cooldown window.
    if (effectState != State::Cooldown) {
        effectState = State::Cooldown;
        hasStateChanged = true;
    }
    return State::Cooldown;
}

bool WorkplaceEffect::HasStateChanged() {
    const bool changed = hasStateChanged;
    hasStateChanged = false;
    return changed;
}

std::string WorkplaceEffect::GetTimeAsString() const {
    const std::int64_t elapsed = ElapsedTicks();
    // Both phases count from the activation, so the cooldown ends at the sum: 2000 s into 1800 +
    // 3600 leaves 3400 s.
    const std::int64_t phaseEnd =
        effectState == State::Cooldown ? Util::AddTicks(effectTime, cooldownTime) : effectTime;
    return Util::FormatTimeStr(Util::SubtractTicks(phaseEnd, elapsed), true);
}

float WorkplaceEffect::GetProgress() const {
    const std::int64_t elapsed = ElapsedTicks();
    if (effectState == State::Cooldown) {
        // The effect time is taken off first: 2700 s into 1800 + 3600 gives 900 / 3600 = 0.25.
        return static_cast<float>(Util::SubtractTicks(elapsed, effectTime)) /
               static_cast<float>(cooldownTime);
    }
    return static_cast<float>(elapsed) / static_cast<float>(effectTime);
}

const LargeNumber& WorkplaceEffect::GetCost() {
    // The price scales with depth like everything else in a shaft: a factor n + 1 and 10^n.
    const auto* shaft = dynamic_cast<const Shaft*>(workplace);
    // Workplaces other than shafts use n = 0, which leaves base cost times level. For shaft number
    // 2 at level 5, a base cost of 100 gives 100 * 3 * 5 = 1500 with exponent 2. The level is read
    // through the workplace, so an effect built without one must not be asked for its price.
    const int n = shaft != nullptr ? shaft->GetShaftNum() : 0;
    const float value =
        baseCost * static_cast<float>(n + 1) * static_cast<float>(workplace->GetUpgradeLevel());
    lnCost.Set(static_cast<double>(value), n);
    return lnCost;
}

std::string WorkplaceEffect::GetEffectTimeAsString() const {
    return Util::FormatTimeStr(effectTime, false);
}

std::string WorkplaceEffect::GetEffectCooldownAsString() const {
    return Util::FormatTimeStr(cooldownTime, false);
}

SavegameWorkplaceEffect WorkplaceEffect::GetSavegame() const {
    SavegameWorkplaceEffect record;
    record.startTime = startTime;
    record.state = static_cast<std::int32_t>(effectState);
    return record;
}

void WorkplaceEffect::SetSavegame(const SavegameWorkplaceEffect& savegame) {
    startTime = savegame.startTime;
    if (savegame.state < static_cast<std::int32_t>(State::Active) ||
        savegame.state > static_cast<std::int32_t>(State::Ready)) {
        // A damaged record: keep its start and let the clock say which phase it is in.
        engine::Log::Error("Effect record with unknown state " + std::to_string(savegame.state) +
                           ", taken as started at its start time");
        // From Active, GetState can still reach the phase that fits the start time; Ready would
        // stay Ready whatever the clock says.
        effectState = State::Active;
        return;
    }
    effectState = static_cast<State>(savegame.state);
}

}  // namespace delvora
