#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Widget.h"

namespace engine::widgets {

enum class ImageType {
    Simple,  // the picture stretched over the rectangle
    Sliced,  // nine-slice: borders keep their size, the middle stretches (panels)
};

// A sprite, or a plain (optionally rounded) rectangle when no sprite is named, filling the
// object's rectangle.
class Image : public Widget {
public:
    // Set by the scene.
    std::string sprite;
    Color color = Color::White();
    ImageType type = ImageType::Simple;
    SpriteBorder sliceBorder;  // 1x sprite pixels
    // Reference pixels per 1x sprite pixel of the borders: UI art is drawn at half the
    // reference size at 1x.
    float sliceScale = 2;
    bool preserveAspect = false;
    float cornerRadius = 0;  // reference pixels, for a rectangle without a sprite

    void Paint(ScreenPainter& painter, const UiNode& node) override;
};

}  // namespace engine::widgets
