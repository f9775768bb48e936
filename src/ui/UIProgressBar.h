#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace delvora {

// A bar that fills from its left end. The fill sprite is authored at full length on a child
// object whose local position puts its left end on the bar's origin (x offset = half its
// length); scaling it and its offset by the same fraction keeps that end in place.
class UIProgressBar : public engine::Component {
public:
    // Set by the scene.
    engine::SpriteRenderer* sprProgressEmpty = nullptr;
    engine::SpriteRenderer* sprProgressFull = nullptr;

    // Records the fill sprite's full-bar position.
    void Awake() override;
    // Every bar starts empty.
    void Start() override;

    // 0 = empty, 1 = full; not clamped.
    void SetProgress(float f);
    // Draws or hides both sprites; the fill is kept.
    void ToggleProgress(bool b);

private:
    engine::Vec3 startupPosOffset{};
};

}  // namespace delvora
