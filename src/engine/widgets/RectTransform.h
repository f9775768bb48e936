#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::widgets {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where a widget object sits inside its parent's rectangle, in reference pixels with y down from
// the parent's top-left corner. An object without a RectTransform fills its parent.
//
// On an axis where anchorMin equals anchorMax the widget has the size sizeDelta and its pivot sits
// anchoredPosition away from the anchor point; where they differ, the widget stretches with the
// parent (size = parent span between the anchors + sizeDelta). The object's localPosition adds a
// further offset (reference pixels, y down) and its localScale scales the widget about its pivot.
class RectTransform : public Component {
public:
    static constexpr OwnRole<RectTransform> kRole{ComponentRole::RectTransform};
    RectTransform() { AddRole(kRole.role); }

    // Set by the scene.
    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle, (0,0) = top-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};  // fraction of this rectangle, (0,0) = top-left
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    // The least room the widget is laid out for. In a smaller parent it is laid out in this
    // room and shrunk as a whole to fit, about its anchor point; 0 on an axis asks for nothing.
    Vec2 fitRoom{};

    // Anchored to a corner, an edge's middle or the centre, with the pivot at the same point, so
    // offset is the margin from that point (x to the right, y down) and size is fixed.
    void Place(Anchor anchor, Vec2 offset, Vec2 size);
    // Fills the parent less the margins.
    void Stretch(float left, float top, float right, float bottom);
    // Spans the parent's width less the side margins; vertically placed as Place does with
    // anchor Top, Center or Bottom.
    void StretchWidth(Anchor vertical, float left, float right, float offsetY, float height);

    // Size in reference pixels inside a parent of the given size.
    Vec2 GetSize(Vec2 parentSize) const;
};

}  // namespace engine::widgets
