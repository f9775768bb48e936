/*
 * Draws one sprite component by reducing its size, pivot, transform, animation and flips to a
 * centre, a rotation and a positive world size, then issuing quads for the draw mode. Simple
 * sprites are one quad, sliced ones up to nine, and tiled ones a grid. Each mode first works out
 * how many screen pixels a 1x pixel covers and asks the sprite library for a matching density.
 * Upright simple and tiled sprites go further and ask for a picture of the exact pixel size, while
 * rotated ones use the density picture.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/WorldPainter.h"

namespace engine {

namespace {
// Applies to the tiles of the whole sprite, not only those on screen: 64 x 64 is just allowed.
constexpr int kMaxTiles = 4096;

// Counter-clockwise with y upwards: (1, 0) turned by 90 degrees is (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vec2 SpriteRenderer::GetNaturalSize() const {
    Renderer* renderer = Renderer::Current();
    // Without a current renderer there is no library to ask, so the size is zero, as for a missing
    // sprite.
    if (renderer == nullptr || sprite.empty()) {
        return {};
    }
    return renderer->sprites().NaturalPixels(sprite) * (1.0f / kPixelsPerUnit);
}

Vec2 SpriteRenderer::GetDrawnSize() const {
    // One non-zero side is enough for the set size to apply as it stands. With (2, 0) the natural
    // height is not filled in, and Draw shows nothing.
    return size.x != 0 || size.y != 0 ? size : GetNaturalSize();
}

void SpriteRenderer::Draw(WorldPainter& painter) {
    if (sprite.empty() || color.a <= 0) {
        return;
    }
    Vec2 naturalPixels = painter.sprites().NaturalPixels(sprite);
    // A natural size of zero marks a missing sprite. Leaving here also protects the divisions by
    // it further down.
    if (naturalPixels.x <= 0 || naturalPixels.y <= 0) {
        return;
    }
    Vec2 drawn = size.x != 0 || size.y != 0 ? size : naturalPixels * (1.0f / kPixelsPerUnit);
    const GameObject& object = *gameObject();
    Vec3 lossy = object.GetLossyScale();
    // The sign is kept for now because it decides the mirroring; the size below uses absolute
    // values.
    float sx = lossy.x * animationScale.x;
    float sy = lossy.y * animationScale.y;
    if (sx == 0 || sy == 0 || drawn.x <= 0 || drawn.y <= 0) {
        return;
    }
    // The centre of the picture relative to the pivot, turned and moved by the animation, in
    // the object's local units.
    Vec2 fromPivot{(0.5f - pivot.x) * drawn.x * animationScale.x,
                   (0.5f - pivot.y) * drawn.y * animationScale.y};
    // With pivot (0, 0) and a drawn size of 2 x 1 the centre lies at (1, 0.5) before the turn.
    // Only the animation's scale is in it; the object's own scale enters the size separately
    // below.
    Vec2 local = Rotate(fromPivot, animationRotationDegrees) + animationOffset;
    QuadFrame frame{object.TransformPoint(Vec3(local)).xy(),
                    object.GetRotationDegrees() + animationRotationDegrees};
    Vec2 world{drawn.x * std::abs(lossy.x) * std::abs(animationScale.x),
               drawn.y * std::abs(lossy.y) * std::abs(animationScale.y)};
    // Flip and negative scale cancel out: a flipped sprite on an axis with negative scale is drawn
    // unmirrored.
    bool mirrorX = flipX != (sx < 0);
    bool mirrorY = flipY != (sy < 0);
    float ppu = painter.pixelsPerUnit();

    if (drawMode == SpriteDrawMode::Simple) {
        // Checked before any picture is requested, so a simple sprite that stays off screen does
        // not load a texture.
        if (!painter.MayBeVisible(frame.center, world)) {
            return;
        }
        // The axis stretched more decides, so neither is short of detail: 2 units at 100 pixels
        // each over 80 natural pixels is 2.5, which loads 3x.
        float scale = std::max(world.x * ppu / naturalPixels.x, world.y * ppu / naturalPixels.y);
        int density = SpriteLibrary::DensityFor(scale);
        if (frame.rotationDegrees == 0) {
            // Upright: whole pixels, and a picture made for this size when one is kept.
            int w = std::max(1, static_cast<int>(std::lround(world.x * ppu)));
            // At least one pixel each way, so a very thin sprite does not vanish and the size is
            // valid for GetForSize.
            int h = std::max(1, static_cast<int>(std::lround(world.y * ppu)));
            // No tint is passed, so the picture comes back untinted and the colour is applied in
            // the draw. The size is given as w x h because the picture itself may be smaller.
            if (const auto* picture = painter.sprites().GetForSize(sprite, density, w, h)) {
                painter.DrawAtPixelSize(picture->texture, frame.center, w, h, color, mirrorX,
                                        mirrorY);
            }
            return;
        }
        if (const auto* picture = painter.sprites().Get(sprite, density)) {
            painter.DrawQuad(picture->texture, nullptr, frame, {}, world, mirrorX, mirrorY, color);
        }
        return;
    }

    if (drawMode == SpriteDrawMode::Sliced) {
        // World units per 1x pixel of border. The horizontal scale is used for all four borders,
        // so corners keep their proportions when the object is stretched in height only.
        float unitScale = sliceScale * std::abs(sx) / kPixelsPerUnit;
        float borderPixelScale = unitScale * ppu;
        // Density follows the scale of the borders, not of the whole sprite: a large panel with
        // unscaled corners needs no sharper picture.
        const SpriteLibrary::Picture* picture =
            painter.sprites().Get(sprite, SpriteLibrary::DensityFor(borderPixelScale));
        if (picture == nullptr) {
            return;
        }
        auto d = static_cast<float>(picture->density);
        auto tw = static_cast<float>(picture->width);
        auto th = static_cast<float>(picture->height);
        // Columns left to right and rows top to bottom, in world units and in texture pixels.
        float left = std::min(sliceBorder.left * unitScale, world.x * 0.5f);
        // Each border takes at most half the size, so opposite ones meet instead of crossing. A
        // box 10 wide with borders of 8 gets 5 and 5, and the middle column is empty.
        float right = std::min(sliceBorder.right * unitScale, world.x * 0.5f);
        float top = std::min(sliceBorder.top * unitScale, world.y * 0.5f);
        float bottom = std::min(sliceBorder.bottom * unitScale, world.y * 0.5f);
        float xs[4] = {-world.x * 0.5f, -world.x * 0.5f + left, world.x * 0.5f - right,
                       world.x * 0.5f};
        // World y falls from top to bottom while texture rows rise, so both arrays run from the
        // top edge down and share their index.
        float ys[4] = {world.y * 0.5f, world.y * 0.5f - top, -world.y * 0.5f + bottom,
                       -world.y * 0.5f};
        // Borders are given in 1x pixels: 12 at density 2 is 24 texture pixels.
        float us[4] = {0, sliceBorder.left * d, tw - sliceBorder.right * d, tw};
        float vs[4] = {0, sliceBorder.top * d, th - sliceBorder.bottom * d, th};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                Vec2 pieceSize{xs[column + 1] - xs[column], ys[row] - ys[row + 1]};
                PixelRect source{us[column], vs[row], us[column + 1] - us[column],
                                 vs[row + 1] - vs[row]};
                // Drops middle pieces squeezed to nothing, and pieces of borders set to zero.
                if (pieceSize.x <= 0 || pieceSize.y <= 0 || source.w <= 0 || source.h <= 0) {
                    continue;
                }
                Vec2 offset{(xs[column] + xs[column + 1]) * 0.5f, (ys[row] + ys[row + 1]) * 0.5f};
                // Mirroring the whole takes both steps: pieces change sides here, and each is
                // mirrored in itself by the draw.
                offset = {mirrorX ? -offset.x : offset.x, mirrorY ? -offset.y : offset.y};
                painter.DrawQuad(picture->texture, &source, frame, offset, pieceSize, mirrorX,
                                 mirrorY, color);
            }
        }
        return;
    }

    // Tiled: whole tiles from the bottom-left corner, the last row and column cut.
    Vec2 tile =
        tileSize.x > 0 && tileSize.y > 0 ? tileSize : naturalPixels * (1.0f / kPixelsPerUnit);
    // The animation's scale is left out, so it changes how many tiles fit and not how large they
    // are.
    tile = {tile.x * std::abs(lossy.x), tile.y * std::abs(lossy.y)};
    if (tile.x <= 0 || tile.y <= 0) {
        return;
    }
    // The small allowance keeps rounding noise from adding an empty tile: 3.00001 gives 3 columns,
    // 3.2 gives 4.
    int columns = static_cast<int>(std::ceil(world.x / tile.x - 1e-4f));
    int rows = static_cast<int>(std::ceil(world.y / tile.y - 1e-4f));
    // Above the limit the sprite is not drawn at all, rather than in part.
    if (columns <= 0 || rows <= 0 || static_cast<long>(columns) * rows > kMaxTiles) {
        return;
    }
    const int density = SpriteLibrary::DensityFor(tile.x * ppu / naturalPixels.x);
    if (frame.rotationDegrees == 0) {
        DrawUprightTiles(painter, frame.center, world, tile, density, mirrorX, mirrorY);
        return;
    }
    const SpriteLibrary::Picture* picture = painter.sprites().Get(sprite, density);
    if (picture == nullptr) {
        return;
    }
    auto tw = static_cast<float>(picture->width);
    auto th = static_cast<float>(picture->height);
    for (int row = 0; row < rows; ++row) {
        float y0 = -world.y * 0.5f + static_cast<float>(row) * tile.y;
        float h = std::min(tile.y, world.y * 0.5f - y0);
        for (int column = 0; column < columns; ++column) {
            float x0 = -world.x * 0.5f + static_cast<float>(column) * tile.x;
            float w = std::min(tile.x, world.x * 0.5f - x0);
            // Texture rows count from the top, so a row cut to a quarter of its height starts at
            // three quarters of the picture and shows the tile's bottom.
            PixelRect source{0, th * (1 - h / tile.y), tw * (w / tile.x), th * (h / tile.y)};
            painter.DrawQuad(picture->texture, &source, frame, {x0 + w * 0.5f, y0 + h * 0.5f},
                             {w, h}, mirrorX, mirrorY, color);
        }
    }
}

void SpriteRenderer::DrawUprightTiles(WorldPainter& painter, Vec2 center, Vec2 world, Vec2 tile,
                                      int density, bool mirrorX, bool mirrorY) {
    // Every tile the same whole number of pixels, laid from the rounded bottom-left corner, so
    // that all of them are 1:1 copies of one picture made at that size and neighbours meet
    // exactly wherever the sprite stands between pixels.
    const float ppu = painter.pixelsPerUnit();
    // Screen y grows downwards, so top is the smaller value from here on. Each edge is rounded by
    // itself, so two sprites that share an edge round it to the same pixel.
    const Vec2 screen = painter.ToScreen(center);
    const float left = std::round(screen.x - world.x * ppu * 0.5f);
    const float right = std::round(screen.x + world.x * ppu * 0.5f);
    const float top = std::round(screen.y - world.y * ppu * 0.5f);
    const float bottom = std::round(screen.y + world.y * ppu * 0.5f);
    // A sprite exactly one tile across (a column) fills its rounded box, as a stretched one
    // would, rather than the rounded tile size a pixel wider or narrower.
    auto oneTile = [](float size, float tileSize) {
        return std::abs(size - tileSize) <= tileSize * 1e-4f;
    };
    // A tile 10.4 pixels wide starting at 3.3 has its box rounded to 3 and 14, so a single tile
    // becomes 11 wide instead of 10. The minimum of one pixel keeps the divisions below valid.
    const float tileW =
        std::max(1.0f, oneTile(world.x, tile.x) ? right - left : std::round(tile.x * ppu));
    const float tileH =
        std::max(1.0f, oneTile(world.y, tile.y) ? bottom - top : std::round(tile.y * ppu));
    const Vec2 shown = painter.screenSize();
    // Only the tiles on screen, and no picture at all when none is.
    const float visibleLeft = std::max(left, 0.0f);
    const float visibleRight = std::min(right, shown.x);
    const float visibleTop = std::max(top, 0.0f);
    const float visibleBottom = std::min(bottom, shown.y);
    if (visibleLeft >= visibleRight || visibleTop >= visibleBottom) {
        return;
    }
    // With left at -70 and tiles of 32, 70 / 32 gives column 2, so two columns off screen are
    // skipped.
    const auto firstColumn = static_cast<int>((visibleLeft - left) / tileW);
    // The right edge is exclusive, hence the 1: a box of 64 with tiles of 32 ends at column 1.
    // Counting from the pixel box also fills what rounding leaves over: five tiles of 10.4 span 52
    // pixels, so a sixth piece 2 wide follows five of 10.
    const auto lastColumn = static_cast<int>((visibleRight - left - 1) / tileW);
    // Rows are numbered upwards from the bottom edge, as the tiles are laid.
    const auto firstRow = static_cast<int>((bottom - visibleBottom) / tileH);
    const auto lastRow = static_cast<int>((bottom - visibleTop - 1) / tileH);
    const int w = static_cast<int>(tileW);
    const int h = static_cast<int>(tileH);
    // The colour is passed so that a software renderer can keep one tinted copy for all the tiles.
    const SpriteLibrary::Picture* picture =
        painter.sprites().GetForSize(sprite, density, w, h, color);
    if (picture == nullptr) {
        return;
    }
    // The picture is the tile's size on the software path; elsewhere it may be another size.
    const float toPictureX = static_cast<float>(picture->width) / tileW;
    // Converts screen pixels of a tile into pixels of the picture; for a picture one pixel high
    // and a tile of 32 it is 1/32.
    const float toPictureY = static_cast<float>(picture->height) / tileH;
    const auto pictureH = static_cast<float>(picture->height);
    // A picture with the tint already multiplied in is drawn white, or the colour would be applied
    // twice.
    const Color tint = picture->tinted ? Color::White() : color;
    RenderBackend& backend = painter.backend();
    for (int row = firstRow; row <= lastRow; ++row) {
        const float y1 = bottom - static_cast<float>(row) * tileH;
        // The top row is stopped at the box's edge, so only there can the piece be lower than a
        // tile.
        const float y0 = std::max(y1 - tileH, top);
        // A cut top row keeps the tile's bottom, a cut last column its left.
        const float cutH = y1 - y0;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const float x0 = left + static_cast<float>(column) * tileW;
            const float cutW = std::min(tileW, right - x0);
            // At least a pixel of a picture that is one pixel across (the same all along).
            const float sourceW = std::max(1.0f, cutW * toPictureX);
            const float sourceH = std::max(1.0f, cutH * toPictureY);
            // For a tile of 32 cut to 8 and a picture 64 high, the source starts at 48 and is 16
            // high. The upper limit matters for a picture one pixel high, where a start of 0.75
            // would run past its end and is pulled back to 0.
            const PixelRect source{0, std::min((tileH - cutH) * toPictureY, pictureH - sourceH),
                                   sourceW, sourceH};
            backend.DrawTexture(picture->texture, &source, {x0, y0, cutW, cutH}, 0, mirrorX,
                                mirrorY, tint);
        }
    }
}

}  // namespace engine
