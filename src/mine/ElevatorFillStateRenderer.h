#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace delvora {

class LargeNumber;

// One step of the cabin's load picture: its sprites show from the fill fraction `value` on.
struct ElevatorFillState {
    std::vector<engine::SpriteRenderer*> sprites;
    float value = 0;  // fill fraction, 0..1
};

// Shows how full the cabin is. The states are cumulative heaps, so several show at once; the
// first shows as soon as anything is loaded, whatever its threshold.
class ElevatorFillStateRenderer : public engine::Component {
public:
    // Set by the scene.
    std::vector<ElevatorFillState> fillStates;

    // Created empty: every sprite hidden.
    void Awake() override;
    void Refresh(const LargeNumber& current, const LargeNumber& max);
};

}  // namespace delvora
