/*
 * Hit tests for a box that may be moved, scaled and rotated. The point test goes into local space,
 * where the box is axis-aligned. The ray test stays in world space and clips against the
 * transformed corners, so its result is a world distance.
 */
#include "engine/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
    // A flat object (scale 0 on an axis) has no area to hit.
    Vec3 scale = gameObject()->GetLossyScale();
    if (scale.x == 0 || scale.y == 0) {
        return false;
    }
    Vec3 local = gameObject()->InverseTransformPoint(Vec3(worldPoint));
    // The absolute value lets a negative size cover the same area. Size 2 with offset 1 spans 0 to
    // 2.
    return std::abs(local.x - offset.x) <= 0.5f * std::abs(size.x) &&
           std::abs(local.y - offset.y) <= 0.5f * std::abs(size.y);
}

void BoxCollider2D::GetWorldCorners(Vec2 (&corners)[4]) const {
    float hx = 0.5f * size.x;
    float hy = 0.5f * size.y;
    const Vec2 local[4] = {{offset.x - hx, offset.y - hy},
                           {offset.x + hx, offset.y - hy},
                           {offset.x + hx, offset.y + hy},
                           {offset.x - hx, offset.y + hy}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = gameObject()->TransformPoint(Vec3(local[i])).xy();
    }
}

float BoxCollider2D::IntersectRay(Vec2 origin, Vec2 unitDirection) const {
    if (OverlapPoint(origin)) {
        return 0;
    }
    // The box is a parallelogram in world space: clip the ray against its four edges.
    Vec2 corners[4];
    GetWorldCorners(corners);
    // Starting at 0 rejects boxes behind the origin, whose leave value turns out negative.
    float enter = 0;
    float leave = std::numeric_limits<float>::infinity();
    // Edges the ray crosses inwards raise enter, those it crosses outwards lower leave. For a box
    // from x 2 to 4 and a ray from x 0 along +x, enter becomes 2 and leave 4, so 2 is returned.
    for (int i = 0; i < 4; ++i) {
        Vec2 a = corners[i];
        Vec2 b = corners[(i + 1) % 4];
        Vec2 edge = b - a;
        // Inward normal of a counter-clockwise outline; orientation flips with a mirrored object.
        Vec2 normal{-edge.y, edge.x};
        Vec2 toCenter = corners[(i + 2) % 4] - a;
        if (normal.x * toCenter.x + normal.y * toCenter.y < 0) {
            normal = {-normal.x, -normal.y};
        }
        // Positive on the inner side. The normal is not unit length, but its length cancels in the
        // division for t.
        float distance = normal.x * (origin.x - a.x) + normal.y * (origin.y - a.y);
        float approach = normal.x * unitDirection.x + normal.y * unitDirection.y;
        // Parallel to this edge: an origin outside it can never get in, one inside is not limited
        // by it.
        if (approach == 0) {
            if (distance < 0) {
                return -1;
            }
            continue;
        }
        float t = -distance / approach;
        if (approach > 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) {
            return -1;
        }
    }
    return enter;
}

}  // namespace engine
