#include "ui/MenuBoostReward.h"

#include <string>

#include "boosts/BoostManager.h"
#include "engine/Application.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/Text.h"
#include "game/GameManager.h"
#include "localization/FixedTexts.h"
#include "ui/MenuBoost.h"

namespace delvora {

void MenuBoostReward::Show() {
    Menu::Show();
    if (txtHours != nullptr) {
        // A duration as the game writes every one, shown in the player's language.
        std::string hours(1, '+');
        hours.append(std::to_string(BoostManager::SingleAdBoost / 3600));
        hours.push_back('h');
        txtHours->SetText(FixedTexts::ForLabel(hours));
    }
    // Its own Show turns them on again when the collect reopens it.
    if (auto* boostMenu = engine::FindObjectOfType<MenuBoost>()) {
        if (auto* panel = boostMenu->GetComponent<engine::widgets::PanelGroup>()) {
            panel->interactable = false;
        }
    }
}

void MenuBoostReward::Collect() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        return;
    }
    // 1.
    game->GetBoostManager().NewAdBoost();
    // 2. Every open menu closes, the boost menu under this one included...
    Close();
    // 3. ...and the boost menu opens again on the new time.
    if (auto* boostMenu = engine::FindObjectOfType<MenuBoost>()) {
        boostMenu->Show();
    }
    // 4.
    game->PlaySound("Menu_Reward");
}

}  // namespace delvora
