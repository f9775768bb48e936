/*
 * Turns the scenes' canvases and their object trees into one flat list of nodes with screen
 * position, scale, tint and touch state. BuildUiLayout picks and sorts the outermost canvases,
 * then LayoutBuilder walks each tree, placing a child by its anchors, its fit room and its
 * parent's row or column. A node is appended before its children, so a parent's index is lower
 * than theirs and its inherited state is complete when they read it. The nodes hold plain pointers
 * to the objects and do not keep them alive.
 */
#include "engine/widgets/UiLayout.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/VerticalLayout.h"

namespace engine::widgets {

// All four edges count as inside, so a point on the shared edge of two touching rectangles is in
// both.
bool UiNode::Contains(Vec2 screen) const {
    PixelRect r = ScreenRect();
    return screen.x >= r.x && screen.x <= r.x + r.w && screen.y >= r.y && screen.y <= r.y + r.h;
}

// The inverse of ToScreen. An axis scaled to zero has no inverse and gives 0 instead of dividing
// by zero.
Vec2 UiNode::ToLocal(Vec2 screen) const {
    return {scale.x != 0 ? (screen.x - origin.x) / scale.x : 0,
            scale.y != 0 ? (screen.y - origin.y) / scale.y : 0};
}

namespace {

// A child's rectangle in its parent's space before the object's own offset and scale.
struct Placement {
    // Given for the unshrunk size: AddNode applies fit about the pivot afterwards.
    Vec2 topLeft;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    float fit = 1;  // the shrink that makes the widget's fit room match its parent
};

Placement PlaceByAnchors(const RectPlacement* rect, Vec2 parentSize) {
    if (rect == nullptr) {
        return {{0, 0}, parentSize, {0.5f, 0.5f}};
    }
    Vec2 size = rect->GetSize(parentSize);
    // Between spread anchors the reference point lies at the pivot's fraction of the span. With a
    // parent 1000 wide, anchors 0.2 and 0.6 and pivot 0.5 it is 1000 * (0.2 + 0.4 * 0.5) = 400;
    // with equal anchors the pivot drops out.
    Vec2 anchor{parentSize.x *
                    (rect->anchorMin.x + (rect->anchorMax.x - rect->anchorMin.x) * rect->pivot.x),
                parentSize.y *
                    (rect->anchorMin.y + (rect->anchorMax.y - rect->anchorMin.y) * rect->pivot.y)};
    Vec2 pivotPoint = anchor + rect->anchoredPosition;
    return {{pivotPoint.x - rect->pivot.x * size.x, pivotPoint.y - rect->pivot.y * size.y},
            size,
            rect->pivot};
}

// A widget whose fit room does not fit its parent less the margins is laid out in a parent
// enlarged by the shrink that makes it fit, and that space is shrunk onto the inner area.
Placement PlaceInRoom(const RectPlacement* rect, Vec2 parentSize) {
    if (rect == nullptr) {
        return PlaceByAnchors(rect, parentSize);
    }
    const Vec2 inner{parentSize.x - rect->fitMarginMin.x - rect->fitMarginMax.x,
                     parentSize.y - rect->fitMarginMin.y - rect->fitMarginMax.y};
    // The tighter axis decides for both, so the widget keeps its proportions. Room 1200 by 600 in
    // an inner area of 960 by 660 gives 0.8 and 1.1, so fit is 0.8.
    float fit = 1;
    if (rect->fitRoom.x > 0) {
        fit = std::min(fit, inner.x / rect->fitRoom.x);
    }
    if (rect->fitRoom.y > 0) {
        fit = std::min(fit, inner.y / rect->fitRoom.y);
    }
    if (fit >= 1) {
        // Where it fits, it keeps its own place unless that runs into a margin.
        const Placement own = PlaceByAnchors(rect, parentSize);
        // Without a fit room on either axis the margins have no effect.
        if (rect->fitRoom.x <= 0 && rect->fitRoom.y <= 0) {
            return own;
        }
        const Vec2 end{own.topLeft.x + own.size.x, own.topLeft.y + own.size.y};
        if (own.topLeft.x >= rect->fitMarginMin.x && own.topLeft.y >= rect->fitMarginMin.y &&
            end.x <= parentSize.x - rect->fitMarginMax.x &&
            end.y <= parentSize.y - rect->fitMarginMax.y) {
            return own;
        }
        // The room fits but the widget crosses a margin, so it is laid out again inside the inner
        // area at full size; a larger fit would enlarge it.
        fit = 1;
    }
    // Margins that use up the parent make fit zero or negative; the floor keeps the divisions
    // below finite.
    fit = std::max(fit, 1e-3f);
    Placement placement =
        PlaceByAnchors(rect, {std::max(inner.x, 0.0f) / fit, std::max(inner.y, 0.0f) / fit});
    // Maps the pivot from the enlarged space back to the parent: with a left margin of 20 and fit
    // 0.8, a pivot at 600 lands at 20 + 480 = 500.
    const Vec2 pivot{
        rect->fitMarginMin.x + (placement.topLeft.x + placement.pivot.x * placement.size.x) * fit,
        rect->fitMarginMin.y + (placement.topLeft.y + placement.pivot.y * placement.size.y) * fit};
    // Uses the full size on purpose, since AddNode multiplies by fit; shrinking here as well would
    // apply it twice.
    placement.topLeft = {pivot.x - placement.pivot.x * placement.size.x,
                         pivot.y - placement.pivot.y * placement.size.y};
    placement.fit = fit;
    return placement;
}

class LayoutBuilder {
public:
    explicit LayoutBuilder(std::vector<UiNode>& nodes) : nodes_(nodes) {}

