/*
 * Turns a label's text and style into a TextRequest, picks the pixel size and hands the request to
 * the painter with a cached picture. Paint records the size, box and scales it used, and
 * LastDrawnRect later rebuilds the same kind of request from them to work out where the text
 * landed. MeasureWidth stands apart from that state and measures at a scale of one.
 */
#include "engine/widgets/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/BidiText.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/TextRasterizer.h"
#include "engine/widgets/UiLayout.h"

namespace engine::widgets {

namespace {
constexpr float kSmallestShrink = 0.5f;
constexpr float kShrinkStep = 0.92f;
}  // namespace

Text::Text() {
    raycastTarget = false;
}

Text::~Text() = default;

void Text::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    // The direction is worked out only when the text changes, so richText has to be set before the
    // text. Rich text is not marked right-to-left.
    rightToLeft_ = !richText && BidiText::HasRightToLeft(text_);
}

float Text::MeasureWidth(std::string_view line) const {
    Renderer* renderer = Renderer::Current();
    if (renderer == nullptr || line.empty()) {
        return 0;
    }
    TextRequest request;
    request.text = std::string(line);
    request.rich = richText;
    request.bold = bold;
    request.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize)));
    return renderer->text().Measure(request).x;
}

// Combines the box, scales and pixel size of the last completed Paint with the present text and
// style, so a change made since then shows in the result.
PixelRect Text::LastDrawnRect() const {
    Renderer* renderer = Renderer::Current();
    if (renderer == nullptr || lastPixelSize_ <= 0 || text_.empty()) {
        return {};
    }
    TextRequest request;
    request.text = text_;
    request.rich = richText;
    request.bold = bold;
    request.align = DrawnAlignment();
    request.pixelSize = lastPixelSize_;
    // lastBox_ includes the object's scale; dividing it out gives back the wrap width of Paint. A
    // box 300 wide at object scale 1.5 wraps at 200.
    request.wrapWidth = wrap ? std::max(1, static_cast<int>(lastBox_.w / lastObjectScale_)) : 0;
    request.outlinePixels =
        outlineWidth > 0
            ? std::max(1, static_cast<int>(std::lround(outlineWidth * lastCanvasScale_)))
            : 0;
    const Vec2 size = renderer->text().Measure(request) * lastObjectScale_;
    const TextAlign align = DrawnAlignment();
    const float alignX = align == TextAlign::Left ? 0 : align == TextAlign::Right ? 1 : 0.5f;
    const float alignY = verticalAlignment == VerticalAlign::Top      ? 0
                         : verticalAlignment == VerticalAlign::Bottom ? 1
                                                                      : 0.5f;
    // The space left over is shared out by the alignment: text 120 wide centred in a box of 200
    // starts 40 in.
    return {lastBox_.x + (lastBox_.w - size.x) * alignX,
            lastBox_.y + (lastBox_.h - size.y) * alignY, size.x, size.y};
}

void Text::Paint(ScreenPainter& painter, const UiNode& node) {
    if (text_.empty() || color.a <= 0 || fontSize <= 0) {
        return;
    }
    // Rasterised at the canvas scale; a menu's opening scale only stretches the picture.
    const float canvasScale = node.canvasScale;
    // This box leaves out the object's own scale, so wrapping and shrinking stay the same while
    // that scale is animated.
    const Vec2 box{node.size.x * canvasScale, node.size.y * canvasScale};
    TextRequest request;
    request.text = text_;
    request.rich = richText;
    request.bold = bold;
    const TextAlign drawnAlignment = DrawnAlignment();
    request.align = drawnAlignment;
    request.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * canvasScale)));
    request.wrapWidth = wrap ? std::max(1, static_cast<int>(box.x)) : 0;
    request.outlinePixels =
        outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * canvasScale)))
                         : 0;
    request.color = color;
    request.outlineColor = outlineColor;
    if (shrinkToFit) {
        const int smallest = std::max(1, static_cast<int>(request.pixelSize * kSmallestShrink));
        Vec2 measured = painter.text().Measure(request);
        // Half a pixel of overflow is tolerated. Truncation takes at least one pixel off each
        // round, so the loop ends: 40 goes 36, 33, 30, 27, 24, 22, 20. At the smallest size the
        // text may still overflow.
        while ((measured.x > box.x + 0.5f || measured.y > box.y + 0.5f) &&
               request.pixelSize > smallest) {
            request.pixelSize =
                std::max(smallest, static_cast<int>(request.pixelSize * kShrinkStep));
            measured = painter.text().Measure(request);
        }
    }
    float alignX = drawnAlignment == TextAlign::Left    ? 0
                   : drawnAlignment == TextAlign::Right ? 1
                                                        : 0.5f;
    float alignY = verticalAlignment == VerticalAlign::Top      ? 0
                   : verticalAlignment == VerticalAlign::Bottom ? 1
                                                                : 0.5f;
    // What remains of the node's scale once the canvas scale is divided out; the x axis stands for
    // both.
    float objectScale = canvasScale > 0 ? node.scale.x / canvasScale : 1;
    painter.DrawLabel(cache_, request, node.ScreenRect(), alignX, alignY, objectScale);
    // Stored after the shrink loop, so LastDrawnRect measures at the size really drawn.
    lastPixelSize_ = request.pixelSize;
    lastBox_ = node.ScreenRect();
    lastCanvasScale_ = canvasScale;
    lastObjectScale_ = objectScale;
}

}  // namespace engine::widgets
