/*
 * Lets an amount rise and fade out, then switches its own object off; enabling the object again
 * replays it from the start. Awake records the resting position and original opacities, and later
 * frames are computed from those, so repeated runs do not drift or grow fainter.
 */
#include "scenes/FloatingAmount.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace delvora::scenes {

// Labels and sprites must be filled in before this runs and keep their order, because the alpha
// lists are matched to them by index.
void FloatingAmount::Awake() {
    basePosition = transform()->localPosition;
    for (const engine::TextRenderer* label : labels) {
        labelAlpha.push_back(label->color.a);
        outlineAlpha.push_back(label->outlineColor.a);
    }
    for (const engine::SpriteRenderer* sprite : sprites) {
        spriteAlpha.push_back(sprite->color.a);
    }
}

void FloatingAmount::OnEnable() {
    elapsed = 0;
    transform()->localPosition = basePosition;
    Apply(1);
}

void FloatingAmount::Update() {
    elapsed += engine::Time::deltaTime();
    const float t = std::min(elapsed / seconds, 1.0f);
    // Eases out: quick at first, settling at the top.
    const float rise = 1 - (1 - t) * (1 - t);
    transform()->localPosition = basePosition + engine::Vec3{0, riseUnits * rise, 0};
    // With a holdFraction of 0.6, t = 0.8 gives half opacity.
    const float fade = t <= holdFraction ? 1 : 1 - (t - holdFraction) / (1 - holdFraction);
    Apply(fade);
    if (t >= 1) {
        gameObject()->SetActive(false);
    }
}

void FloatingAmount::Apply(float alpha) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->color = labels[i]->color.WithAlpha(labelAlpha[i] * alpha);
        labels[i]->outlineColor = labels[i]->outlineColor.WithAlpha(outlineAlpha[i] * alpha);
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        sprites[i]->color = sprites[i]->color.WithAlpha(spriteAlpha[i] * alpha);
    }
}

}  // namespace delvora::scenes