    void AddCanvas(GameObject& object, const Canvas& canvas) {
        UiNode node;
        node.object = &object;
        node.canvasScale = canvas.ScaleFactor();
        node.scale = {node.canvasScale, node.canvasScale};
        node.size = canvas.ReferenceSize();
        // No own scale is passed, so a pressed button on the canvas object tints it without
        // shrinking it.
        ApplyGroupAndButton(object, node);
        nodes_.push_back(node);
        AddChildren(object, nodes_.size() - 1);
    }

private:
    void AddChildren(GameObject& object, std::size_t parentIndex) {
        const VerticalLayout* column = object.GetComponent<VerticalLayout>();
        // A column takes precedence when an object has both layouts.
        const HorizontalLayout* row =
            column == nullptr ? object.GetComponent<HorizontalLayout>() : nullptr;
        float cursor = column != nullptr ? column->paddingTop
                       : row != nullptr  ? row->paddingLeft
                                         : 0;
        for (GameObject* child : object.children()) {
            // Skipped children take no room in a row or column, not even the spacing.
            if (!child->activeSelf() || child->IsDestroyed()) {
                continue;
            }
            // Fetched again for each child because AddNode appends to nodes_, which may move its
            // elements. Do not use this reference after the AddNode call.
            const UiNode& parent = nodes_[parentIndex];
            const auto* transform = child->GetComponent<RectTransform>();
            const RectPlacement* rect =
                transform != nullptr ? &transform->For(parent.size) : nullptr;
            Placement placement = PlaceInRoom(rect, parent.size);
            if (column != nullptr) {
                float height = rect != nullptr ? rect->sizeDelta.y : 0;
                if (column->controlChildWidth) {
                    placement.topLeft.x = column->paddingLeft;
                    placement.size.x = parent.size.x - column->paddingLeft - column->paddingRight;
                }
                // The cursor replaces the anchored y position. With top padding 10, spacing 5 and
                // heights of 40, the children start at 10, 55 and 100. The cursor moves by the
                // unscaled height, so a scaled child does not shift the ones after it.
                placement.topLeft.y = cursor;
                placement.size.y = height;
                cursor += height + column->spacing;
            } else if (row != nullptr) {
                float width = rect != nullptr ? rect->sizeDelta.x : 0;
                if (row->controlChildHeight) {
                    placement.topLeft.y = row->paddingTop;
                    placement.size.y = parent.size.y - row->paddingTop - row->paddingBottom;
                }
                placement.topLeft.x = cursor;
                placement.size.x = width;
                cursor += width + row->spacing;
            }
            AddNode(*child, parentIndex, placement);
        }
    }

