#pragma once

#include <memory>

#include "engine/Math.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class PixelRuns;

// A rectangle in screen pixels (y down), or in texture pixels for a source rectangle.
struct PixelRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// One vertex of a coloured, optionally textured triangle, in screen pixels.
struct PaintVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// Where frames go: a window, a picture in memory, or nowhere.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // False for the null backend: nothing is drawn and no texture is made.
    virtual bool IsDrawing() const = 0;
    // True when every scaled copy is computed per pixel on the CPU (the software renderer):
    // pictures shown at one size for a while are then worth scaling once in advance.
    virtual bool ScalesInSoftware() const { return false; }
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void Present() = 0;

    // A texture from a straight-alpha 32-bit surface (the surface stays the caller's); null when
    // not drawing or on failure.
    virtual TexturePtr CreateTexture(SDL_Surface* surface) = 0;
    // Draws src of the texture (whole when null) onto dst, rotated clockwise on screen by
    // degrees about dst's centre, tinted (colour and alpha multiply).
    virtual void DrawTexture(SDL_Texture* texture, const PixelRect* src, const PixelRect& dst,
                             float rotationDegrees, bool flipX, bool flipY, Color tint) = 0;
    // Triangles (three vertices each), textured when texture is not null.
    virtual void DrawTriangles(SDL_Texture* texture, const PaintVertex* vertices, int count) = 0;
    virtual void FillRect(const PixelRect& rect, Color color) = 0;
    // True when DrawRuns draws: pictures made for a few frames are then worth keeping as runs.
    virtual bool DrawsRuns() const { return false; }
    // Blends a picture kept as runs onto the frame, exactly as DrawTexture draws the same picture
    // at dst untinted and unrotated; false, drawing nothing, when dst is not its size, the tint
    // asks for more or this backend cannot.
    virtual bool DrawRuns(const PixelRuns& /*runs*/, const PixelRect& /*dst*/, Color /*tint*/) {
        return false;
    }

    // The frame drawn so far, as a new ARGB surface the caller frees (a window's picture must be
    // read before Present); null when not drawing.
    virtual SDL_Surface* ReadPixels() = 0;
};

std::unique_ptr<RenderBackend> MakeNullRenderBackend(int width, int height);

}  // namespace engine
