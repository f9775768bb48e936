#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace delvora::scenes {

// Dresses a shaft for its depth when it is first shown: the tunnel and rock-face art of its
// tier, and the earth a little darker with every shaft, so the mine darkens smoothly downwards.
class ShaftDepthLook : public engine::Component {
public:
    static constexpr int kShaftsPerTier = 10;
    static constexpr int kTierCount = 5;

    // Set by the scene.
    engine::SpriteRenderer* tile = nullptr;
    engine::SpriteRenderer* rockFace = nullptr;

    void Awake() override;

    // Art tier of the slot at a depth (shaft number, or the slot below the last shaft).
    static int TierOf(int depth);
    // The tint that darkens the earth within a tier; the tiers' own art carries the big steps.
    static engine::Color EarthTint(int depth);
    static std::string TileSprite(int depth);
    static std::string RockFaceSprite(int depth);
    static std::string EarthSprite(int depth);
};

}  // namespace delvora::scenes
