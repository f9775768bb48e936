#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/Menu.h"

namespace engine::widgets {
class Dropdown;
class Toggle;
}  // namespace engine::widgets

namespace delvora {

// Music, sound, the number format and the interface scale, bound to the GameManager's option
// operations, and the links to support, the store and the community page.
class MenuOptions : public Menu {
public:
    // Set by the scene.
    engine::widgets::Toggle* toggleMusic = nullptr;
    engine::widgets::Toggle* toggleSound = nullptr;
    // Option index = NumberFormat value.
    engine::widgets::Dropdown* dropdownNumberFormat = nullptr;
    // Table keys of the drop-down's entries, in index order.
    std::vector<std::string> numberFormatKeys;
    // Option index = place in GameOptions::kInterfaceScales.
    engine::widgets::Dropdown* dropdownInterfaceScale = nullptr;

    // Copies the stored options into the widgets when the menu object is created.
    void Awake() override;
    // The drop-down's entries in the player's language, once the text table is there.
    void OnStart() override;

    void ToggleMusic(bool b);
    void ToggleSounds(bool b);
    void SetNumberFormat(int format);
    void SetInterfaceScale(int index);
    void SendMail();
    void RateApp();
    void VisitReddit();

    // The links as they are handed to the system, from the active settings.
    static std::string MailLink(std::string_view email, std::string_view subject,
                                std::string_view body);
    // The store page: the market link, or the store's web page for the same identifier when
    // that setting is given (a desktop has nothing that opens market links).
    static std::string StoreLink();
    // Query-value escaping with spaces as "%20": mail programs leave "+" as it is.
    static std::string MyEscapeURL(std::string_view text);

private:
    void InitSavedOptions();
    void SendEmail(std::string_view email, std::string_view subject, std::string_view body);
};

}  // namespace delvora
