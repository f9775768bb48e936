#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::widgets {

// The root of a tree of screen-space widgets. The reference resolution is scaled to fit the
// screen (the smaller of the two ratios), and the canvas spans the whole screen: a window wider
// than 9:16 gives a canvas wider than 1080 reference pixels, a taller one a taller canvas.
// Canvases draw over the world, in sortingOrder, then creation order.
class Canvas : public Component {
public:
    static constexpr OwnRole<Canvas> kRole{ComponentRole::Canvas};
    Canvas() { AddRole(kRole.role); }

    // Set by the scene.
    Vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;
    // The player's interface scale (1 = as laid out). Larger values enlarge every widget and
    // shrink the reference rectangle by the same factor, so layouts must fit a smaller room.
    float interfaceScale = 1;

    // Screen pixels per reference pixel.
    float ScaleFactor() const;
    // The canvas rectangle in reference pixels.
    Vec2 ReferenceSize() const;
};

}  // namespace engine::widgets
