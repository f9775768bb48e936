#include "ui/MenuIdleReward.h"

#include "engine/widgets/Text.h"
#include "game/GameManager.h"

namespace delvora {

void MenuIdleReward::SetReward(const LargeNumber& lnRew) {
    lnReward.Set(lnRew);
    lnReward.Mul(2.0);
    if (txtMoney != nullptr) {
        txtMoney->SetText(lnReward.GetAsString());
    }
}

void MenuIdleReward::Collect() {
    // 1. Closing first: a second press on the closing menu finds the amount gone.
    Close();
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        return;
    }
    // 2.-4.
    game->Earn(lnReward, true, true);
    lnReward.ClearToZero();
    game->PlaySound("Menu_Reward");
}

}  // namespace delvora
