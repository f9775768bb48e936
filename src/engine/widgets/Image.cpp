/*
 * Draws a plain rectangle, a nine-slice or a simple sprite; the first case that fits returns, so
 * preserveAspect affects simple sprites alone.
 */
#include "engine/widgets/Image.h"

#include <algorithm>

#include "engine/render/ScreenPainter.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/widgets/UiLayout.h"

namespace engine::widgets {

void Image::Paint(ScreenPainter& painter, const UiNode& node) {
    PixelRect rect = node.ScreenRect();
    if (color.a <= 0 || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    if (sprite.empty()) {
        painter.FillRect(rect, color, cornerRadius * node.scale.x);
        return;
    }
    if (type == ImageType::Sliced) {
        painter.DrawSlicedSprite(sprite, rect, color, sliceBorder, sliceScale * node.scale.x);
        return;
    }
    if (preserveAspect) {
        Vec2 natural = painter.sprites().NaturalPixels(sprite);
        if (natural.x > 0 && natural.y > 0) {
            // A 200x100 picture in a 300x300 rectangle scales by 1.5 to 300x150, centred with 75
            // above and below. Without a positive natural size it is stretched instead.
            float fit = std::min(rect.w / natural.x, rect.h / natural.y);
            float w = natural.x * fit;
            float h = natural.y * fit;
            rect = {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
        }
    }
    painter.DrawSprite(sprite, rect, color);
}

}  // namespace engine::widgets
