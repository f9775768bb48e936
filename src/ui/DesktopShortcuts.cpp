/*
 * Turns key presses into option changes and opens or closes the key list. Each option key flips
 * the menu's widget if there is one, going by the widget's own state; otherwise it calls the
 * menu's handler with a value worked out from the stored option.
 */
#include "ui/DesktopShortcuts.h"

#include "engine/Input.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Toggle.h"
#include "game/GameManager.h"
#include "ui/MenuOptions.h"

namespace delvora {

void DesktopShortcuts::Update() {
    using engine::Input;
    using engine::Key;
    // Without an options menu the whole update is skipped, F1 included.
    if (menuOptions == nullptr) {
        return;
    }
    const GameOptions& options = GameManager::GetGameOptions();
    if (Input::GetKeyDown(Key::M)) {
        if (menuOptions->toggleMusic != nullptr) {
            menuOptions->toggleMusic->SetIsOn(!menuOptions->toggleMusic->isOn());
        } else {
            menuOptions->ToggleMusic(!options.GetMusic());
        }
    }
    if (Input::GetKeyDown(Key::S)) {
        if (menuOptions->toggleSound != nullptr) {
            menuOptions->toggleSound->SetIsOn(!menuOptions->toggleSound->isOn());
        } else {
            menuOptions->ToggleSounds(!options.GetSound());
        }
    }
    if (Input::GetKeyDown(Key::N)) {
        // Scientific goes to LetterCode and any other format goes to Scientific, so from the
        // second press on N alternates between these two.
        const int next = options.GetNumberFormat() == NumberFormat::Scientific
                             ? static_cast<int>(NumberFormat::LetterCode)
                             : static_cast<int>(NumberFormat::Scientific);
        if (menuOptions->dropdownNumberFormat != nullptr) {
            menuOptions->dropdownNumberFormat->SetValue(next);
        } else {
            menuOptions->SetNumberFormat(next);
        }
    }
    if (Input::GetKeyDown(Key::F1) && menuKeys != nullptr) {
        if (menuKeys->IsMenuOpen()) {
            menuKeys->Close();
        } else {
            menuKeys->Show();
        }
    }
}

}  // namespace delvora
