/*
 * Translates presets and margins into anchors, pivot, offset and size delta. Anchors are fractions
 * of the parent with y pointing down, and GetSize adds the size delta to the span between them.
 */
#include "engine/widgets/RectTransform.h"

namespace engine::widgets {

namespace {
// The anchor point of a preset as fractions, (0,0) = top-left.
Vec2 AnchorPoint(Anchor anchor) {
    switch (anchor) {
        case Anchor::TopLeft:
            return {0, 0};
        case Anchor::Top:
            return {0.5f, 0};
        case Anchor::TopRight:
            return {1, 0};
        case Anchor::Left:
            return {0, 0.5f};
        case Anchor::Center:
            return {0.5f, 0.5f};
        case Anchor::Right:
            return {1, 0.5f};
        case Anchor::BottomLeft:
            return {0, 1};
        case Anchor::Bottom:
            return {0.5f, 1};
        case Anchor::BottomRight:
            return {1, 1};
    }
    return {0.5f, 0.5f};
}
}  // namespace

// BottomRight with offset (20, 30) gives position (-20, -30), with the pivot on the same corner.
void RectPlacement::Place(Anchor anchor, Vec2 offset, Vec2 size) {
    Vec2 point = AnchorPoint(anchor);
    anchorMin = point;
    anchorMax = point;
    pivot = point;
    // Margins point inwards from right and bottom edges.
    anchoredPosition = {point.x == 1 ? -offset.x : offset.x, point.y == 1 ? -offset.y : offset.y};
    sizeDelta = size;
}

// Margins 100 and 50 in a parent 1000 wide give a width of 850 and a centre shifted by 25, so it
// spans 100 to 950.
void RectPlacement::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(top + bottom)};
    anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
}

void RectPlacement::StretchWidth(Anchor vertical, float left, float right, float offsetY,
                                 float height) {
    float y = AnchorPoint(vertical).y;
    anchorMin = {0, y};
    anchorMax = {1, y};
    pivot = {0.5f, y};
    sizeDelta = {-(left + right), height};
    anchoredPosition = {(left - right) * 0.5f, y == 1 ? -offsetY : offsetY};
}

void RectPlacement::SpanWidth(float fromShare, float toShare, Anchor vertical, float left,
                              float right, float offsetY, float height) {
    StretchWidth(vertical, left, right, offsetY, height);
    // Must follow StretchWidth, which sets the horizontal anchors to 0 and 1.
    anchorMin.x = fromShare;
    anchorMax.x = toShare;
}

// The first call copies the placement as it stands, so set the regular one beforehand. Later calls
// keep the copy and change just the width limit.
RectPlacement& RectTransform::Compact(float belowWidth) {
    if (!compact_.has_value()) {
        compact_ = static_cast<const RectPlacement&>(*this);
    }
    compactBelowWidth_ = belowWidth;
    return *compact_;
}

Vec2 RectPlacement::GetSize(Vec2 parentSize) const {
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

}  // namespace engine::widgets
