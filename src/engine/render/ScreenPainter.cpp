/*
 * Draws rectangles, circles, sprites and text in screen pixels by turning each request into fills
 * and texture copies on the render backend. Shapes and sliced sprites share one nine-piece
 * routine, which takes a colour that is already modulated; pictures come from the sprite library
 * and the text rasterizer. The modulation is the one piece of state that changes between draws, so
 * it must be set before the draws it should affect.
 */
#include "engine/render/ScreenPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteLibrary.h"

namespace engine {

ScreenPainter::ScreenPainter(RenderBackend& backend, SpriteLibrary& sprites, TextRasterizer& text)
    : backend_(backend), sprites_(sprites), text_(text) {}

// Channels are multiplied without clamping, so alpha 0.5 under a modulation of 0.5 gives 0.25. It
// must be applied once per draw: FillFramedRect and FillCircle pass their colours on raw because
// FillRect modulates them.
Color ScreenPainter::Modulate(Color c) const {
    return {c.r * modulation_.r, c.g * modulation_.g, c.b * modulation_.b, c.a * modulation_.a};
}

int ScreenPainter::width() const {
    return backend_.width();
}

int ScreenPainter::height() const {
    return backend_.height();
}

void ScreenPainter::DrawNinePieces(SDL_Texture* texture, const PixelRect& rect, float srcW,
                                   float srcH, const SpriteBorder& src, const SpriteBorder& dst,
                                   Color color, bool solidMiddle) {
    // Column and row edges on whole pixels; borders shrink when the rectangle is too small.
    float scaleX = std::min(1.0f, rect.w / std::max(0.001f, dst.left + dst.right));
    float scaleY = std::min(1.0f, rect.h / std::max(0.001f, dst.top + dst.bottom));
    // Neighbouring pieces share one rounded edge, so they leave neither gap nor overlap. With a
    // width of 10 and borders of 8 and 8, the scale is 0.625, each border gets 5 pixels and the
    // middle column is empty.
    float xs[4] = {std::round(rect.x), std::round(rect.x + dst.left * scaleX),
                   std::round(rect.x + rect.w - dst.right * scaleX), std::round(rect.x + rect.w)};
    float ys[4] = {std::round(rect.y), std::round(rect.y + dst.top * scaleY),
                   std::round(rect.y + rect.h - dst.bottom * scaleY), std::round(rect.y + rect.h)};
    // Cuts in texture pixels. They keep the full source borders even when the drawn ones have
    // shrunk, so corners are squeezed, not cropped.
    float us[4] = {0, src.left, srcW - src.right, srcW};
    float vs[4] = {0, src.top, srcH - src.bottom, srcH};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            PixelRect target{xs[column], ys[row], xs[column + 1] - xs[column],
                             ys[row + 1] - ys[row]};
            if (target.w <= 0 || target.h <= 0) {
                continue;
            }
            if (row == 1 && column == 1 && solidMiddle) {
                backend_.FillRect(target, color);
                continue;
            }
            PixelRect source{us[column], vs[row], us[column + 1] - us[column],
                             vs[row + 1] - vs[row]};
            // A picture whose borders meet (the rounded-corner disc) has no middle band of its
            // own: stretch the centre pixel line across the gap instead.
            if (source.w <= 0) {
                // With a disc of radius 32 both cuts fall at 32, so the source becomes the
                // one-pixel band from 31.5 to 32.5.
                source.x -= 0.5f;
                source.w = 1;
            }
            if (source.h <= 0) {
                source.y -= 0.5f;
                source.h = 1;
            }
            backend_.DrawTexture(texture, &source, target, 0, false, false, color);
        }
    }
}

