#pragma once

#include "core/LargeNumber.h"
#include "engine/Component.h"
#include "engine/Task.h"

namespace delvora::scenes {

// Credits a fixed amount to the purse once, a frame after the scene started (after the save file
// was restored). Only created when a player asks for it, to try the game by hand.
class DebugPurse : public engine::Component {
public:
    static constexpr const char* kEnvironmentVariable = "DELVORA_DEBUG_MONEY";

    // Set by the scene.
    LargeNumber amount;

    void Start() override;

    // The amount asked for in the environment; false (and a log line for bad text) when none.
    static bool ReadRequestedAmount(LargeNumber& amount);

private:
    engine::Task CreditNextFrame();
};

}  // namespace delvora::scenes
