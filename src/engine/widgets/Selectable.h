#pragma once

#include "engine/Math.h"
#include "engine/widgets/Widget.h"

namespace engine::widgets {

// A control that the widget event system presses and clicks. Presses go to the topmost control
// under the pointer; a control that is not interactable (or under a PanelGroup that is not)
// ignores them but still blocks what lies below.
class Selectable : public Widget {
public:
    static constexpr OwnRole<Selectable> kRole{ComponentRole::Selectable};
    Selectable() { AddRole(kRole.role); }

    // Set by the scene.
    bool interactable = true;

    // Pressed now (the pointer went down on it and is still held).
    bool IsPressed() const { return pressed_; }

    // Called by the event system, pointer in screen pixels. pointerInside: the pointer is over
    // the control's rectangle.
    virtual void OnPointerDown(const UiNode& node, Vec2 pointer) {
        (void)node;
        (void)pointer;
    }
    virtual void OnPointerDrag(const UiNode& node, Vec2 pointer) {
        (void)node;
        (void)pointer;
    }
    // A release over the control it was pressed on.
    virtual void OnClick() {}

    void SetPressed(bool pressed) { pressed_ = pressed; }

private:
    bool pressed_ = false;
};

}  // namespace engine::widgets
