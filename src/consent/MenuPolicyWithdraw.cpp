#include "consent/MenuPolicyWithdraw.h"

#include "consent/MenuPolicyHelper.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "game/GameManager.h"

namespace delvora {

namespace {
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}
}  // namespace

void MenuPolicyWithdraw::Awake() {
    SetShown(canvas, false);
}

void MenuPolicyWithdraw::Show() {
    for (engine::GameObject* object : toggleObjectsOnShow) {
        SetShown(object, false);
    }
    SetShown(canvas, true);
}

void MenuPolicyWithdraw::No() {
    for (engine::GameObject* object : toggleObjectsOnShow) {
        SetShown(object, true);
    }
    SetShown(canvas, false);
}

void MenuPolicyWithdraw::Yes() {
    MenuPolicyHelper::WithdrawConsent();
    SetShown(canvas, false);
    // The hidden objects stay hidden: the scene change replaces them.
    if (!coWithdraw.IsRunning()) {
        coWithdraw = StartTask(CoWithdraw());
    }
}

engine::Task MenuPolicyWithdraw::CoWithdraw() {
    co_await MenuPolicyHelper::SendConsentWithdrawToServer();
    // Leaving the mine for the consent scene is leaving the game for a while: the mine is
    // written with the time of leaving, as when the game goes to the background, so nothing
    // since the last save is lost and the time away is paid on return.
    if (GameManager* game = GameManager::Instance()) {
        game->SaveLastLogin();
    }
    if (engine::Application* app = engine::Application::Current()) {
        app->scenes().LoadScene(PolicyScene);
    }
}

}  // namespace delvora
