/*
 * Takes the player's age, then picks the panel or step that follows. Awake resets the panels and
 * Start launches the EU check, which runs beside the slider and leaves its result in isEU.
 * AcceptAge reads that flag when it is called, so an answer arriving later no longer changes the
 * path taken.
 */
#include "consent/MenuPolicyAge.h"

#include <algorithm>
#include <cmath>

#include "app/Settings.h"
#include "consent/MenuPolicy.h"
#include "consent/MenuPolicyHelper.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace delvora {

namespace {
// Far beyond any slider, and inside int: a wild value cannot overflow the conversion.
constexpr float kAgeLimit = 1'000'000.0f;

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}
}  // namespace

void MenuPolicyAge::Awake() {
    // 1.
    SetShown(thisPanel, true);
    SetShown(nextPanel, false);
    SetShown(agreementPanel, false);
    // 2.
    ValidateAge(0);
    // 3. A player who confirmed an age before (and withdrew since) is asked for consent again,
    //    not for the age.
    if (MenuPolicyHelper::IsBirthyearKnown()) {
        ShowNextPanel();
    }
}

void MenuPolicyAge::Start() {
    coEuCheck = StartTask(CoEuCheck());
}

engine::Task MenuPolicyAge::CoEuCheck() {
    engine::HttpClient* client = engine::HttpClient::Current();
    if (client == nullptr) {
        engine::Log::Error("EU check not made: no HTTP client");
        isEU = false;
        co_return;
    }
    // 1. A failure answers the empty text; the client's own deadline ends a silent server.
    const engine::HttpResult answer =
        co_await client->Get(Settings::Active().GetGeolocationService());
    // 2. and 3.
    if (!AnswerMeansEu(answer.text)) {
        // An empty text holds no "true", so a failed request ends the check as outside the EU; on
        // a match isEU simply keeps its starting value.
        isEU = false;
    }
}

bool MenuPolicyAge::AnswerMeansEu(std::string_view answer) {
    std::string compact;
    compact.reserve(answer.size());
    for (char c : answer) {
        if (c != ' ' && c != '\r' && c != '\n' && c != '\t') {
            compact.push_back(c);
        }
    }
    // The search is case-sensitive: "t r u e" is compacted to a match, "True" is not one.
    return compact.find("true") != std::string::npos;
}

std::string MenuPolicyAge::AgeLabel(int age) {
    if (age <= 0) {
        return TextZeroYears;
    }
    if (age == 1) {
        return TextOneYear;
    }
    return std::to_string(age) + TextYearsSuffix;
}

void MenuPolicyAge::ValidateAge(float val) {
    // 1. Towards zero: 15.9 is 15.
    currentAge = std::isnan(val) ? 0 : static_cast<int>(std::clamp(val, -kAgeLimit, kAgeLimit));
    // 2.
    if (btnOk != nullptr) {
        // A fraction below one, such as 0.7, has been cut to 0 and leaves the button disabled.
        btnOk->interactable = currentAge > 0;
    }
    // 3.
    if (txtAge != nullptr) {
        txtAge->SetText(AgeLabel(currentAge));
    }
}

void MenuPolicyAge::AcceptAge() {
    // 1.
    MenuPolicyHelper::SetBirthyear(currentAge);
    // 3.
    if (!isEU) {
        SetShown(thisPanel, false);
        SetShown(agreementPanel, true);
        return;
    }
    // 2.
    ShowNextPanel();
    // GetAge works from the year just stored, so SetBirthyear has to come first. Age 15 is not
    // above the limit and goes on to Agree; 16 returns here with the consent panel open.
    if (MenuPolicyHelper::GetAge() > YoungestConsentingAge) {
        return;
    }
    SetShown(nextPanel, false);
    if (auto* policy = engine::FindObjectOfType<MenuPolicy>()) {
        policy->Agree();
    } else {
        engine::Log::Error("No MenuPolicy in the consent scene");
    }
}

void MenuPolicyAge::ShowNextPanel() {
    SetShown(thisPanel, false);
    SetShown(nextPanel, true);
}

}  // namespace delvora
