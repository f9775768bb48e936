/*
 * Draws a switch from art or from a track with a knob, and flips its state on a click. OnClick
 * goes through SetIsOn, which stores the state before raising the event, so a handler reads the
 * new value.
 */
#include "engine/widgets/Toggle.h"

#include <algorithm>

#include "engine/render/ScreenPainter.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/widgets/UiLayout.h"

namespace engine::widgets {

namespace {
constexpr float kSwitchAspect = 1.8f;
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    onValueChanged.Raise(isOn_);
}

void Toggle::OnClick() {
    SetIsOn(!isOn_);
}

void Toggle::Paint(ScreenPainter& painter, const UiNode& node) {
    PixelRect rect = node.ScreenRect();
    // The track keeps its aspect inside the rectangle: 90 by 60 gives a height of 50 and a width
    // of 90.
    float h = std::min(rect.h, rect.w / kSwitchAspect);
    float w = h * kSwitchAspect;
    if (h <= 0) {
        return;
    }
    PixelRect track{rect.x, rect.y + (rect.h - h) * 0.5f, w, h};
    const std::string& art = isOn_ ? onSprite : offSprite;
    if (!art.empty()) {
        Vec2 natural = painter.sprites().NaturalPixels(art);
        // Art without a usable size falls through to the plain shapes, which also avoids dividing
        // by zero.
        if (natural.x > 0 && natural.y > 0) {
            float artWidth = h * natural.x / natural.y;
            painter.DrawSprite(art, {track.x, track.y, artWidth, h}, Color::White());
            return;
        }
    }
    painter.FillRect(track, isOn_ ? onColor : offColor, h * 0.5f);
    float knob = h * 0.5f - std::max(2.0f, h * 0.1f);
    float cx = isOn_ ? track.x + w - h * 0.5f : track.x + h * 0.5f;
    painter.FillCircle({cx, track.y + h * 0.5f}, knob, knobColor);
}

}  // namespace engine::widgets
