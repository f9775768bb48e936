/*
 * Turns a label's text and style into a picture request in screen pixels and places the finished
 * picture in the world. Draw scales font, outline and widths by the painter's pixels per unit,
 * shrinks the font when fitWidth is set, and gets the picture through cache_. It then shows it
 * pixel for pixel, or as a stretched quad when the object is scaled, turned or mirrored.
 * MeasureWidth builds a similar request outside drawing, so it takes its scale from the main
 * camera and its rasterizer from the current renderer.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/WorldPainter.h"

namespace engine {

// Defined here because cache_ owns a TextTexture, which the header only forward-declares;
// destroying it needs the complete type.
TextRenderer::TextRenderer() = default;
TextRenderer::~TextRenderer() = default;

void TextRenderer::SetText(std::string text) {
    text_ = std::move(text);
}

float TextRenderer::MeasureWidth(std::string_view line) const {
    Renderer* renderer = Renderer::Current();
    if (renderer == nullptr || line.empty() || fontSize <= 0) {
        return 0;
    }
    Camera* camera = Camera::main();
    // Without a camera, a scale close to the game's (150 pixels per unit at 1080 x 1920).
    const float ppu = camera != nullptr ? camera->PixelsPerUnit() : 150.0f;
    TextRequest request;
    request.text = std::string(line);
    request.rich = richText;
    request.bold = bold;
    // Must match the rounding in Draw, or measured and drawn widths drift apart: 0.5 units at 150
    // pixels per unit give 75 pixels.
    request.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
    return renderer->text().Measure(request).x / ppu;
}

int TextRenderer::FittedPixelSize(TextRasterizer& text, TextRequest request, int roomPixels) {
    const int base = request.pixelSize;
    if (fittedBasePixels_ == base && fittedRoomPixels_ == roomPixels && fittedText_ == text_) {
        return fittedPixels_;
    }
    // The floor is half the size, rounded down: 75 gives 37. Text still too wide at the floor is
    // drawn wider than the room.
    const int smallest = std::max(1, base / 2);
    float width = text.Measure(request).x;
    if (width > static_cast<float>(roomPixels)) {
        // Glyph widths grow about linearly with the size: one guess, then steps down.
        request.pixelSize =
            std::max(smallest, static_cast<int>(static_cast<float>(base) * roomPixels / width));
        // With base 75, a width of 400 and room for 300, the guess is 56. The loop measures that
        // and goes down one pixel at a time until it fits or reaches the floor.
        while ((width = text.Measure(request).x) > static_cast<float>(roomPixels) &&
               request.pixelSize > smallest) {
            --request.pixelSize;
        }
    }
    fittedText_ = text_;
    fittedBasePixels_ = base;
    fittedRoomPixels_ = roomPixels;
    fittedPixels_ = request.pixelSize;
    return fittedPixels_;
}

void TextRenderer::Draw(WorldPainter& painter) {
    if (text_.empty() || color.a <= 0 || fontSize <= 0) {
        drawnSize_ = {};
        return;
    }
    const float ppu = painter.pixelsPerUnit();
    TextRequest request;
    request.text = text_;
    request.rich = richText;
    request.bold = bold;
    // Rasterised at the camera's scale only: a button that grows on hover reuses the picture.
    request.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
    request.align = alignment;
    request.wrapWidth =
        maxWidth > 0 ? std::max(1, static_cast<int>(std::lround(maxWidth * ppu))) : 0;
    request.outlinePixels =
        outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppu))) : 0;
    request.color = color;
    request.outlineColor = outlineColor;
    if (fitWidth > 0) {
        request.pixelSize =
            FittedPixelSize(painter.text(), request, static_cast<int>(std::lround(fitWidth * ppu)));
    }
    TextTexture* picture = painter.text().Prepare(cache_, request, painter.backend());
    if (picture == nullptr) {
        drawnSize_ = {};
        return;
    }
    // The size of the lines; the room for marks above and below hangs over.
    const float room = static_cast<float>(picture->roomAbove + picture->roomBelow);
    drawnSize_ = {static_cast<float>(picture->width) / ppu,
                  (static_cast<float>(picture->height) - room) / ppu};
    // Moves the picture so that its lines, not its full height, are centred on the object. With 6
    // rows above and 2 below, the picture's middle is 2 pixels above that of the lines, so it
    // shifts up by 2.
    const float roomShift =
        static_cast<float>(picture->roomAbove - picture->roomBelow) * 0.5f / ppu;
    const GameObject& object = *gameObject();
    Vec3 lossy = object.GetLossyScale();
    // drawnSize_ is already set here, so the block's size can be read even while a zero scale
    // hides it.
    if (lossy.x == 0 || lossy.y == 0) {
        return;
    }
    // Shifts the centre by half the width: a Left block 2 units wide has its centre 1 unit right
    // of the object and so starts on it.
    float anchorShift = alignment == TextAlign::Left    ? 0.5f
                        : alignment == TextAlign::Right ? -0.5f
                                                        : 0.0f;
    Vec2 center = object.TransformPoint({anchorShift * drawnSize_.x, roomShift, 0}).xy();
    float rotation = object.GetRotationDegrees();
    // The text and outline colours belong to the picture, so the tint is white and carries just
    // the alpha.
    Color tint{1, 1, 1, color.a};
    if (rotation == 0 && std::abs(std::abs(lossy.x) - 1) < 1e-4f &&
        std::abs(std::abs(lossy.y) - 1) < 1e-4f && lossy.x > 0 && lossy.y > 0) {
        painter.DrawTextAtPixelSize(*picture, center, tint);
        return;
    }
    // The height includes the room for marks, since the quad shows the whole picture; drawnSize_.y
    // would squash it. Mirroring goes in the flip flags, so the size stays positive.
    Vec2 world{drawnSize_.x * std::abs(lossy.x),
               static_cast<float>(picture->height) / ppu * std::abs(lossy.y)};
    painter.DrawQuad(picture->Texture(painter.backend()), nullptr, {center, rotation}, {}, world,
                     lossy.x < 0, lossy.y < 0, tint);
}

}  // namespace engine
