/*
 * Keeps a list of points and draws one straight segment between each neighbouring pair, taking
 * local points through the object's transform at draw time.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/WorldPainter.h"

namespace engine {

namespace {
constexpr int kMaxPoints = 1024;
}

LineRenderer::LineRenderer() : points_(2) {}

void LineRenderer::SetPositionCount(int count) {
    // Points below the new count keep their values. A count of -3 becomes 0 and 5000 becomes 1024.
    points_.resize(static_cast<std::size_t>(std::clamp(count, 0, kMaxPoints)));
}

void LineRenderer::SetPosition(int index, Vec3 point) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer: no point " + std::to_string(index) + " of " +
                     std::to_string(positionCount()));
        return;
    }
    points_[static_cast<std::size_t>(index)] = point;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        return {};
    }
    return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::Draw(WorldPainter& painter) {
    if (points_.size() < 2 || color.a <= 0 || width <= 0) {
        return;
    }
    auto world = [&](const Vec3& p) {
        return useWorldSpace ? p.xy() : gameObject()->TransformPoint(p).xy();
    };
    // Four points give the segments 0-1, 1-2 and 2-3; the last point is not joined back to the
    // first.
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        painter.DrawLine(world(points_[i]), world(points_[i + 1]), width, color);
    }
}

}  // namespace engine
