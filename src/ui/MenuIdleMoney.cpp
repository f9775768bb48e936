#include "ui/MenuIdleMoney.h"

#include <cstdint>
#include <string>

#include "ads/AdManager.h"
#include "boosts/BoostManager.h"
#include "core/DecimalText.h"
#include "core/Util.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ads/RewardedVideoAd.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/GameLogic.h"
#include "game/GameManager.h"
#include "game/Savegame.h"
#include "localization/FixedTexts.h"
#include "mine/ShaftManager.h"
#include "ui/MenuBoostReward.h"
#include "ui/MenuIdleReward.h"

namespace delvora {

void MenuIdleMoney::SaveLastLogin(Savegame* savegame) {
    // 1.
    const std::int64_t now = Util::GetTicksNow();
    // 2.
    GameManager* game = GameManager::Instance();
    if (game != nullptr && game->GetShaftManager() != nullptr) {
        game->GetShaftManager()->SetLastCollectTimestamp(now);
    }
    // 3.
    if (savegame != nullptr) {
        if (SavegameMine* mine = savegame->GetActiveMine()) {
            mine->lastCollectTimestamp = now;
        }
    }
}

void MenuIdleMoney::OnStart() {
    GetIdleReward();
    if (GameManager* game = GameManager::Instance()) {
        adStateToken = game->OnVideoAdStateChange.Subscribe(
            [this](bool state) { OnVideoAdStateChange(state); });
    }
    if (btnCollect != nullptr) {
        btnCollect->interactable = false;
    }
}

void MenuIdleMoney::OnDestroy() {
    // The ad object outlives the scene: a reward for an ad still on screen must not reach a menu
    // that is gone.
    if (engine::RewardedVideoAd* ad = AdManager::GetVideoAd()) {
        ad->OnAdRewarded.Unsubscribe(rewardToken);
    }
}

void MenuIdleMoney::OnVideoAdStateChange(bool state) {
    if (btnCollect != nullptr) {
        btnCollect->interactable = state;
    }
}

MenuIdleReward* MenuIdleMoney::GetIdleReward() {
    // The game manager may offer the earnings at scene start before this menu's own start.
    if (idleReward == nullptr) {
        idleReward = engine::FindObjectOfType<MenuIdleReward>();
    }
    return idleReward;
}

void MenuIdleMoney::Init(Savegame* savegame) {
    // 1. The resume after a rewarded ad must not offer a second payment over the doubled one.
    if (MenuIdleReward* reward = GetIdleReward(); reward != nullptr && reward->IsMenuOpen()) {
        return;
    }
    //    Nor may it cover the boost reward of a video longer than a short absence: collecting
    //    this menu would close that one unpaid.
    if (const auto* boostReward = engine::FindObjectOfType<MenuBoostReward>();
        boostReward != nullptr && boostReward->IsMenuOpen()) {
        return;
    }
    // 2.
    if (savegame == nullptr) {
        return;
    }
    const SavegameMine* mine = savegame->GetActiveMine();
    if (mine == nullptr) {
        return;
    }
    // 3. No automated mine, no idle income: the time of leaving stays as it was.
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->GetLogic() == nullptr) {
        return;
    }
    LargeNumber rate;
    rate.Set(game->GetLogic()->GetIdleMoney());
    if (rate.IsZero()) {
        return;
    }
    // 4.
    const std::int64_t spanTicks =
        Util::SubtractTicks(Util::GetTicksNow(), mine->lastCollectTimestamp);
    const double seconds = static_cast<double>(spanTicks) / static_cast<double>(Util::ConvFactor);
    // 5.
    lnEarnIdle.ClearToZero();
    if (txtIdleTime != nullptr) {
        txtIdleTime->SetText(FixedTexts::ForLabel(Util::FormatTimeStr(spanTicks, false)));
    }
    // 6.
    if (seconds > 0) {
        lnEarnIdle.Set(rate);
        lnEarnIdle.Mul(seconds);
    }
    // 7.
    game->GetBoostManager().ApplyOfflineBoosts(lnEarnIdle, seconds, rate);
    // 8.
    if (txtIdleMoney != nullptr) {
        txtIdleMoney->SetText(lnEarnIdle.GetAsString());
    }
    if (txtDoubledMoney != nullptr) {
        LargeNumber doubled;
        doubled.Set(lnEarnIdle);
        doubled.Mul(2.0);
        txtDoubledMoney->SetText(doubled.GetAsString());
    }
    // 9. A return delivers a resume and a focus gain, each calling here: recording the time of
    //    leaving anew after paying keeps the second call from paying the same span again.
    if (seconds < MinMenuSeconds) {
        engine::Log::Message("Closing early, " + lnEarnIdle.GetAsString());
        engine::Log::Message("Closing early, " + game->GetAvailableMoney().GetAsString());
        game->Earn(lnEarnIdle, false, false);
        lnEarnIdle.ClearToZero();
        SaveLastLogin(savegame);
        return;
    }
    // 10. Already open: only the labels and the amount were renewed.
    Show();
}

void MenuIdleMoney::Collect(int multiplier) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        return;
    }
    if (multiplier != 2) {
        lnEarnIdle.Mul(static_cast<double>(multiplier > 1 ? multiplier : 1));
        game->Earn(lnEarnIdle, true, true);
        lnEarnIdle.ClearToZero();
        game->GetBoostManager().RefreshBoosts();
        Close();
        return;
    }
    // 1. The menu stays open when no ad is ready.
    engine::RewardedVideoAd* ad = AdManager::GetVideoAd();
    if (ad == nullptr || !ad->IsLoaded()) {
        return;
    }
    // 2. Recorded before the ad plays: an ad closed without its reward pays nothing, and this
    //    absence is not offered again.
    SaveLastLogin(game->GetSavegame());
    // 3.
    Close();
    // 4. Cleared by the ad manager's next request, so this handler pays for this ad only.
    rewardToken = ad->OnAdRewarded.Subscribe(
        [this](const engine::AdReward& reward) { HandleRewardBasedVideoRewarded(reward); });
    ad->Show();
}

void MenuIdleMoney::HandleRewardBasedVideoRewarded(const engine::AdReward& reward) {
    engine::Log::Message("HandleRewardBasedVideoRewarded event received for " +
                         DecimalText::FormatGeneral15(reward.amount) + " " + reward.type);
    MenuIdleReward* rewardMenu = GetIdleReward();
    if (rewardMenu == nullptr) {
        engine::Log::Error("The idle-earnings menu has no reward menu to pay the doubled amount");
        return;
    }
    rewardMenu->SetReward(lnEarnIdle);
    // Opened from the frame loop, not from inside the ad service's callback.
    coShowReward = StartTask(CoShowReward());
}

engine::Task MenuIdleMoney::CoShowReward() {
    co_await engine::NextFrame{};
    idleReward->Show();
    lnEarnIdle.ClearToZero();
}

}  // namespace delvora
