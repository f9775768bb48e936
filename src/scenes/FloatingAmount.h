#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace delvora::scenes {

// Dressing for a delivered amount: each time its object is shown it rises a little and fades
// out, then hides itself, so showing it again replays the pop. Touches no game state.
class FloatingAmount : public engine::Component {
public:
    // Set by the scene.
    std::vector<engine::TextRenderer*> labels;
    std::vector<engine::SpriteRenderer*> sprites;
    float riseUnits = 0.45f;
    float seconds = 1.6f;
    float holdFraction = 0.55f;  // fully opaque for this share of the time, then fading

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply(float alpha);

    engine::Vec3 basePosition{};
    float elapsed = 0;
    std::vector<float> labelAlpha;
    std::vector<float> outlineAlpha;
    std::vector<float> spriteAlpha;
};

}  // namespace delvora::scenes
