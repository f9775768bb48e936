#pragma once

#include <string>
#include "engine/Event.h"

#include "engine/Math.h"
#include "engine/widgets/Selectable.h"

namespace engine::widgets {

// An on/off switch drawn at the left of its rectangle (a label goes in a child). A click flips
// it.
class Toggle : public Selectable {
public:
    // Set by the scene.
    Color onColor = Color::Hex(0x41c86a);
    Color offColor = Color::Hex(0x9a8a7a);
    Color knobColor = Color::White();
    // Optional art for the switch instead of the plain shapes, fitted to the height.
    std::string onSprite;
    std::string offSprite;

    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void Paint(ScreenPainter& painter, const UiNode& node) override;
    void OnClick() override;

private:
    bool isOn_ = false;
};

}  // namespace engine::widgets
