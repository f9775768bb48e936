#pragma once

#include <string>
#include "engine/Event.h"

#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Selectable.h"

namespace engine::widgets {

// A horizontal bar filled from the left to the share of value in [minValue, maxValue]. While
// interactable, pressing or dragging on it sets the value under the pointer. Values beyond the
// range are kept to the range (a value above the maximum shows full).
class Slider : public Selectable {
public:
    Slider();

    // Set by the scene.
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Color backgroundColor = Color::Hex(0x3b2a1a, 0.35f);
    Color fillColor = Color::Hex(0x41c86a);
    Color handleColor = Color::White();
    bool showHandle = false;
    float cornerRadius = 12;  // reference pixels
    // Optional art instead of the plain shapes: nine-slice pictures for the track and the fill
    // (the fill is tinted by fillColor, so a coloured fill picture wants fillColor white) and a
    // picture for the handle.
    std::string backgroundSprite;
    std::string fillSprite;
    std::string handleSprite;
    SpriteBorder spriteBorder{12, 12, 12, 12};
    float sliceScale = 2;

    Event<float> onValueChanged;

    float value() const { return value_; }
    // Raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 across the range.
    float normalizedValue() const;

    void Paint(ScreenPainter& painter, const UiNode& node) override;
    void OnPointerDown(const UiNode& node, Vec2 pointer) override;
    void OnPointerDrag(const UiNode& node, Vec2 pointer) override;

private:
    float Clamp(float value) const;
    void SetFromPointer(const UiNode& node, Vec2 pointer);

    float value_ = 0;
};

}  // namespace engine::widgets
