#pragma once

#include <cstdint>
#include <string>

#include "core/LargeNumber.h"
#include "game/Savegame.h"

namespace delvora {

class Workplace;

// A timed bonus owned by one workplace: bought, it is Active for its effect time, then in
// Cooldown, then Ready to be bought again. The state moves on only when somebody asks for it
// (GetState), from the wall clock, so a game closed for hours catches up at the first question.
// The workplace drives the effect from its own frame update and keeps it for its whole life.
// What the workplace reads is virtual so that its own tests can script an effect.
class WorkplaceEffect {
public:
    enum class State : std::int32_t { Active = 0, Cooldown = 1, Ready = 2 };

    WorkplaceEffect(Workplace* workplace, std::string desc, float baseCost,
                    std::int64_t effectTimeSeconds, std::int64_t cooldownTimeSeconds);
    virtual ~WorkplaceEffect() = default;
    WorkplaceEffect(const WorkplaceEffect&) = delete;
    WorkplaceEffect& operator=(const WorkplaceEffect&) = delete;

    // Starts the effect time now.
    void Activate();
    // Advances the state from the clock and returns it.
    virtual State GetState();
    // Whether the state changed since the last call; clears the flag.
    virtual bool HasStateChanged();
    // Time left in the current phase as the state was last seen, with the countdown's extra
    // second so a running timer never reads "0s".
    virtual std::string GetTimeAsString() const;
    // Elapsed share of the current phase, as last seen; the menu shows 1 minus this.
    float GetProgress() const;
    // The price at the workplace's level of this moment. The number is the effect's own and is
    // overwritten by the next call: whoever keeps it copies it.
    const LargeNumber& GetCost();
    const std::string& GetDesc() const { return desc; }
    std::string GetEffectTimeAsString() const;
    std::string GetEffectCooldownAsString() const;
    Workplace* GetWorkplace() const { return workplace; }

    // The record with startTime and state; the workplace fills in the id.
    virtual SavegameWorkplaceEffect GetSavegame() const;
    // Takes the start and the state as saved; the next GetState catches up with the clock.
    virtual void SetSavegame(const SavegameWorkplaceEffect& savegame);

    // Sets, for this frame, the workplace multiplier the effect stands for. Called by the
    // workplace while the effect is Active, after the multipliers were reset to 1.
    virtual void UpdateEffect() {}

protected:
    // For doubles that script what the workplace reads (state, flag, label, record): no
    // workplace, no price, zero-length phases.
    WorkplaceEffect() : WorkplaceEffect(nullptr, "", 0, 0, 0) {}

    Workplace* workplace;

private:
    std::int64_t ElapsedTicks() const;

    std::string desc;            // shown verbatim, not a localisation key
    std::int64_t startTime = 0;  // ticks of the last activation
    std::int64_t effectTime;     // ticks
    std::int64_t cooldownTime;   // ticks
    LargeNumber lnCost;          // rewritten by every GetCost
    float baseCost;
    State effectState = State::Ready;
    bool hasStateChanged = false;
};

}  // namespace delvora
