/*
 * Keeps the top bar in step with the game. Purse changes and a call per frame come from the
 * manager's frame pass, while workplace events trigger a full recomputation of the idle rate.
 * Start connects all three, then computes once itself so the rate is shown before any event
 * arrives.
 */
#include "game/GameLogic.h"

#include <string>

#include "boosts/BoostManager.h"
#include "core/FloatText.h"
#include "engine/GameObject.h"
#include "engine/widgets/Text.h"
#include "game/GameManager.h"
#include "localization/FixedTexts.h"
#include "localization/LocalizationManager.h"
#include "mine/Elevator.h"
#include "mine/Manager.h"
#include "mine/ShaftManager.h"
#include "mine/Warehouse.h"

namespace delvora {

namespace {
// A missing workplace counts as unmanaged, so true also proves the pointer usable.
bool HasHiredManager(const Workplace* workplace) {
    return workplace != nullptr && workplace->manager != nullptr &&
           workplace->manager->IsAssigned();
}

void AddProduction(LargeNumber& sum, const LargeNumber* production) {
    if (production != nullptr) {
        sum.Add(*production);
    }
}
}  // namespace

void GameLogic::Start() {
    GameManager* game = GameManager::Instance();
    game->OnWorkplaceUpdate.Subscribe([this](Workplace* w) { OnWorkplaceUpdate(w); });
    // The manager's change flag starts out true, so its first pass hands the opening purse to
    // listeners added by then.
    game->AddUpdateMoney(this);
    game->AddUpdateFrame(this);
    CalcIdleMoney();
}

void GameLogic::OnMoneyUpdate(const LargeNumber& newMoney) {
    if (txtMoney != nullptr) {
        txtMoney->SetText(newMoney.GetAsString());
    }
}

void GameLogic::OnFrameUpdate() {
    BoostManager& boosts = GameManager::Instance()->GetBoostManager();
    // 1.-2. A label that is switched off keeps its last text.
    const float m = boosts.GetBoostMultiplier();
    for (engine::widgets::Text* label : txtBoostMultiplier) {
        // A multiplier of exactly 1 changes nothing, so it hides the label.
        if (m > 1) {
            std::string text = FloatToText(m);
            text.insert(0, 1, 'x');
            label->SetText(std::move(text));
            label->gameObject()->SetActive(true);
        } else {
            label->gameObject()->SetActive(false);
        }
    }
    // 3.
    if (txtBoostTime == nullptr) {
        return;
    }
    // The countdown follows the ad boost alone, whatever the multiplier above came to.
    if (boosts.GetAdBoost().IsActive()) {
        txtBoostTime->SetText(FixedTexts::ForLabel(boosts.GetAdBoost().GetTimeAsString()));
    } else if (LocalizationManager* texts = LocalizationManager::instance()) {
        txtBoostTime->SetText(texts->GetLocalizedValue("Boost"));
    }
}

void GameLogic::OnWorkplaceUpdate(Workplace* w) {
    (void)w;
    CalcIdleMoney();
}

// Asking also refreshes the label and its holder, since the recomputation writes both.
const LargeNumber& GameLogic::GetIdleMoney() {
    CalcIdleMoney();
    return lnIdleMoney;
}

void GameLogic::CalcIdleMoney() {
    GameManager* game = GameManager::Instance();
    Elevator* elevator = game->GetElevator();
    Warehouse* warehouse = game->GetWarehouse();
    ShaftManager* shafts = game->GetShaftManager();
    // 1.
    lnIdleMoney.ClearToZero();
    // 2. The sum of the three, not the slowest of them: the rate is generous by design.
    if (HasHiredManager(elevator) && HasHiredManager(warehouse) && shafts != nullptr &&
        shafts->HasAnyManager()) {
        // With all posts managed, rates of 5, 4 and 3 give 12; take away the warehouse's manager
        // and the result is 0, not 8.
        AddProduction(lnIdleMoney, elevator->GetTotalProduction());
        AddProduction(lnIdleMoney, warehouse->GetTotalProduction());
        lnIdleMoney.Add(shafts->GetTotalProduction());
    }
    // 3.
    if (holderIdleIncome != nullptr) {
        holderIdleIncome->SetActive(!lnIdleMoney.IsZero());
    }
    // 4.
    if (txtIdleMoney != nullptr) {
        // Written even at zero, so the text is current when the holder reappears.
        txtIdleMoney->SetText(lnIdleMoney.GetAsString() + "/s");
    }
}

}  // namespace delvora
