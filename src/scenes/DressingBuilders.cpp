#include "scenes/DressingBuilders.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "startup/Debug_FPS.h"

namespace delvora::scenes {

namespace {
// Reference pixels (1080 x 1920).
constexpr engine::Vec2 kMarginPx{28, 28};
constexpr engine::Vec2 kSizePx{320, 60};
constexpr float kFontPx = 36;
}  // namespace

Debug_FPS* MakeFrameRateLabel(engine::Scene& scene, engine::GameObject* canvas, bool shown) {
    using engine::widgets::Anchor;
    // The counter keeps running on its own object while the label is hidden.
    engine::GameObject* holder = scene.CreateObject("FrameRate", canvas);
    holder->AddComponent<engine::widgets::RectTransform>()->Place(Anchor::BottomLeft, kMarginPx,
                                                                  kSizePx);
    auto* counter = holder->AddComponent<Debug_FPS>();
    counter->startShown = shown;

    engine::GameObject* label = scene.CreateObject("Label", holder);
    auto* text = label->AddComponent<engine::widgets::Text>();
    text->fontSize = kFontPx;
    text->bold = true;
    text->color = engine::Color::White();
    text->outlineColor = engine::Color::Hex(0x3b2a1a);
    text->outlineWidth = 3;
    text->alignment = engine::TextAlign::Left;
    text->raycastTarget = false;  // never in the way of a tap
    counter->txt = text;
    return counter;
}

}  // namespace delvora::scenes
