#pragma once

#include "engine/Component.h"

namespace delvora {

// Dressing that drifts slowly to the left and comes back in from the right.
class Move : public engine::Component {
public:
    static constexpr float kUnitsPerSecond = 0.25f;
    static constexpr float kLeftEdgeX = -8;  // past the widest view's left edge
    static constexpr float kRightEdgeX = 8;

    void Update() override;
};

}  // namespace delvora
