#pragma once

#include "engine/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class SpriteLibrary;
class TextRasterizer;
struct TextTexture;

// A drawing's place in the world: its centre, its rotation (counter-clockwise degrees) and
// the scale of its object on each axis. Offsets inside the frame are in world units before the
// rotation.
struct QuadFrame {
    Vec2 center;
    float rotationDegrees = 0;
};

// What a Drawable draws with: the camera's mapping of world units to screen pixels and the
// backend, sprites and text of the frame.
class WorldPainter {
public:
    WorldPainter(RenderBackend& backend, SpriteLibrary& sprites, TextRasterizer& text,
                 Vec2 cameraCenter, float pixelsPerUnit);

    Vec2 ToScreen(Vec2 world) const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 screenSize() const { return halfScreen_ * 2.0f; }
    // False when a shape of this world size around the centre is certainly off screen.
    bool MayBeVisible(Vec2 center, Vec2 size) const;

    // Draws (part of) a picture as a world rectangle: offset from the frame's centre and size in
    // world units, turned with the frame.
    void DrawQuad(SDL_Texture* texture, const PixelRect* source, const QuadFrame& frame,
                  Vec2 offset, Vec2 size, bool flipX, bool flipY, Color tint);
    // A picture at exactly its pixel size, centred on a world point snapped to whole pixels (text
    // stays as sharp as it was rasterised).
    void DrawAtPixelSize(SDL_Texture* texture, Vec2 center, int width, int height, Color tint,
                         bool flipX = false, bool flipY = false);
    // A text picture the same way.
    void DrawTextAtPixelSize(TextTexture& text, Vec2 center, Color tint);
    // A straight line with soft edges.
    void DrawLine(Vec2 from, Vec2 to, float width, Color color);

    RenderBackend& backend() { return backend_; }
    SpriteLibrary& sprites() { return sprites_; }
    TextRasterizer& text() { return text_; }

private:
    // Where a picture of this pixel size centred on the point lands; false when off screen.
    bool PlaceAtPixelSize(Vec2 center, int width, int height, PixelRect& place) const;

    RenderBackend& backend_;
    SpriteLibrary& sprites_;
    TextRasterizer& text_;
    Vec2 cameraCenter_;
    float pixelsPerUnit_;
    Vec2 halfScreen_;
};

}  // namespace engine
