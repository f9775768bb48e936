#include "ads/AdManager.h"

#include "app/Settings.h"
#include "consent/MenuPolicyHelper.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "localization/FixedTexts.h"
#include "localization/LocalizationManager.h"

namespace delvora {

AdManager::~AdManager() = default;

void AdManager::Awake() {
    Init();
}

void AdManager::Start() {
    if (engine::RewardedVideoAd* ad = GetVideoAd()) {
        ad->SetOverlayTexts(OverlayTexts());
    }
}

void AdManager::OnDestroy() {
    Unsubscribe();
}

engine::AdOverlayTexts AdManager::OverlayTexts() {
    engine::AdOverlayTexts texts;
    const LocalizationManager* table = LocalizationManager::instance();
    if (table == nullptr || !table->GetIsReady()) {
        return texts;
    }
    texts.title = table->GetLocalizedValue("Ad_Title");
    texts.rewardEarned = table->GetLocalizedValue("Ad_Reward_Earned");
    texts.close = table->GetLocalizedValue("Close");
    texts.countdown = [](int secondsLeft) { return FixedTexts::AdCountdown(secondsLeft); };
    return texts;
}

void AdManager::Init() {
    // 1.
    if (isInit) {
        return;
    }
    // 2.
    if (engine::RewardedVideoAd* ad = GetVideoAd()) {
        ad->SetMediationConsent(true);
    }
    // 3. - 4.
    isInit = true;
    RequestAd();
    // 5.
    engine::DontDestroyOnLoad(*gameObject());
}

void AdManager::RequestAd() {
    // 1. Subscribed once for the life of the manager.
    if (videoAd == nullptr) {
        videoAd = GetVideoAd();
        if (videoAd == nullptr) {
            return;
        }
        loadedToken = videoAd->OnAdLoaded.Subscribe([this] { HandleRewardBasedVideoLoaded(); });
        failedToken = videoAd->OnAdFailedToLoad.Subscribe(
            [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); });
        closedToken = videoAd->OnAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); });
    }
    // 2.
    engine::AdRequestBuilder builder;
    const engine::AdRequest request = ModifyBuilder(builder).Build();
    // 3.
    videoAd->ClearRewardedHandlers();
    // 4.
    videoAd->LoadAd(request, Settings::Active().GetAdUnitId());
}

engine::AdRequestBuilder& AdManager::ModifyBuilder(engine::AdRequestBuilder& builder) {
    return builder.AddKeyword(Keyword).SetBirthday(MenuPolicyHelper::GetBirthdayAsDateTime());
}

engine::RewardedVideoAd* AdManager::GetVideoAd() {
    return engine::RewardedVideoAd::GetInstance();
}

bool AdManager::IsVideoAdReady() {
    engine::RewardedVideoAd* ad = GetVideoAd();
    return ad != nullptr && ad->IsLoaded();
}

void AdManager::HandleRewardBasedVideoLoaded() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnVideoAdStateChange.Raise(true);
    }
    engine::Log::Message("HandleRewardBasedVideoLoaded event received");
}

void AdManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    // 1. - 2.
    if (GameManager* game = GameManager::Instance()) {
        game->OnVideoAdStateChange.Raise(false);
    }
    engine::Log::Message("HandleRewardBasedVideoFailedToLoad event received with message: " +
                         message);
    // 3. - 4. One pending retry at a time: a new failure replaces it.
    coRetryLoad.Stop();
    coRetryLoad = StartTask(CoRetryLoad());
}

void AdManager::HandleRewardBasedVideoClosed() {
    // The next request is made from the frame loop, not from inside the ad service's event.
    StartTask(CoDelayedClose());
}

engine::Task AdManager::CoRetryLoad() {
    // No back-off and no limit: an ad button stays disabled only until an ad loads again.
    co_await engine::WaitSeconds{RetryDelaySeconds};
    coRetryLoad = {};
    RequestAd();
}

engine::Task AdManager::CoDelayedClose() {
    co_await engine::NextFrame{};
    if (GameManager* game = GameManager::Instance()) {
        game->OnVideoAdStateChange.Raise(false);
    }
    // Outside the mine too: the manager keeps an ad loading for the whole run.
    RequestAd();
}

void AdManager::Unsubscribe() {
    // The ad object outlives the scenes of its application; a stale pointer is not touched.
    if (videoAd == nullptr || videoAd != GetVideoAd()) {
        videoAd = nullptr;
        return;
    }
    videoAd->OnAdLoaded.Unsubscribe(loadedToken);
    videoAd->OnAdFailedToLoad.Unsubscribe(failedToken);
    videoAd->OnAdClosed.Unsubscribe(closedToken);
    videoAd = nullptr;
}

}  // namespace delvora
