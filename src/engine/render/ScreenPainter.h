#pragma once

#include <memory>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

class SpriteLibrary;

// Screen-space drawing in pixels (y down) for widgets and overlays. Every colour is multiplied
// by the painter's modulation (a widget's group alpha and button look).
class ScreenPainter {
public:
    ScreenPainter(RenderBackend& backend, SpriteLibrary& sprites, TextRasterizer& text);

    void SetModulation(Color modulation) { modulation_ = modulation; }
    Color modulation() const { return modulation_; }
    Color Modulate(Color color) const;

    int width() const;
    int height() const;

    // A rectangle, with anti-aliased rounded corners when radius > 0.
    void FillRect(const PixelRect& rect, Color color, float radius = 0);
    // A rounded rectangle with a border of the given width drawn inside its edge.
    void FillFramedRect(const PixelRect& rect, Color fill, Color border, float borderWidth,
                        float radius);
    void FillCircle(Vec2 center, float radius, Color color);
    // A sprite stretched over the rectangle, at the density its size needs. False when the
    // sprite has no picture.
    bool DrawSprite(std::string_view name, const PixelRect& rect, Color color);
    // Nine-slice: border in 1x sprite pixels, borderScale screen pixels per 1x pixel.
    bool DrawSlicedSprite(std::string_view name, const PixelRect& rect, Color color,
                          const SpriteBorder& border, float borderScale);
    // A text picture at its pixel size, placed in the rectangle by the alignments (0 = left or
    // top, 0.5 = middle, 1 = right or bottom); drawn scaled by `scale`.
    void DrawText(TextTexture& text, const PixelRect& area, float alignX, float alignY, float scale,
                  Color tint);

    // A label through its cache: rebuilt only when the request changes. Drawn as DrawText does,
    // with the request's colour alpha applied.
    void DrawLabel(std::unique_ptr<TextTexture>& cache, const TextRequest& request,
                   const PixelRect& area, float alignX, float alignY, float scale);

    RenderBackend& backend() { return backend_; }
    SpriteLibrary& sprites() { return sprites_; }
    TextRasterizer& text() { return text_; }

private:
    // Nine pieces of a texture onto integer pixel edges so that they never overlap (an overlap
    // would show as a seam once alpha is below 1).
    void DrawNinePieces(SDL_Texture* texture, const PixelRect& rect, float srcW, float srcH,
                        const SpriteBorder& srcBorder, const SpriteBorder& dstBorder, Color color,
                        bool solidMiddle);

    RenderBackend& backend_;
    SpriteLibrary& sprites_;
    TextRasterizer& text_;
    Color modulation_ = Color::White();
};

}  // namespace engine
