#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A box in the object's local space (so it follows the world position, scale and rotation).
// Only enabled colliders on active objects are hit by ray casts; the object's layer filters it.
class BoxCollider2D : public Component {
public:
    static constexpr OwnRole<BoxCollider2D> kRole{ComponentRole::BoxCollider2D};
    BoxCollider2D() { AddRole(kRole.role); }

    // Set by the scene.
    Vec2 size{1, 1};  // local units, before the object's scale
    Vec2 offset{};    // centre of the box in local units

    // Whether a world point lies inside the box (edges included).
    bool OverlapPoint(Vec2 worldPoint) const;
    // Distance along a normalised world ray to the box, or a negative value when missed;
    // 0 when the origin is inside.
    float IntersectRay(Vec2 origin, Vec2 unitDirection) const;
    // The four corners in world space, counter-clockwise from bottom-left.
    void GetWorldCorners(Vec2 (&corners)[4]) const;
};

}  // namespace engine
