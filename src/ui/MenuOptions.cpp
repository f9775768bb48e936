/*
 * Carries the stored options into the menu's widgets, passes changes made there on to the
 * GameManager, and opens mail, store and community links through the system. Awake fills the
 * controls before OnStart puts translated texts into the number-format list. The handlers keep no
 * state of their own and do nothing while there is no GameManager. Links are first built as plain
 * strings by static functions and then handed to OpenURL.
 */
#include "ui/MenuOptions.h"

#include <algorithm>
#include <iterator>

#include "app/Settings.h"
#include "engine/SystemInfo.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Toggle.h"
#include "game/GameManager.h"
#include "localization/LocalizationManager.h"

namespace delvora {

namespace {
constexpr std::string_view kMailSubject = "Delvora";
// The application identifier is appended directly, so this has to end with the parameter's equals
// sign.
constexpr std::string_view kMarketLink = "market://details?id=";

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// Query-value escaping as forms do it: UTF-8 bytes, a space as '+'.
std::string EscapeQueryValue(std::string_view text) {
    // Every input byte becomes at most three output bytes, so the reservation below covers the
    // worst case and the string never grows while it is filled.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Plain char may be signed: a UTF-8 byte such as 0xC3 would then be negative and its shift
        // would index kHex below zero.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            // The high half of the byte comes first, then the low half: '&' is 0x26 and becomes
            // "%26", and the two bytes C3 A9 become "%C3%A9".
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xf]);
        }
    }
    return out;
}
}  // namespace

void MenuOptions::Awake() {
    InitSavedOptions();
}

void MenuOptions::OnStart() {
    const LocalizationManager* table = LocalizationManager::instance();
    // Keys and entries are paired by index, so with differing counts the entries keep the texts
    // they have.
    if (dropdownNumberFormat == nullptr || table == nullptr ||
        numberFormatKeys.size() != dropdownNumberFormat->options.size()) {
        return;
    }
    for (std::size_t i = 0; i < numberFormatKeys.size(); ++i) {
        dropdownNumberFormat->options[i] = table->GetLocalizedValue(numberFormatKeys[i]);
    }
}

void MenuOptions::InitSavedOptions() {
    const GameOptions& options = GameManager::GetGameOptions();
    // Without their change events: storing the values just read would only write the defaults
    // of a fresh install into the store.
    if (toggleMusic != nullptr) {
        toggleMusic->SetIsOnWithoutNotify(options.GetMusic());
    }
    if (toggleSound != nullptr) {
        toggleSound->SetIsOnWithoutNotify(options.GetSound());
    }
    if (dropdownNumberFormat != nullptr) {
        dropdownNumberFormat->SetValueWithoutNotify(static_cast<int>(options.GetNumberFormat()));
    }
    if (dropdownInterfaceScale != nullptr) {
        const int stored = options.GetInterfaceScale();
        const auto* scales = std::begin(GameOptions::kInterfaceScales);
        // The widget works with places in the list, not with the scale itself: a stored scale
        // equal to the second element selects index 1.
        const auto* found = std::find(scales, std::end(GameOptions::kInterfaceScales), stored);
        dropdownInterfaceScale->SetValueWithoutNotify(static_cast<int>(found - scales));
    }
}

void MenuOptions::ToggleMusic(bool b) {
    if (GameManager* game = GameManager::Instance()) {
        game->ToggleMusic(b);
    }
}

void MenuOptions::ToggleSounds(bool b) {
    if (GameManager* game = GameManager::Instance()) {
        game->ToggleSound(b);
    }
}

void MenuOptions::SetNumberFormat(int format) {
    if (GameManager* game = GameManager::Instance()) {
        game->SetNumberFormat(format);
    }
}

void MenuOptions::SetInterfaceScale(int index) {
    constexpr int kCount = static_cast<int>(std::size(GameOptions::kInterfaceScales));
    GameManager* game = GameManager::Instance();
    // The index reads a fixed array, so a value outside it changes nothing.
    if (game != nullptr && index >= 0 && index < kCount) {
        game->SetInterfaceScale(GameOptions::kInterfaceScales[index]);
    }
}

void MenuOptions::SendMail() {
    SendEmail(Settings::Active().GetSupportEmail(), kMailSubject, "");
}

void MenuOptions::RateApp() {
    engine::SystemInfo::OpenURL(StoreLink());
}

void MenuOptions::VisitReddit() {
    engine::SystemInfo::OpenURL(Settings::Active().GetCommunityPage());
}

void MenuOptions::SendEmail(std::string_view email, std::string_view subject,
                            std::string_view body) {
    engine::SystemInfo::OpenURL(MailLink(email, subject, body));
}

std::string MenuOptions::MailLink(std::string_view email, std::string_view subject,
                                  std::string_view body) {
    std::string link = "mailto:";
    // Subject and body are escaped so that an '&' or '?' in them cannot end the field early.
    link.append(email).append("?subject=").append(MyEscapeURL(subject));
    link.append("&body=").append(MyEscapeURL(body));
    return link;
}

std::string MenuOptions::StoreLink() {
    const Settings& settings = Settings::Active();
    const std::string& webPage = settings.GetStoreWebPage();
    // Either prefix is followed at once by the identifier, so the web page setting has to end
    // exactly where the identifier belongs.
    return (webPage.empty() ? std::string(kMarketLink) : webPage) + settings.GetApplicationId();
}

// Works in two passes: "a+b c" first becomes "a%2Bb+c" and then "a%2Bb%20c".
std::string MenuOptions::MyEscapeURL(std::string_view text) {
    // A '+' of the text itself is "%2B" by now, so only the spaces change.
    std::string escaped = EscapeQueryValue(text);
    std::string out;
    out.reserve(escaped.size());
    for (char c : escaped) {
        if (c == '+') {
            out += "%20";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace delvora
