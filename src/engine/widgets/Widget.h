#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class ScreenPainter;
}

namespace engine::widgets {

struct UiNode;

// A screen-space widget component: it paints into its object's rectangle and may catch touches.
class Widget : public Component {
public:
    static constexpr OwnRole<Widget> kRole{ComponentRole::Widget};
    Widget() { AddRole(kRole.role); }

    // Set by the scene.
    // Catches touches inside its rectangle (and so blocks them from what lies below).
    bool raycastTarget = true;

    // Paints into the node's rectangle; the painter carries the node's alpha and tint.
    virtual void Paint(ScreenPainter& painter, const UiNode& node) {
        (void)painter;
        (void)node;
    }
    // Painted after every other widget of the canvas (an open drop-down list).
    virtual void PaintOverlay(ScreenPainter& painter, const UiNode& node) {
        (void)painter;
        (void)node;
    }
};

}  // namespace engine::widgets
