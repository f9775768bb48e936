/*
 * Draws a horizontal bar as a track, a fill and an optional handle, and turns pointer positions
 * into values. Pointer input runs through SetFromPointer to SetValue, which limits the value and
 * raises the event; Paint reads it back through normalizedValue. The stored value is limited only
 * when it is set, so normalizedValue limits the share again in case the public range has changed
 * since.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ScreenPainter.h"
#include "engine/widgets/UiLayout.h"

namespace engine::widgets {

Slider::Slider() = default;

float Slider::Clamp(float v) const {
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    // std::clamp passes NaN through, and NaN differs even from itself, so SetValue would raise the
    // event on each call. Infinities of either sign also end at the low end.
    if (!std::isfinite(v)) {
        v = low;
    }
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float clamped = Clamp(v);
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
}

float Slider::normalizedValue() const {
    // A reversed range works too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    float span = maxValue - minValue;
    if (span == 0) {
        return 0;
    }
    return std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void Slider::Paint(ScreenPainter& painter, const UiNode& node) {
    PixelRect rect = node.ScreenRect();
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    const float borderScale = sliceScale * node.scale.y;
    float radius = std::min(cornerRadius * node.scale.y, rect.h * 0.5f);
    if (backgroundSprite.empty() ||
        !painter.DrawSlicedSprite(backgroundSprite, rect, backgroundColor, spriteBorder,
                                  borderScale)) {
        painter.FillRect(rect, backgroundColor, radius);
    }
    float fill = rect.w * normalizedValue();
    if (fill > 0.5f) {
        PixelRect filled{rect.x, rect.y, fill, rect.h};
        if (fillSprite.empty() ||
            !painter.DrawSlicedSprite(fillSprite, filled, fillColor, spriteBorder, borderScale)) {
            painter.FillRect(filled, fillColor, radius);
        }
    }
    if (showHandle) {
        float handleRadius = rect.h * 0.75f;
        Vec2 center{rect.x + fill, rect.y + rect.h * 0.5f};
        PixelRect handle{center.x - handleRadius, center.y - handleRadius, 2 * handleRadius,
                         2 * handleRadius};
        if (handleSprite.empty() || !painter.DrawSprite(handleSprite, handle, handleColor)) {
            painter.FillCircle(center, handleRadius, Color::Hex(0x3b2a1a, 0.5f));
            // The smaller circle leaves a rim two reference pixels wide.
            painter.FillCircle(center, handleRadius - 2 * node.scale.y, handleColor);
        }
    }
}

void Slider::SetFromPointer(const UiNode& node, Vec2 pointer) {
    if (node.size.x <= 0) {
        return;
    }
    // With width 400, local x 100 and range 0 to 10, t is 0.25 and the value 2.5.
    float t = std::clamp(node.ToLocal(pointer).x / node.size.x, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const UiNode& node, Vec2 pointer) {
    SetFromPointer(node, pointer);
}

void Slider::OnPointerDrag(const UiNode& node, Vec2 pointer) {
    SetFromPointer(node, pointer);
}

}  // namespace engine::widgets
