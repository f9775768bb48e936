/*
 * Runs the life of a pop-up menu as a small state machine. Show and Close set the state, the
 * panel's input flags and the sound at once, while the visible change is left to OnFrameUpdate,
 * which the GameManager calls after Start has registered the menu. Each such call moves alpha and
 * scale a step toward the target until the state settles in Open or Closed.
 */
#include "ui/Menu.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/widgets/PanelGroup.h"
#include "game/GameManager.h"

namespace delvora {

namespace {
constexpr float kFadePerSecond = 5.0f;
// The step is a distance in three dimensions: from 0.25 to 1 on all axes is 0.75 * sqrt(3), about
// 1.3, so scaling takes about 0.35 s against 0.2 s for the fade.
constexpr float kScaleUnitsPerSecond = 5.0f * 0.75f;  // along the scale vector
constexpr float kClosedScale = 0.25f;
constexpr float kOpenScale = 1.0f;
}  // namespace

void Menu::Start() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->AddUpdateFrame(this);
    }
    OnStart();
}

engine::widgets::PanelGroup* Menu::GetPanelGroup() {
    if (panelGroup == nullptr) {
        panelGroup = GetComponent<engine::widgets::PanelGroup>();
        if (panelGroup == nullptr && !reportedMissingPanel) {
            reportedMissingPanel = true;
            engine::Log::Error("Menu " + gameObject()->name() + " has no panel group");
        }
    }
    return panelGroup;
}

void Menu::Show() {
    // Opening counts as open, so a second Show does not push the menu again. A menu still Closing
    // passes and turns round from its present alpha and scale.
    if (IsMenuOpen()) {
        return;
    }
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr) {
        manager->PushMenu(this);
    }
    if (engine::widgets::PanelGroup* panel = GetPanelGroup()) {
        panel->interactable = true;
        panel->blocksTouches = true;
    }
    UpdateMenuContent();
    currentState = MenuState::Opening;
    if (manager != nullptr) {
        manager->PlaySound("Menu_Open");
    }
}

void Menu::Close() {
    if (currentState == MenuState::Closed) {
        return;
    }
    GameManager* manager = GameManager::Instance();
    // Empties the stack and closes every menu on it, this one included if it is there; that
    // nested call runs completely before this one goes on.
    if (manager != nullptr) {
        manager->PopMenu();
    }
    if (engine::widgets::PanelGroup* panel = GetPanelGroup()) {
        panel->interactable = false;
        panel->blocksTouches = false;
    }
    currentState = MenuState::Closing;
    if (manager != nullptr) {
        manager->PlaySound("Menu_Close");
    }
}

void Menu::OnFrameUpdate() {
    MenuTransition();
    // Checked after the transition: an Opening menu already gets its hook, a Closing one no longer
    // does.
    if (IsMenuOpen()) {
        OnUpdateFrame();
    }
}

void Menu::MenuTransition() {
    if (currentState == MenuState::Open || currentState == MenuState::Closed) {
        return;
    }
    engine::widgets::PanelGroup* panel = GetPanelGroup();
    // Without a panel the state stays Opening or Closing and the scale does not move either.
    if (panel == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const engine::Vec3 scale = transform()->localScale;
    float a = panel->alpha;
    float target = kOpenScale;
    // The state is decided on the scale before this frame's move, so it changes in the frame
    // after the scale arrived.
    if (currentState == MenuState::Closing) {
        a -= kFadePerSecond * dt;
        target = kClosedScale;
        if (a <= 0 && scale.x <= kClosedScale) {
            currentState = MenuState::Closed;
        }
    } else if (currentState == MenuState::Opening) {
        a += kFadePerSecond * dt;
        if (a >= 1 && scale.x >= kOpenScale) {
            currentState = MenuState::Open;
        }
    }
    panel->alpha = std::clamp(a, 0.0f, 1.0f);
    transform()->localScale =
        engine::Vec3::MoveTowards(scale, {target, target, target}, kScaleUnitsPerSecond * dt);
}

}  // namespace delvora
