/*
 * Derives a shaft's art and tint from its depth. Awake reads the number from the Shaft on the same
 * object; the static helpers keep no state and all go through TierOf, so art and shade change tier
 * together.
 */
#include "scenes/ShaftDepthLook.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "mine/Shaft.h"

namespace delvora::scenes {

namespace {
// How much darker the last shaft of a tier is than its first.
constexpr float kDarkeningWithinTier = 0.12f;
}  // namespace

void ShaftDepthLook::Awake() {
    const auto* shaft = GetComponent<Shaft>();
    // Without a Shaft the depth is 0: first tier, untinted.
    const int depth = shaft != nullptr ? shaft->GetShaftNum() : 0;
    if (tile != nullptr) {
        tile->sprite = TileSprite(depth);
        tile->color = EarthTint(depth);
    }
    if (rockFace != nullptr) {
        rockFace->sprite = RockFaceSprite(depth);
    }
}

int ShaftDepthLook::TierOf(int depth) {
    return std::clamp(depth / kShaftsPerTier, 0, kTierCount - 1);
}

engine::Color ShaftDepthLook::EarthTint(int depth) {
    // Depth 13 is tier 1, step 3, so the shade is 1 - 0.12 * 3 / 9 = 0.96. Beyond the last tier
    // the step stays at 9, and depth 60 gets 0.88.
    const int withinTier =
        std::clamp(depth - TierOf(depth) * kShaftsPerTier, 0, kShaftsPerTier - 1);
    const float shade = 1.0f - kDarkeningWithinTier * static_cast<float>(withinTier) /
                                   static_cast<float>(kShaftsPerTier - 1);
    return {shade, shade, shade, 1};
}

std::string ShaftDepthLook::TileSprite(int depth) {
    return "shaft_bg_" + std::to_string(TierOf(depth));
}

std::string ShaftDepthLook::RockFaceSprite(int depth) {
    return "rock_face_" + std::to_string(TierOf(depth));
}

std::string ShaftDepthLook::EarthSprite(int depth) {
    return "earth_fill_" + std::to_string(TierOf(depth));
}

}  // namespace delvora::scenes