    void AddNode(GameObject& object, std::size_t parentIndex, const Placement& placement) {
        // Valid only until the push_back below, so everything needed from the parent is read
        // before that.
        const UiNode& parent = nodes_[parentIndex];
        UiNode node;
        node.object = &object;
        node.parent = static_cast<int>(parentIndex);
        node.size = placement.size;
        node.canvasScale = parent.canvasScale;
        node.alpha = parent.alpha;
        node.interactable = parent.interactable;
        node.blocksTouches = parent.blocksTouches;
        node.tint = parent.tint;
        // The absolute value means a negative object scale does not mirror the widget or give it a
        // negative size.
        Vec2 ownScale{std::abs(object.localScale.x) * placement.fit,
                      std::abs(object.localScale.y) * placement.fit};
        // Has to run before the position is worked out, because a pressed button changes ownScale.
        ApplyGroupAndButton(object, node, &ownScale);
        // The pivot in the parent's space, moved by the object's offset (y down).
        Vec2 pivotInParent{
            placement.topLeft.x + placement.pivot.x * placement.size.x + object.localPosition.x,
            placement.topLeft.y + placement.pivot.y * placement.size.y + object.localPosition.y};
        // Scaling about the pivot moves the corner: with left edge 100, width 200, pivot 0.5 and
        // scale 0.9, the pivot is at 200 and the corner at 200 - 90 = 110.
        Vec2 topLeftInParent{pivotInParent.x - ownScale.x * placement.pivot.x * placement.size.x,
                             pivotInParent.y - ownScale.y * placement.pivot.y * placement.size.y};
        node.origin = parent.ToScreen(topLeftInParent);
        node.scale = {parent.scale.x * ownScale.x, parent.scale.y * ownScale.y};
        nodes_.push_back(node);
        AddChildren(object, nodes_.size() - 1);
    }

    // Changes the node in place, and since children copy these fields, groups and buttons affect
    // the whole subtree. Components are taken in list order, so a button sees the interactable
    // state from the groups above it and those listed before it.
    static void ApplyGroupAndButton(GameObject& object, UiNode& node, Vec2* ownScale = nullptr) {
        for (const auto& component : object.components()) {
            if (!component->enabled()) {
                continue;
            }
            if (auto* group = ComponentCast<PanelGroup>(component.get())) {
                // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 gives 0.25.
                node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
                node.interactable = node.interactable && group->interactable;
                node.blocksTouches = node.blocksTouches && group->blocksTouches;
            } else if (auto* button = ComponentCast<Button>(component.get())) {
                if (!button->interactable || !node.interactable) {
                    node.tint.a *= button->disabledAlpha;
                } else if (button->IsPressed()) {
                    node.tint = {node.tint.r * button->pressedTint.r,
                                 node.tint.g * button->pressedTint.g,
                                 node.tint.b * button->pressedTint.b, node.tint.a};
                    // Children multiply their scale by this node's, so the button's content
                    // shrinks with it.
                    if (ownScale != nullptr) {
                        *ownScale = *ownScale * button->pressedScale;
                    }
                }
            }
        }
    }

    std::vector<UiNode>& nodes_;
};

// Keeps a nested canvas from being a root of its own; its object is already reached as a child in
// the outer canvas's tree, and would otherwise be listed twice.
bool HasCanvasAbove(const GameObject& object) {
    for (GameObject* p = object.parent(); p != nullptr; p = p->parent()) {
        if (p->GetComponent<Canvas>() != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<UiNode> BuildUiLayout(Application& app) {
    std::vector<std::pair<GameObject*, Canvas*>> canvases;
    app.scenes().ForEachScene([&canvases](Scene& scene) {
        for (const ComponentList::Entry& entry : scene.canvases().entries()) {
            // Removed entries are passed over before their object and component pointers are used.
            if (ComponentList::IsRemoved(entry)) {
                continue;
            }
            GameObject* object = entry.object;
            auto* canvas = static_cast<Canvas*>(entry.component);
            // An object's first canvas stands for the object, enabled or not.
            if (!object->IsDestroyed() && object->activeInHierarchy() && canvas->enabled() &&
                object->GetComponent<Canvas>() == canvas && !HasCanvasAbove(*object)) {
                canvases.emplace_back(object, canvas);
            }
        }
    });
    // The sort must be stable so that canvases of equal order stay in the order they were
    // gathered.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        return a.second->sortingOrder < b.second->sortingOrder;
    });
    std::vector<UiNode> nodes;
    // The builder keeps a reference to nodes and appends straight into it.
    LayoutBuilder builder(nodes);
    for (auto& [object, canvas] : canvases) {
        builder.AddCanvas(*object, *canvas);
    }
    return nodes;
}

}  // namespace engine::widgets