void ScreenPainter::FillRect(const PixelRect& rect, Color color, float radius) {
    Color c = Modulate(color);
    if (c.a <= 0 || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    // Corners can take at most half the shorter side: a 100 by 20 rectangle asked for radius 30
    // gets 10 and has fully round ends.
    radius = std::min({radius, rect.w * 0.5f, rect.h * 0.5f});
    SDL_Texture* disc = sprites_.Disc();
    if (radius < 0.75f || disc == nullptr) {
        // The size is the difference of the rounded edges, not a rounded size: x 10.4 with width
        // 5.2 covers 10 to 16, and a neighbour starting at 15.6 also starts at 16.
        PixelRect snapped{std::round(rect.x), std::round(rect.y),
                          std::round(rect.x + rect.w) - std::round(rect.x),
                          std::round(rect.y + rect.h) - std::round(rect.y)};
        backend_.FillRect(snapped, c);
        return;
    }
    // The disc picture is 2r on a side, so borders of r meet at its centre and each corner piece
    // is a quarter of the disc.
    auto r = static_cast<float>(sprites_.discRadius());
    SpriteBorder src{r, r, r, r};
    SpriteBorder dst{radius, radius, radius, radius};
    DrawNinePieces(disc, rect, 2 * r, 2 * r, src, dst, c, true);
}

void ScreenPainter::FillFramedRect(const PixelRect& rect, Color fill, Color border,
                                   float borderWidth, float radius) {
    if (borderWidth <= 0 || border.a <= 0) {
        FillRect(rect, fill, radius);
        return;
    }
    // The border is a full rectangle with the fill laid over it, so this order matters. Taking the
    // border width off the radius keeps both curves concentric: radius 8 with border 2 gives 6
    // inside. When the border uses up the whole rectangle, the inner size is not positive and
    // FillRect draws nothing more.
    FillRect(rect, border, radius);
    PixelRect inner{rect.x + borderWidth, rect.y + borderWidth, rect.w - 2 * borderWidth,
                    rect.h - 2 * borderWidth};
    FillRect(inner, fill, std::max(0.0f, radius - borderWidth));
}

void ScreenPainter::FillCircle(Vec2 center, float radius, Color color) {
    // The radius is exactly half the side, so FillRect's limit leaves it whole and the four
    // corners form the circle.
    FillRect({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, color, radius);
}

bool ScreenPainter::DrawSprite(std::string_view name, const PixelRect& rect, Color color) {
    Vec2 natural = sprites_.NaturalPixels(name);
    if (natural.x <= 0 || natural.y <= 0) {
        return false;
    }
    // The larger of the two stretch ratios decides, so the more enlarged axis sets the density.
    int density = SpriteLibrary::DensityFor(std::max(rect.w / natural.x, rect.h / natural.y));
    float left = std::round(rect.x);
    float top = std::round(rect.y);
    PixelRect snapped{left, top, std::round(rect.x + rect.w) - left,
                      std::round(rect.y + rect.h) - top};
    const SpriteLibrary::Picture* picture = sprites_.GetForSize(
        name, density, static_cast<int>(snapped.w), static_cast<int>(snapped.h));
    // A picture that cannot be had is skipped but still reports true; false means only that the
    // sprite has no natural size.
    if (picture != nullptr) {
        backend_.DrawTexture(picture->texture, nullptr, snapped, 0, false, false, Modulate(color));
    }
    return true;
}

bool ScreenPainter::DrawSlicedSprite(std::string_view name, const PixelRect& rect, Color color,
                                     const SpriteBorder& border, float borderScale) {
    Vec2 natural = sprites_.NaturalPixels(name);
    if (natural.x <= 0 || natural.y <= 0) {
        return false;
    }
    // The density follows the border scale, not the rectangle, since the corners keep their size
    // however far the middle stretches.
    int density = SpriteLibrary::DensityFor(borderScale);
    const SpriteLibrary::Picture* picture = sprites_.Get(name, density);
    if (picture == nullptr) {
        return true;
    }
    // Source borders use the density of the picture received. A border of 6 at density 2 and
    // borderScale 1.5 takes 12 texture pixels and covers 9 on screen.
    auto d = static_cast<float>(picture->density);
    SpriteBorder src{border.left * d, border.top * d, border.right * d, border.bottom * d};
    SpriteBorder dst{border.left * borderScale, border.top * borderScale,
                     border.right * borderScale, border.bottom * borderScale};
    DrawNinePieces(picture->texture, rect, static_cast<float>(picture->width),
                   static_cast<float>(picture->height), src, dst, Modulate(color), false);
    return true;
}

void ScreenPainter::DrawText(TextTexture& text, const PixelRect& area, float alignX, float alignY,
                             float scale, Color tint) {
    float w = static_cast<float>(text.width) * scale;
    float h = static_cast<float>(text.height) * scale;
    // Aligned by its lines; the room for marks hangs over.
    const float above = static_cast<float>(text.roomAbove) * scale;
    // With height 40, 5 above and 5 below, centred in an area 50 high, the lines take 30, so y is
    // 10 - 5 = 5 and they sit from 10 to 40.
    const float below = static_cast<float>(text.roomBelow) * scale;
    float x = area.x + (area.w - w) * alignX;
    float y = area.y + (area.h - (h - above - below)) * alignY - above;
    // Whole pixels at full size keep the glyphs as sharp as they were rasterised.
    if (std::abs(scale - 1.0f) < 0.001f) {
        x = std::round(x);
        y = std::round(y);
    }
    text.Draw(backend_, {x, y, w, h}, Modulate(tint));
}

}  // namespace engine

namespace engine {

void ScreenPainter::DrawLabel(std::unique_ptr<TextTexture>& cache, const TextRequest& request,
                              const PixelRect& area, float alignX, float alignY, float scale) {
    // Checked before Prepare, so an invisible label costs no text work and its cache stays as it
    // was.
    if (request.color.a <= 0 || modulation_.a <= 0) {
        return;
    }
    if (TextTexture* picture = text_.Prepare(cache, request, backend_)) {
        // Only the request's alpha goes into the tint; DrawText adds the modulation, so it must
        // not be applied here too.
        DrawText(*picture, area, alignX, alignY, scale, Color{1, 1, 1, request.color.a});
    }
}

}  // namespace engine
