/*
 * Shows the purse as text whenever the GameManager reports a change, registered from Start until
 * OnDestroy.
 */
#include "ui/MoneyLabel.h"

#include "core/LargeNumber.h"
#include "engine/widgets/Text.h"
#include "game/GameManager.h"

namespace delvora {

void MoneyLabel::Start() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->AddUpdateMoney(this);
    }
}

void MoneyLabel::OnDestroy() {
    if (GameManager* manager = GameManager::Instance()) {
        // Without this the manager would keep a pointer to a destroyed label.
        manager->RemoveUpdateMoney(this);
    }
}

void MoneyLabel::OnMoneyUpdate(const LargeNumber& lnNewMoney) {
    if (txtMoney != nullptr) {
        txtMoney->SetText(lnNewMoney.GetAsString());
    }
}

}  // namespace delvora
