#include "consent/MenuPolicy.h"

#include <string>

#include "app/Settings.h"
#include "consent/MenuPolicyHelper.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SystemInfo.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace delvora {

void MenuPolicy::Awake() {
    // 1. The phone keeps its screen on through the game; the desktop leaves its screen saver
    //    alone on purpose, so there is nothing to set here.
    // 2.
    if (MenuPolicyHelper::HasAgreedToPolicy()) {
        LoadNextLevel();
        return;
    }
    // 3.
    if (waitingNotice != nullptr) {
        waitingNotice->SetActive(false);
    }
    if (toggleConsent != nullptr) {
        toggleConsent->SetIsOnWithoutNotify(false);
    }
    if (txtConsentToggle != nullptr) {
        txtConsentToggle->SetText(TextAgree);
    }
}

void MenuPolicy::ToggleConsent(bool b) {
    if (txtConsentToggle != nullptr) {
        txtConsentToggle->SetText(b ? TextAccepted : TextAgree);
    }
}

void MenuPolicy::Agree() {
    MenuPolicyHelper::AgreePolicy();
    if (thisPanel != nullptr) {
        thisPanel->SetActive(false);
    }
    if (waitingNotice != nullptr) {
        waitingNotice->SetActive(true);
    }
    coReport = StartTask(CoReportAndLoad());
}

engine::Task MenuPolicy::CoReportAndLoad() {
    // A failed report is as good as a delivered one: the record is written already.
    co_await MenuPolicyHelper::SendConsentAgreementToServer();
    LoadNextLevel();
}

void MenuPolicy::AgreeNonEU() {
    MenuPolicyHelper::AgreeNonEU();
    LoadNextLevel();
}

void MenuPolicy::ReadPolicy() {
    engine::SystemInfo::OpenURL(Settings::Active().GetWebSite() + PolicyQuery);
}

void MenuPolicy::ReadToS() {
    engine::SystemInfo::OpenURL(Settings::Active().GetWebSite() + TermsQuery);
}

void MenuPolicy::LoadNextLevel() {
    engine::Application* app = engine::Application::Current();
    if (app == nullptr) {
        return;
    }
    app->scenes().LoadScene(gameObject()->scene()->buildIndex() + 1);
}

}  // namespace delvora
