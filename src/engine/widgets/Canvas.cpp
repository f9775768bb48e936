/*
 * Works out scale and canvas size from the current screen on each call, keeping no copy.
 */
#include "engine/widgets/Canvas.h"

#include <algorithm>

#include "engine/Application.h"

namespace engine::widgets {

namespace {
Vec2 ScreenSize() {
    Application* app = Application::Current();
    if (app == nullptr || app->platform().width() <= 0 || app->platform().height() <= 0) {
        return {1080, 1920};
    }
    return {static_cast<float>(app->platform().width()),
            static_cast<float>(app->platform().height())};
}
}  // namespace

// A 1920x1080 screen against 1080x1920 gives ratios 1.78 and 0.5625, so 0.5625 wins. The 1e-4
// floor keeps the division in ReferenceSize away from zero.
float Canvas::ScaleFactor() const {
    Vec2 screen = ScreenSize();
    float rx = referenceResolution.x > 0 ? screen.x / referenceResolution.x : 1;
    float ry = referenceResolution.y > 0 ? screen.y / referenceResolution.y : 1;
    const float user = interfaceScale > 0 ? interfaceScale : 1;
    return std::max(1e-4f, std::min(rx, ry) * user);
}

Vec2 Canvas::ReferenceSize() const {
    Vec2 screen = ScreenSize();
    float scale = ScaleFactor();
    return {screen.x / scale, screen.y / scale};
}

}  // namespace engine::widgets
