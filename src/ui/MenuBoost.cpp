#include "ui/MenuBoost.h"

#include <string>

#include "ads/AdManager.h"
#include "boosts/BoostManager.h"
#include "core/DecimalText.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ads/RewardedVideoAd.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "game/GameManager.h"
#include "localization/FixedTexts.h"
#include "ui/MenuBoostReward.h"

namespace delvora {

void MenuBoost::OnStart() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnVideoAdStateChange.Subscribe([this](bool state) { OnVideoAdStateChange(state); });
    }
    if (btnBoost != nullptr) {
        btnBoost->interactable = false;
    }
}

void MenuBoost::OnDestroy() {
    // The ad object outlives the scene.
    if (engine::RewardedVideoAd* ad = AdManager::GetVideoAd()) {
        ad->OnAdRewarded.Unsubscribe(rewardToken);
    }
}

void MenuBoost::OnVideoAdStateChange(bool state) {
    // Also while closed, so the button is right the moment the menu opens.
    if (btnBoost != nullptr) {
        btnBoost->interactable = state;
    }
}

void MenuBoost::Boost() {
    engine::RewardedVideoAd* ad = AdManager::GetVideoAd();
    if (ad == nullptr || !ad->IsLoaded()) {
        return;
    }
    // Cleared by the ad manager's next request, so this handler pays for this ad only. The menu
    // stays open under the ad.
    rewardToken = ad->OnAdRewarded.Subscribe(
        [this](const engine::AdReward& reward) { HandleRewardBasedVideoRewarded(reward); });
    ad->Show();
}

void MenuBoost::HandleRewardBasedVideoRewarded(const engine::AdReward& reward) {
    engine::Log::Message("HandleRewardBasedVideoRewarded event received for " +
                         DecimalText::FormatGeneral15(reward.amount) + " " + reward.type);
    // Nothing is granted yet; the reward menu opens from the frame loop, not the ad callback.
    coShowReward = StartTask(CoShowReward());
}

engine::Task MenuBoost::CoShowReward() {
    co_await engine::NextFrame{};
    if (auto* rewardMenu = engine::FindObjectOfType<MenuBoostReward>()) {
        rewardMenu->Show();
    } else {
        engine::Log::Error("The boost menu found no reward menu to grant the boost");
    }
}

void MenuBoost::OnUpdateFrame() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        return;
    }
    const BoostManager::Boost& b = game->GetBoostManager().GetAdBoost();
    const float maxSeconds = static_cast<float>(b.GetMaxDuration());
    const float baseSeconds = static_cast<float>(b.GetBaseDuration());
    if (b.IsActive()) {
        const float remaining = static_cast<float>(b.GetRemainingSeconds());
        boostShare = remaining / maxSeconds;
        previewShare = (remaining + baseSeconds) / maxSeconds;
        if (txtBoostTime != nullptr) {
            txtBoostTime->SetText(FixedTexts::ForLabel(b.GetTimeAsString()));
        }
    } else {
        boostShare = 0;
        previewShare = baseSeconds / maxSeconds;
        if (txtBoostTime != nullptr) {
            txtBoostTime->SetText("");
        }
    }
    if (pbBoost != nullptr) {
        pbBoost->SetValueWithoutNotify(boostShare);
    }
    if (pbBoostUpdated != nullptr) {
        pbBoostUpdated->SetValueWithoutNotify(previewShare);
    }
}

}  // namespace delvora
