/*
 * Maps world-space quads, pictures and lines to screen pixels and passes them to the backend. The
 * camera and screen size are taken once, in the constructor, and ToScreen applies them for the
 * drawing methods. DrawQuad scales a world size and may turn it, while the pixel-size methods keep
 * the picture's own size and snap its corner to the pixel grid. Both routes skip what lies off
 * screen; DrawLine builds its own triangles without that test.
 */
#include "engine/render/WorldPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/TextRasterizer.h"

namespace engine {

namespace {
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
}

WorldPainter::WorldPainter(RenderBackend& backend, SpriteLibrary& sprites, TextRasterizer& text,
                           Vec2 cameraCenter, float pixelsPerUnit)
    : backend_(backend),
      sprites_(sprites),
      text_(text),
      cameraCenter_(cameraCenter),
      pixelsPerUnit_(pixelsPerUnit),
      halfScreen_(static_cast<float>(backend.width()) * 0.5f,
                  static_cast<float>(backend.height()) * 0.5f) {}

// The camera's centre lands mid-screen and y is flipped. On 1080 x 1920 at 150 pixels per unit,
// with the camera at the origin, world (1, 2) becomes (690, 660).
Vec2 WorldPainter::ToScreen(Vec2 world) const {
    return {halfScreen_.x + (world.x - cameraCenter_.x) * pixelsPerUnit_,
            halfScreen_.y - (world.y - cameraCenter_.y) * pixelsPerUnit_};
}

// The circle holds at any rotation, so the angle isn't needed: a 3 x 4 rectangle has a radius of
// 2.5 units. Near a corner it may say true for a shape that is just outside.
bool WorldPainter::MayBeVisible(Vec2 center, Vec2 size) const {
    Vec2 screen = ToScreen(center);
    // The bounding circle of the (possibly turned) rectangle.
    float radius = 0.5f * std::sqrt(size.x * size.x + size.y * size.y) * pixelsPerUnit_;
    return screen.x + radius >= 0 && screen.x - radius <= 2 * halfScreen_.x &&
           screen.y + radius >= 0 && screen.y - radius <= 2 * halfScreen_.y;
}

void WorldPainter::DrawQuad(SDL_Texture* texture, const PixelRect* source, const QuadFrame& frame,
                            Vec2 offset, Vec2 size, bool flipX, bool flipY, Color tint) {
    if (texture == nullptr || size.x <= 0 || size.y <= 0) {
        return;
    }
    float radians = frame.rotationDegrees * kDegreesToRadians;
    float c = std::cos(radians);
    float s = std::sin(radians);
    // The offset turns with the frame: at 90 degrees, (1, 0) becomes (0, 1), one unit up.
    Vec2 center{frame.center.x + offset.x * c - offset.y * s,
                frame.center.y + offset.x * s + offset.y * c};
    if (!MayBeVisible(center, size)) {
        return;
    }
    Vec2 screen = ToScreen(center);
    float w = size.x * pixelsPerUnit_;
    float h = size.y * pixelsPerUnit_;
    PixelRect target{screen.x - w * 0.5f, screen.y - h * 0.5f, w, h};
    if (frame.rotationDegrees == 0) {
        // Whole-pixel edges, so that neighbouring pieces (slices, tiles) neither gap nor overlap.
        float left = std::round(target.x);
        float top = std::round(target.y);
        // The size comes from the rounded far edge, not from rounding w. A left of 10.4 and a
        // width of 20.3 give 10 to 31, and a neighbour starting at 30.7 also begins at 31.
        target = {left, top, std::round(target.x + w) - left, std::round(target.y + h) - top};
    }
    // World angles turn counter-clockwise with y up; the screen's turn clockwise with y down.
    backend_.DrawTexture(texture, source, target, -frame.rotationDegrees, flipX, flipY, tint);
}

// Snaps the corner rather than the centre, so odd sizes also start on a whole pixel: a width of 5
// centred on 100 starts at 98, not 97.5. The place is left untouched when the size is not
// positive, but is filled in when the result is false for being off screen.
bool WorldPainter::PlaceAtPixelSize(Vec2 center, int width, int height, PixelRect& place) const {
    if (width <= 0 || height <= 0) {
        return false;
    }
    Vec2 screen = ToScreen(center);
    place = {std::round(screen.x - static_cast<float>(width) * 0.5f),
             std::round(screen.y - static_cast<float>(height) * 0.5f), static_cast<float>(width),
             static_cast<float>(height)};
    return place.x <= 2 * halfScreen_.x && place.y <= 2 * halfScreen_.y && place.x + place.w >= 0 &&
           place.y + place.h >= 0;
}

void WorldPainter::DrawAtPixelSize(SDL_Texture* texture, Vec2 center, int width, int height,
                                   Color tint, bool flipX, bool flipY) {
    PixelRect target;
    if (texture != nullptr && PlaceAtPixelSize(center, width, height, target)) {
        backend_.DrawTexture(texture, nullptr, target, 0, flipX, flipY, tint);
    }
}

// Hands over the picture rather than its texture, so that one kept as runs needs no texture for
// this.
void WorldPainter::DrawTextAtPixelSize(TextTexture& text, Vec2 center, Color tint) {
    PixelRect target;
    if (PlaceAtPixelSize(center, text.width, text.height, target)) {
        text.Draw(backend_, target, tint);
    }
}

void WorldPainter::DrawLine(Vec2 from, Vec2 to, float width, Color color) {
    Vec2 a = ToScreen(from);
    Vec2 b = ToScreen(to);
    Vec2 d = b - a;
    float length = d.Length();
    // The length is in pixels and divides the normal below, so a near-zero line must stop here.
    if (length <= 0.001f || color.a <= 0) {
        return;
    }
    // Normal of the line; a solid core and a one-pixel fringe fading out on each side.
    Vec2 n{-d.y / length, d.x / length};
    // The fringe is centred on the true edge: a 3-pixel line has a core reaching 1 pixel from the
    // middle and fades out at 2, passing 1.5 halfway. The minimum keeps very thin lines visible.
    float half = std::max(0.5f, width * pixelsPerUnit_ * 0.5f - 0.5f);
    Vec2 inner = n * half;
    Vec2 outer = n * (half + 1.0f);
    Color clear = color.WithAlpha(0);
    // Two triangles, p0-p1-q1 and p0-q1-q0, share the diagonal; differing cp and cq make the fade
    // from one side to the other.
    auto quad = [](PaintVertex* out, Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1, Color cp, Color cq) {
        // p0-p1 along one side, q0-q1 along the other.
        out[0] = {p0, cp, {}};
        out[1] = {p1, cp, {}};
        out[2] = {q1, cq, {}};
        out[3] = {p0, cp, {}};
        out[4] = {q1, cq, {}};
        out[5] = {q0, cq, {}};
    };
    // Three quads of six vertices: the core, then a fringe on each side.
    PaintVertex vertices[18];
    quad(vertices, a + inner, b + inner, a - inner, b - inner, color, color);
    quad(vertices + 6, a + inner, b + inner, a + outer, b + outer, color, clear);
    quad(vertices + 12, a - inner, b - inner, a - outer, b - outer, color, clear);
    backend_.DrawTriangles(nullptr, vertices, 18);
}

}  // namespace engine
