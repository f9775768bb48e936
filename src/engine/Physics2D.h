#pragma once

#include <limits>
#include <vector>

#include "engine/LayerMask.h"
#include "engine/Math.h"

namespace engine {

class BoxCollider2D;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;  // none: nothing was hit
    Vec2 point{};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// 2D queries against every enabled BoxCollider2D on active objects of the loaded scenes.
class Physics2D {
public:
    // The first collider along the ray on a layer of layerMask. A zero direction is a point
    // query at the origin. Where several colliders are hit at the same distance (always so for a
    // point query), the one drawn on top wins: the higher sorting order of its object's drawing,
    // then the object created later.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                int layerMask = LayerMask::kDefaultRaycastLayers,
                                float distance = std::numeric_limits<float>::infinity());
    // Every collider containing the point, topmost first.
    static std::vector<BoxCollider2D*> OverlapPointAll(
        Vec2 point, int layerMask = LayerMask::kDefaultRaycastLayers);
};

}  // namespace engine
