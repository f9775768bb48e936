/*
 * Offers the manager of the current workplace for hire and keeps price and button in step with the
 * player's money. Show fills the content through the base class and then subscribes to money
 * changes, each of which refreshes it again until Close unsubscribes. Hire spends the price,
 * assigns the manager and moves on to the effect menu.
 */
#include "ui/MenuHireManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/GameManager.h"
#include "mine/Manager.h"
#include "mine/Workplace.h"
#include "ui/MenuEffectManager.h"

namespace delvora {

namespace {
const engine::Color kAffordableColor = engine::Color::Black();
const engine::Color kUnaffordableColor = engine::Color::Hex(0xe04040);
}  // namespace

void MenuHireManager::Show() {
    Menu::Show();
    if (GameManager* game = GameManager::Instance()) {
        game->AddUpdateMoney(this);
    }
}

void MenuHireManager::Close() {
    Menu::Close();
    if (GameManager* game = GameManager::Instance()) {
        game->RemoveUpdateMoney(this);
    }
}

void MenuHireManager::UpdateMenuContent() {
    if (workplace == nullptr || workplace->manager == nullptr) {
        engine::Log::Error("The hire menu was shown without a workplace and its manager");
        // Only the button is switched off; the price text keeps what it showed before.
        btnHire->interactable = false;
        return;
    }
    const LargeNumber& lnHireCost = workplace->manager->GetHireCost();
    // 1. and 2.
    const bool canHire = workplace->GetUpgradeLevel() < workplace->GetMaxUpgradeLevel() &&
                         GameManager::Instance()->HasMoney(lnHireCost);
    btnHire->interactable = canHire;
    // The colour follows canHire, not the money alone: at the top level the price is red even when
    // the player could pay it.
    txtHireCost->color = canHire ? kAffordableColor : kUnaffordableColor;
    // Weight as well as colour, for players who cannot tell red from black.
    txtHireCost->bold = canHire;
    // 3.
    txtHireCost->SetText(lnHireCost.GetAsString());
}

void MenuHireManager::OnMoneyUpdate(const LargeNumber& money) {
    (void)money;
    if (IsMenuOpen()) {
        UpdateMenuContent();
    }
}

void MenuHireManager::Hire() {
    if (workplace == nullptr || workplace->manager == nullptr) {
        return;
    }
    GameManager* game = GameManager::Instance();
    // 1. A failure shows the insufficient-funds notice and changes nothing.
    if (!game->TrySpend(workplace->manager->GetHireCost(), true, false)) {
        return;
    }
    // 2. to 4.
    workplace->manager->Assign();
    game->PlaySound("Buy");
    // Has to come before the effect menu is shown, because closing any menu closes all open ones
    // and would take the new menu with it.
    Close();
    // 5.
    if (menuEffect != nullptr) {
        // Show builds its rows from the workplace set here, so the order is fixed.
        menuEffect->InitMenu(workplace);
        menuEffect->Show();
    }
}

}  // namespace delvora
