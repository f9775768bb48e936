// Camera and touch: drag to scroll, flick to glide, tap world buttons, the two jumps, the shake.

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/UiLayout.h"
#include "game/GameManager.h"
#include "mine/ShaftManager.h"
#include "ui/Menu.h"
#include "ui/UIButton.h"

namespace delvora {

namespace {
constexpr float kMaxPointerCoordinate = 25000;  // screen pixels
constexpr float kTapDistance = 0.35f;           // most movement between press and release of a tap
constexpr float kDragDeadZone = 0.1f;           // vertical drag that starts moving the camera
constexpr float kDragVelocitySmoothing = 50;    // per second, as an interpolation factor
constexpr float kSmallestGlideSpeed = 2;
constexpr float kGlideDecayPerSecond = 0.135f;  // speed kept after one second of gliding
constexpr float kTopLimit = 0;
constexpr float kTopOvershoot = 2.5f;  // above the top limit
constexpr float kTopRestTolerance = 1e-3f;
constexpr float kBottomLimit = -147;  // fixed, whatever the number of shafts
constexpr float kBottomOvershoot = -149.5f;
constexpr float kReturnUnitsPerSecond = 12;
constexpr float kBeyondLimitVelocityFactor = 0.75f;
constexpr float kNavUpBelow = -2.5f;
constexpr float kUnitsPerShaft = -3;
// Desktop: one mouse-wheel step starts a short glide of about half a shaft.
constexpr float kWheelFlickUnitsPerSecond = 3;
// The shake: power and frames.
constexpr float kShakePower = 0.5f;
constexpr int kShakeFrames = 150;
constexpr float kShakeEndPower = 0.01f;
constexpr float kShakeFrequency = 80;

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

bool IsOutOfBounds(engine::Vec3 p) {
    return std::fabs(p.x) > kMaxPointerCoordinate || std::fabs(p.y) > kMaxPointerCoordinate ||
           std::fabs(p.z) > kMaxPointerCoordinate;
}
}  // namespace

void GameManager::HandleInput() {
    // Desktop: Escape is a phone's back gesture; closing the topmost menu closes every menu.
    if (engine::Input::GetKeyDown(engine::Key::Escape) && HasOpenMenus()) {
        openMenues.back()->Back();
        return;
    }
    // 1. An open menu freezes the mine: no drag, no glide, no tap.
    if (HasOpenMenus() || cam == nullptr) {
        return;
    }
    // 2.
    const engine::Vec3 p = engine::Input::mousePosition();
    if (IsOutOfBounds(p)) {
        engine::Log::Message("Out of bounds");
        return;
    }
    // Desktop: Home and End jump like the navigation buttons; the wheel flicks.
    if (engine::Input::GetKeyDown(engine::Key::Home)) {
        velocity = 0;
        ScrollCameraUp();
    }
    if (engine::Input::GetKeyDown(engine::Key::End)) {
        velocity = 0;
        ScrollCameraDown();
    }
    const float wheelSteps = engine::Input::mouseScrollDelta();
    if (wheelSteps != 0 && !isDragging) {
        // Wheel away from the player scrolls up, like a finger pushing the mine down.
        velocity -= wheelSteps * kWheelFlickUnitsPerSecond;
    }

    // 3.
    const engine::Vec3 c = cam->transform()->GetPosition();
    // 4. Press: remember where, and hover the button under the finger. A press on the screen's
    //    own controls (top bar, navigation) belongs to them, not to the mine behind them.
    if (engine::Input::GetMouseButtonDown(0) && !engine::widgets::IsPointerOverBlockingWidget()) {
        isDragging = true;
        dragOrigin = cam->ScreenToWorldPoint(p);
        absoluteDragOrigin = dragOrigin + c;
        prevCamDragPos = c.y;
        if (btnActive != nullptr) {
            btnActive->OnHoverEnd();
        }
        btnActive = HandleUI(p);
    }
    // 5. Release: a tap clicks what is under the finger (only of a touch the mine saw begin).
    if (engine::Input::GetMouseButtonUp(0) && isDragging) {
        isDragging = false;
        const engine::Vec3 q = cam->ScreenToWorldPoint(p) + c;
        if (engine::Vec3::Distance(absoluteDragOrigin, q) < kTapDistance) {
            HandleUI(p);
        }
        if (btnActive != nullptr) {
            btnActive->OnHoverEnd();
            btnActive = nullptr;
        }
    }
    // 6. Drag: the world point under the finger stays under it.
    if (isDragging) {
        const engine::Vec3 worldPoint = cam->ScreenToWorldPoint(p);
        if (std::fabs((worldPoint - dragOrigin).y) < kDragDeadZone) {
            velocity = 0;
            return;
        }
        const engine::Vec3 offset = worldPoint - c;
        const float unscaledDelta = engine::Time::unscaledDeltaTime();
        if (unscaledDelta > 0) {
            const float dragVelocity = (prevCamDragPos - c.y) / unscaledDelta;
            const float t = std::min(1.0f, unscaledDelta * kDragVelocitySmoothing);
            velocity = velocity + (dragVelocity - velocity) * t;
        }
        if (std::fabs(velocity) < kSmallestGlideSpeed) {
            velocity = 0;
        }
        prevCamDragPos = c.y;
        const float targetY = dragOrigin.y - offset.y;
        const float targetZ = dragOrigin.z;
        if (std::fabs(c.y - targetY) > 0) {
            ClampCameraMovement({c.x, targetY, targetZ}, true);
        } else {
            ClampCameraMovement(c, false);
        }
        return;
    }
    // 7. Glide after release, slowing down.
    engine::Vec3 newPosition = c;
    bool changed = false;
    if (velocity != 0) {
        newPosition.y = c.y - velocity * engine::Time::deltaTime();
        velocity *= std::pow(kGlideDecayPerSecond, engine::Time::unscaledDeltaTime());
        changed = true;
    }
    // 8. Every frame without a menu, so an overshoot returns even without input.
    ClampCameraMovement(newPosition, changed);
}

UIButton* GameManager::HandleUI(engine::Vec3 pointerPosition) {
    const engine::Ray ray = cam->ScreenPointToRay(pointerPosition);
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(ray.origin.xy(), ray.direction.xy(), layerTouchable);
    UIButton* button = nullptr;
    for (engine::GameObject* o = hit ? hit.collider->gameObject() : nullptr;
         o != nullptr && button == nullptr; o = o->parent()) {
        button = o->GetComponent<UIButton>();
    }
    if (button != nullptr) {
        if (isDragging) {
            button->OnHoverBegin();
        } else {
            button->OnClick();
        }
    }
    if (isDragging && sprCursor != nullptr) {
        engine::GameObject* cursor = sprCursor->transform();
        cursor->SetPosition({ray.origin.x, ray.origin.y, cursor->GetPosition().z});
        sprCursor->color = engine::Color::White();
        sprCursor->SetEnabled(true);
    }
    return button;
}

void GameManager::ClampCameraMovement(engine::Vec3 pos, bool hasCamPosChanged) {
    const float frameDelta = engine::Time::deltaTime();
    if (pos.y > topLimit) {
        pos.y = std::clamp(pos.y, topLimit, topLimit + kTopOvershoot);
        if (!isDragging) {
            pos.y = MoveTowards(pos.y, topLimit, kReturnUnitsPerSecond * frameDelta);
        }
        velocity *= kBeyondLimitVelocityFactor;
        hasCamPosChanged = true;
    }
    if (pos.y < kBottomLimit) {
        pos.y = std::clamp(pos.y, kBottomOvershoot, kBottomLimit);
        if (!isDragging) {
            pos.y = MoveTowards(pos.y, kBottomLimit, kReturnUnitsPerSecond * frameDelta);
        }
        velocity *= kBeyondLimitVelocityFactor;
        OnCameraMove.Raise(pos);
    } else if (hasCamPosChanged) {
        OnCameraMove.Raise(pos);
    }
}

void GameManager::ApplyNewCamPos(engine::Vec3 pos) {
    if (cam == nullptr) {
        return;
    }
    engine::GameObject* camera = cam->transform();
    camera->SetPosition({camera->root()->GetPosition().x, pos.y, pos.z});
    const int deepestShaft = shaftManager != nullptr ? shaftManager->GetShaftCount() : 0;
    if (btnNavUp != nullptr) {
        btnNavUp->SetActive(pos.y < kNavUpBelow);
    }
    if (btnNavDown != nullptr) {
        btnNavDown->SetActive(pos.y <= 0 &&
                              pos.y > kUnitsPerShaft * static_cast<float>(deepestShaft));
    }
}

void GameManager::UpdateTopLimit() {
    engine::Application* app = engine::Application::Current();
    if (cam == nullptr || goTopBar == nullptr || app == nullptr || app->platform().height() <= 0) {
        return;
    }
    const float scale = static_cast<float>(gameOptions.GetInterfaceScale()) / 100.0f;
    float bottom = 0;
    float usualBottom = 0;
    for (const engine::widgets::UiNode& node : engine::widgets::BuildUiLayout(*app)) {
        const bool bar = node.object == goTopBar;
        if (bar || node.object->parent() == goTopBar) {
            const engine::PixelRect r = node.ScreenRect();
            bottom = std::max(bottom, r.y + r.h);
        }
        if (bar) {
            usualBottom = node.size.y * node.canvasScale / scale;
        }
    }
    const float unitsPerPixel =
        2 * cam->orthographicSize / static_cast<float>(app->platform().height());
    const float previous = topLimit;
    topLimit = kTopLimit + std::max(0.0f, bottom - usualBottom) * unitsPerPixel;
    const engine::Vec3 c = cam->transform()->GetPosition();
    if (topLimit != previous && c.y >= previous - kTopRestTolerance) {
        OnCameraMove.Raise({c.x, topLimit, c.z});
    }
}

void GameManager::ScrollCameraUp() {
    if (cam == nullptr) {
        return;
    }
    const engine::Vec3 c = cam->transform()->GetPosition();
    OnCameraMove.Raise({c.x, topLimit, c.z});
}

void GameManager::ScrollCameraDown() {
    if (cam == nullptr) {
        return;
    }
    const engine::Vec3 c = cam->transform()->GetPosition();
    const int deepestShaft = shaftManager != nullptr ? shaftManager->GetShaftCount() : 0;
    OnCameraMove.Raise({c.x, kUnitsPerShaft * static_cast<float>(deepestShaft), c.z});
}

void GameManager::ShakeCamera() {
    if (cam == nullptr || cam->transform()->parent() == nullptr) {
        return;
    }
    // A shake started while another runs would take the shaken spot as its rest and leave the
    // rig off centre for good: the running one is stopped and its rest kept.
    engine::GameObject* rig = cam->transform()->parent();
    if (coShakeCamera.IsRunning()) {
        coShakeCamera.Stop();
        rig->SetPosition(shakeStartPos);
    }
    coShakeCamera = StartTask(CoShakeCamera());
}

engine::Task GameManager::CoShakeCamera() {
    engine::GameObject* rig = cam->transform()->parent();
    shakeStartPos = rig->GetPosition();
    const engine::Vec3 startPos = shakeStartPos;
    float powerX = kShakePower;
    float powerY = kShakePower;
    for (int i = 0; i < kShakeFrames; ++i) {
        // The factor grows every frame, so the shake dies out after about 35 frames.
        const float t = static_cast<float>(i) / static_cast<float>(kShakeFrames);
        powerX = powerX + (0 - powerX) * t;
        powerY = powerY + (0 - powerY) * t;
        if (powerX <= kShakeEndPower && powerY <= kShakeEndPower) {
            break;
        }
        const float swing = std::cos(kShakeFrequency * static_cast<float>(engine::Time::time()));
        rig->SetPosition(startPos + engine::Vec3{swing * powerX, swing * powerY, 0});
        co_await engine::NextFrame{};
    }
    rig->SetPosition(startPos);
}

}  // namespace delvora
