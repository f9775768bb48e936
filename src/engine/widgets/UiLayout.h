#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class Application;
class GameObject;
}  // namespace engine

namespace engine::widgets {

// One active widget object as placed this frame.
struct UiNode {
    GameObject* object = nullptr;
    int parent = -1;        // index of the parent's node; -1 for a canvas
    Vec2 size;              // reference pixels
    Vec2 origin;            // screen pixel of the rectangle's top-left corner
    Vec2 scale{1, 1};       // screen pixels per reference pixel, object scales included
    float canvasScale = 1;  // screen pixels per reference pixel of the canvas alone
    float alpha = 1;        // product of the PanelGroups on and above the object
    bool interactable = true;
    bool blocksTouches = true;
    Color tint = Color::White();  // the look of buttons on and above it (pressed, dimmed)

    PixelRect ScreenRect() const {
        return {origin.x, origin.y, size.x * scale.x, size.y * scale.y};
    }
    bool Contains(Vec2 screen) const;
    Vec2 ToScreen(Vec2 local) const {
        return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
    }
    Vec2 ToLocal(Vec2 screen) const;
    // The colour a widget of this node paints with: tint and group alpha.
    Color Modulation() const { return {tint.r, tint.g, tint.b, tint.a * alpha}; }
};

// Every canvas's active widget objects in drawing order: canvases by sorting order then creation,
// each tree depth first with children in order (later on top).
std::vector<UiNode> BuildUiLayout(Application& app);

}  // namespace engine::widgets
