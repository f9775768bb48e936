#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Task.h"
#include "engine/ads/RewardedVideoAd.h"

namespace delvora {

// Keeps one rewarded video loaded or loading for the whole run and tells the game whether one is
// ready. It never shows an ad: the features that pay rewards subscribe their own handler to the
// shared ad object and show it; every new request clears those handlers, so each ad pays only
// the handlers subscribed for it. Lives on an object kept across scene loads.
class AdManager : public engine::Component {
public:
    static constexpr double RetryDelaySeconds = 5.0;
    static constexpr const char* Keyword = "game";

    ~AdManager() override;

    // Runs once; later calls return at once.
    void Init();
    void RequestAd();
    static engine::AdRequestBuilder& ModifyBuilder(engine::AdRequestBuilder& builder);

    // Work without an initialised manager. Null / false when the platform has no ad object.
    static engine::RewardedVideoAd* GetVideoAd();
    static bool IsVideoAdReady();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoClosed();

    void Awake() override;
    // The overlay's texts in the player's language: the text table may come after this object.
    void Start() override;
    void OnDestroy() override;

    bool IsInitialized() const { return isInit; }
    bool IsRetryPending() const { return coRetryLoad.IsRunning(); }

private:
    static engine::AdOverlayTexts OverlayTexts();
    engine::Task CoRetryLoad();
    engine::Task CoDelayedClose();
    void Unsubscribe();

    engine::RewardedVideoAd* videoAd = nullptr;
    bool isInit = false;
    engine::TaskHandle coRetryLoad;

    engine::Event<>::Token loadedToken = 0;
    engine::Event<std::string>::Token failedToken = 0;
    engine::Event<>::Token closedToken = 0;
};

}  // namespace delvora
