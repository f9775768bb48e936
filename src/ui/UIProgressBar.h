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
//
// Aligned to a cache line, which holds what SetProgress reads: workers set it every frame.
class alignas(64) UIProgressBar : public engine::Component {
public:
    // Set by the scene.
    engine::SpriteRenderer* sprProgressEmpty = nullptr;
    engine::SpriteRenderer* sprProgressFull = nullptr;

    // Records the fill sprite's full-bar position.
    void Awake() override;
    // Every bar starts empty.
    void Start() override;

    // 0 = empty, 1 = full; not clamped. Inline: every digging worker sets it every frame.
    void SetProgress(float f) {
        if (sprProgressFull == nullptr) {
            return;
        }
        engine::GameObject* fill = sprProgressFull == fillRenderer_ ? fill_ : RememberFill();
        fill->localScale = {f, 1, 1};
        fill->localPosition = startupPosOffset * f;
    }
    // Draws or hides both sprites; the fill is kept.
    void ToggleProgress(bool b);

private:
    // The fill sprite's object, kept so that a frame's update needs no look at the sprite itself.
    engine::GameObject* RememberFill();

    engine::Vec3 startupPosOffset{};
    engine::SpriteRenderer* fillRenderer_ = nullptr;  // sprProgressFull when fill_ was taken
    engine::GameObject* fill_ = nullptr;
};

}  // namespace delvora
