#pragma once

#include "engine/Component.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace delvora {
class ShaftManager;
}

namespace delvora::scenes {

// Dressing: the elevator column reaches from the surface down to the foot of the deepest shown
// shaft, one tile per shaft, so its landing ledges meet the tunnel floors; its tap area
// follows.
class ElevatorColumnLook : public engine::Component {
public:
    static constexpr float kTileHeightUnits = 3;

    // Set by the scene.
    ShaftManager* shafts = nullptr;
    engine::SpriteRenderer* column = nullptr;  // tiled, hanging from its top edge
    engine::BoxCollider2D* tapArea = nullptr;  // may be absent; covers the column

    void Update() override;
};

}  // namespace delvora::scenes
