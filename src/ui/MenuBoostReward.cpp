#include "ui/MenuBoostReward.h"

#include "boosts/BoostManager.h"
#include "engine/Application.h"
#include "engine/widgets/PanelGroup.h"
#include "game/GameManager.h"
#include "ui/MenuBoost.h"

namespace delvora {

void MenuBoostReward::Show() {
    Menu::Show();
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
