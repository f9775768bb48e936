#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/Event.h"
#include "engine/Subsystem.h"

namespace engine {

// What a load request carries to the ad network.
struct AdRequest {
    std::string keyword;
    std::int64_t birthdayTicks = 0;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& AddKeyword(std::string keyword) {
        request_.keyword = std::move(keyword);
        return *this;
    }
    AdRequestBuilder& SetBirthday(std::int64_t ticks) {
        request_.birthdayTicks = ticks;
        return *this;
    }
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// What the ad's overlay says, in the player's language (the game sets them; English until then).
struct AdOverlayTexts {
    std::string title = "Rewarded video";
    std::string rewardEarned = "Reward earned!";
    std::string close = "Close";
    // "Reward in 5 s" for the seconds left.
    std::function<std::string(int)> countdown;
};

// Shows the full-screen ad while the game's frames are held; knows nothing of scenes.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void SetTexts(AdOverlayTexts texts) { (void)texts; }
    // Called on every held frame after polling; returns true once the player closed the ad.
    virtual bool Tick(Application& app, double secondsShown, bool rewardEarned) = 0;
    virtual void Draw(Application& app, double secondsShown, bool rewardEarned) = 0;
};

// The stand-in for a rewarded-video ad network: one shared object with loaded, failed-to-load,
// closed and rewarded events, delivered on the main thread from the frame loop.
//
// As on a phone, showing an ad sends the game to the background: focus and pause go out, the
// game's frames stop while the ad runs; after the close the frames resume, the rewarded event (if
// earned) and the closed event fire on that first frame, and two frames later pause and focus
// come back.
class RewardedVideoAd : public Subsystem {
public:
    enum class Backend {
        Simulated,  // loads take 0.5 to 2 s and fail now and then; an overlay counts down 5 s
        Scripted,   // tests decide when loads finish, whether an ad pays and when it closes
    };

    static constexpr double kRewardSeconds = 5.0;

    RewardedVideoAd(Backend backend, double fillRate, std::uint32_t seed);
    ~RewardedVideoAd() override;

    // The application's one ad object, or null when the platform has none.
    static RewardedVideoAd* GetInstance();

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdClosed;
    Event<AdReward> OnAdRewarded;

    void ClearRewardedHandlers() { OnAdRewarded.Clear(); }
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return loaded_; }
    void Show();
    void SetMediationConsent(bool consent) { mediationConsent_ = consent; }
    bool mediationConsent() const { return mediationConsent_; }

    Backend backend() const { return backend_; }
    bool IsShowing() const { return showing_; }
    bool IsLoading() const { return loading_; }
    int loadRequestCount() const { return loadRequests_; }
    const AdRequest& lastRequest() const { return lastRequest_; }
    const std::string& lastAdUnitId() const { return lastAdUnitId_; }

    // --- scripted backend (tests)
    void ScriptLoadSucceeds();
    void ScriptLoadFails(std::string message);
    // The player watched to the end (earned) or not, and closed the ad.
    void ScriptClose(bool earned);

    void SetPresenter(std::unique_ptr<AdPresenter> presenter);
    void SetOverlayTexts(AdOverlayTexts texts);
    // Share of simulated loads that succeed, 0 to 1.
    void SetFillRate(double fillRate) { fillRate_ = fillRate; }
    // Real seconds for the simulated network's delays and the countdown (a steady clock unless
    // a test installs its own).
    void SetRealClock(std::function<double()> secondsNow) { secondsNow_ = std::move(secondsNow); }

    // Subsystem hooks.
    void OnEventsPolled(Application& app) override;
    void OnBeforeTasks(Application& app) override;
    void OnDraw(Application& app) override;
    bool IsHoldingFrames() const override { return showing_; }

private:
    enum class Pending { None, Loaded, Failed };

    void FinishShow(Application& app, bool earned);

    Backend backend_;
    double fillRate_;
    std::mt19937 random_;
    bool mediationConsent_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    bool showing_ = false;
    int loadRequests_ = 0;
    AdRequest lastRequest_;
    std::string lastAdUnitId_;

    // A simulated load finishes at this real time.
    double loadDoneAtSeconds_ = 0;
    Pending pendingLoad_ = Pending::None;
    std::string pendingFailure_;

    // Showing.
    double showStartedSeconds_ = 0;
    std::optional<bool> scriptedCloseEarned_;
    bool deliverCloseEvents_ = false;
    bool closeEarned_ = false;
    int framesUntilReturn_ = -1;

    std::unique_ptr<AdPresenter> presenter_;
    std::function<double()> secondsNow_;
};

}  // namespace engine
