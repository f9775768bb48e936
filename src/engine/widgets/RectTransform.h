#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::widgets {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where a widget sits inside its parent's rectangle, in reference pixels with y down from the
// parent's top-left corner.
//
// On an axis where anchorMin equals anchorMax the widget has the size sizeDelta and its pivot sits
// anchoredPosition away from the anchor point; where they differ, the widget stretches with the
// parent (size = parent span between the anchors + sizeDelta).
struct RectPlacement {
    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle, (0,0) = top-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};  // fraction of this rectangle, (0,0) = top-left
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    // The room the widget is laid out for (0 on an axis: none). When the parent less the margins
    // (left and top in fitMarginMin, right and bottom in fitMarginMax) is smaller on an axis, the
    // widget is laid out as in a parent that much larger and shrunk as a whole onto that inner
    // area, keeping its place relative to the anchors.
    Vec2 fitRoom{};
    Vec2 fitMarginMin{};
    Vec2 fitMarginMax{};

    // Anchored to a corner, an edge's middle or the centre, with the pivot at the same point, so
    // offset is the margin from that point (x to the right, y down) and size is fixed.
    void Place(Anchor anchor, Vec2 offset, Vec2 size);
    // Fills the parent less the margins.
    void Stretch(float left, float top, float right, float bottom);
    // Spans the parent's width less the side margins; vertically placed as Place does with
    // anchor Top, Center or Bottom.
    void StretchWidth(Anchor vertical, float left, float right, float offsetY, float height);
    // Spans the parent's width between two fractions of it (0 = left edge), less the margins;
    // vertically as StretchWidth.
    void SpanWidth(float fromShare, float toShare, Anchor vertical, float left, float right,
                   float offsetY, float height);

    // Size in reference pixels inside a parent of the given size.
    Vec2 GetSize(Vec2 parentSize) const;
};

// A widget object's placement. An object without a RectTransform fills its parent. The
// object's localPosition adds a further offset (reference pixels, y down) and its localScale
// scales the widget about its pivot.
//
// A layout can reflow rather than shrink when its parent is narrow: below compactBelowWidth
// (the parent's width in reference pixels) the compact placement is used instead.
class RectTransform : public Component, public RectPlacement {
public:
    static constexpr OwnRole<RectTransform> kRole{ComponentRole::RectTransform};
    RectTransform() { AddRole(kRole.role); }

    // The placement for a parent narrower than belowWidth, starting as a copy of this one.
    RectPlacement& Compact(float belowWidth);
    // The placement that applies inside a parent of the given size.
    const RectPlacement& For(Vec2 parentSize) const {
        return compact_.has_value() && parentSize.x < compactBelowWidth_ ? *compact_ : *this;
    }

private:
    std::optional<RectPlacement> compact_;
    float compactBelowWidth_ = 0;
};

}  // namespace engine::widgets
