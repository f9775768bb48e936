#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

// A straight polyline of constant width (ropes, guides). Two points unless told otherwise.
class LineRenderer : public Drawable {
public:
    LineRenderer();

    // Set by the scene.
    float width = 0.05f;  // world units
    Color color = Color::Black();
    bool useWorldSpace = true;  // false: the points are in the object's local space

    void SetPositionCount(int count);
    int positionCount() const { return static_cast<int>(points_.size()); }
    // An index outside 0..positionCount-1 is logged and ignored.
    void SetPosition(int index, Vec3 point);
    Vec3 GetPosition(int index) const;

    void Draw(WorldPainter& painter) override;

private:
    std::vector<Vec3> points_;
};

}  // namespace engine
