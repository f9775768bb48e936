/*
 * Finds the camera in use and converts between screen pixels and world units. The conversions
 * share one scale, PixelsPerUnit, and take the object's world position as the middle of the
 * screen. The drawable size is asked of the platform on each call, so a resize takes effect at
 * once.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Application.h"

namespace engine {

namespace {
// Used without an application or while the platform reports no positive size; this also keeps
// aspect from dividing by zero.
constexpr int kFallbackWidth = 1080;
constexpr int kFallbackHeight = 1920;
}  // namespace

// Searches afresh on each call and returns null without an application or a match. Among several
// candidates, object order and then component order decide.
Camera* Camera::main() {
    Application* app = Application::Current();
    if (app == nullptr) {
        return nullptr;
    }
    Camera* found = nullptr;
    auto search = [&found](Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (found != nullptr) {
                return;
            }
            if (object->IsDestroyed() || !object->activeInHierarchy()) {
                continue;
            }
            for (const auto& component : object->components()) {
                auto* camera = ComponentCast<Camera>(component.get());
                if (camera != nullptr && camera->enabled()) {
                    found = camera;
                    return;
                }
            }
        }
    };
    if (Scene* active = app->scenes().GetActiveScene()) {
        search(*active);
    }
    if (found == nullptr) {
        search(app->scenes().persistentScene());
    }
    return found;
}

int Camera::pixelWidth() const {
    Application* app = Application::Current();
    int w = app != nullptr ? app->platform().width() : 0;
    return w > 0 ? w : kFallbackWidth;
}

int Camera::pixelHeight() const {
    Application* app = Application::Current();
    int h = app != nullptr ? app->platform().height() : 0;
    return h > 0 ? h : kFallbackHeight;
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

float Camera::PixelsPerUnit() const {
    // The floor keeps the scale finite and positive for a zero or negative size. Normally, size
    // 6.4 on 1920 pixels gives 1920 / 12.8 = 150 pixels per unit.
    float size = std::max(orthographicSize, 1e-4f);
    return static_cast<float>(pixelHeight()) / (2.0f * size);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 center = gameObject()->GetPosition();
    float ppu = PixelsPerUnit();
    // At 1080 x 1920 and 150 pixels per unit, pixel (540, 0) lies 960 / 150 = 6.4 units above the
    // camera. Subtracting in y turns the downward screen axis upward.
    return {center.x + (screen.x - 0.5f * static_cast<float>(pixelWidth())) / ppu,
            center.y - (screen.y - 0.5f * static_cast<float>(pixelHeight())) / ppu,
            center.z + screen.z};
}

// Exact inverse of ScreenToWorldPoint apart from rounding, z included, so changes to one must be
// mirrored in the other.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 center = gameObject()->GetPosition();
    float ppu = PixelsPerUnit();
    return {0.5f * static_cast<float>(pixelWidth()) + (world.x - center.x) * ppu,
            0.5f * static_cast<float>(pixelHeight()) - (world.y - center.y) * ppu,
            world.z - center.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    // Depth 0 starts the ray in the camera's own plane.
    Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, 0});
    return {origin, {0, 0, 1}};
}

}  // namespace engine
