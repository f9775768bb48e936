#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

enum class SpriteDrawMode {
    Simple,  // the picture stretched to the size
    Sliced,  // nine-slice: the borders keep their natural size, the middle stretches
    Tiled,   // the picture repeated at tileSize across the size (backdrops, columns)
};

// Insets of a nine-slice picture, in pixels of its 1x density.
struct SpriteBorder {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// A sprite from the sprite library, drawn at its object's world position, scale and rotation.
// A sprite name is the stem of its SVG under assets/sprites/ ("digger_idle_1"). A name that has
// no picture logs once and draws nothing.
class SpriteRenderer : public Drawable {
public:
    static constexpr OwnRole<SpriteRenderer> kRole{ComponentRole::SpriteRenderer};
    SpriteRenderer() { AddRole(kRole.role); }

    // A sprite's 1x picture has this many pixels per world unit.
    static constexpr float kPixelsPerUnit = 64;

    // Set by the scene.
    std::string sprite;
    Color color = Color::White();  // multiplies the picture; alpha included
    Vec2 size{0, 0};               // world units before the object's scale; {0,0} = natural size
    Vec2 pivot{0.5f, 0.5f};  // point of the sprite on the object's position, (0,0) bottom-left
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    SpriteBorder sliceBorder;  // Sliced
    float sliceScale = 1;      // Sliced: border size multiplier
    Vec2 tileSize{0, 0};       // Tiled: world size of one tile; {0,0} = natural size

    // Driven by an Animator on the object: visual offsets on top of the transform, in the
    // object's local units and degrees. Game code leaves them alone.
    Vec2 animationOffset{};
    float animationRotationDegrees = 0;
    Vec2 animationScale{1, 1};

    // World size of the 1x picture at kPixelsPerUnit (before the object's scale); {0,0} when the
    // sprite has no picture.
    Vec2 GetNaturalSize() const;
    // size, or the natural size when size is {0,0}.
    Vec2 GetDrawnSize() const;

    void Draw(WorldPainter& painter) override;

private:
    // Tiled and upright: whole-pixel tiles copied from a picture made at the tile's size.
    void DrawUprightTiles(WorldPainter& painter, Vec2 center, Vec2 world, Vec2 tile, int density,
                          bool mirrorX, bool mirrorY);
};

}  // namespace engine
