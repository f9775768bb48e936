#pragma once

#include <cstdint>
#include <string>

#include "game/Savegame.h"

namespace delvora {

// A timed bonus owned by one workplace. This is the face a workplace drives every frame and
// saves; the effect kinds and their clock arithmetic build on it.
class WorkplaceEffect {
public:
    enum class State : std::int32_t { Active = 0, Cooldown = 1, Ready = 2 };

    virtual ~WorkplaceEffect() = default;

    // Advances the state from the clock and returns it.
    virtual State GetState() = 0;
    // Whether the state changed since the last call; clears the flag.
    virtual bool HasStateChanged() = 0;
    // Time left in the current phase, as shown on the workplace.
    virtual std::string GetTimeAsString() const = 0;
    // Sets, for this frame, the workplace multiplier the effect stands for.
    virtual void UpdateEffect() {}

    // The record with startTime and state; the workplace fills in the id.
    virtual SavegameWorkplaceEffect GetSavegame() const = 0;
    virtual void SetSavegame(const SavegameWorkplaceEffect& savegame) = 0;
};

}  // namespace delvora
