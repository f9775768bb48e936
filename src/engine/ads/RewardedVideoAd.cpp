/*
 * Keeps the state of one ad from load to close and spreads its effects over the frame hooks.
 * LoadAd starts a load, whose outcome waits in pendingLoad_ until OnBeforeTasks raises the event.
 * Show sends focus and pause out and holds the frames while OnEventsPolled watches for the end.
 * FinishShow then stores the result, OnBeforeTasks raises the reward and close events, and a later
 * OnEventsPolled gives pause and focus back.
 */
#include "engine/ads/RewardedVideoAd.h"

#include <chrono>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

namespace {
double SteadyClockSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RewardedVideoAd::RewardedVideoAd(Backend backend, double fillRate, std::uint32_t seed)
    : backend_(backend), fillRate_(fillRate), random_(seed), secondsNow_(SteadyClockSeconds) {}

RewardedVideoAd::~RewardedVideoAd() = default;

RewardedVideoAd* RewardedVideoAd::GetInstance() {
    Application* app = Application::Current();
    return app != nullptr ? app->GetSubsystem<RewardedVideoAd>() : nullptr;
}

void RewardedVideoAd::SetOverlayTexts(AdOverlayTexts texts) {
    if (presenter_) {
        presenter_->SetTexts(std::move(texts));
    }
}

void RewardedVideoAd::SetPresenter(std::unique_ptr<AdPresenter> presenter) {
    presenter_ = std::move(presenter);
}

// A new request drops an ad already loaded and any outcome not yet delivered.
void RewardedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    ++loadRequests_;
    lastRequest_ = request;
    lastAdUnitId_ = adUnitId;
    loaded_ = false;
    loading_ = true;
    pendingLoad_ = Pending::None;
    if (backend_ == Backend::Simulated) {
        std::uniform_real_distribution<double> delay(0.5, 2.0);
        loadDoneAtSeconds_ = secondsNow_() + delay(random_);
    }
}

void RewardedVideoAd::ScriptLoadSucceeds() {
    if (loading_) {
        pendingLoad_ = Pending::Loaded;
    }
}

void RewardedVideoAd::ScriptLoadFails(std::string message) {
    if (loading_) {
        pendingLoad_ = Pending::Failed;
        pendingFailure_ = std::move(message);
    }
}

void RewardedVideoAd::ScriptClose(bool earned) {
    if (showing_) {
        scriptedCloseEarned_ = earned;
    }
}

void RewardedVideoAd::Show() {
    Application* app = Application::Current();
    if (!loaded_ || showing_ || app == nullptr) {
        return;
    }
    // One load pays for one show, so another LoadAd is needed before the next.
    loaded_ = false;
    // Set before the focus and pause calls, so their handlers already see the ad as showing.
    showing_ = true;
    scriptedCloseEarned_.reset();
    showStartedSeconds_ = secondsNow_();
    app->DeliverFocus(false);
    app->DeliverPause(true);
}

// Raises nothing itself. Clearing showing_ releases the held frames, and the stored result goes
// out in OnBeforeTasks.
void RewardedVideoAd::FinishShow(Application& app, bool earned) {
    app.input().ConsumeEdges();
    showing_ = false;
    deliverCloseEvents_ = true;
    closeEarned_ = earned;
}

void RewardedVideoAd::OnEventsPolled(Application& app) {
    // Idle at -1. Set to 1 in frame N, it drops to 0 in N+1 and delivers in N+2. An ad shown in
    // the meantime halts the count.
    if (framesUntilReturn_ >= 0 && !showing_) {
        if (framesUntilReturn_ == 0) {
            framesUntilReturn_ = -1;
            app.DeliverPause(false);
            app.DeliverFocus(true);
        } else {
            --framesUntilReturn_;
        }
    }
    if (!showing_) {
        return;
    }
    double shown = secondsNow_() - showStartedSeconds_;
    bool earnedSoFar = shown >= kRewardSeconds;
    if (backend_ == Backend::Scripted) {
        if (scriptedCloseEarned_) {
            FinishShow(app, *scriptedCloseEarned_);
        }
        return;
    }
    if (presenter_ == nullptr) {
        // Nothing can show the ad: the player sits it out and is paid.
        if (earnedSoFar) {
            FinishShow(app, true);
        }
        return;
    }
    if (presenter_->Tick(app, shown, earnedSoFar)) {
        FinishShow(app, earnedSoFar);
    }
}

void RewardedVideoAd::OnBeforeTasks(Application&) {
    if (deliverCloseEvents_) {
        deliverCloseEvents_ = false;
        // The pause and focus return two frames after this one.
        framesUntilReturn_ = 1;
        // The reward goes first, so a close handler can already know whether the ad paid.
        if (closeEarned_) {
            OnAdRewarded.Raise(AdReward{"Reward", 1.0});
        }
        OnAdClosed.Raise();
    }
    if (!loading_) {
        return;
    }
    if (backend_ == Backend::Simulated && pendingLoad_ == Pending::None &&
        secondsNow_() >= loadDoneAtSeconds_) {
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        // Draws lie in [0, 1), so a rate of 0 always fails and a rate of 1 always fills.
        if (draw(random_) < fillRate_) {
            pendingLoad_ = Pending::Loaded;
        } else {
            pendingLoad_ = Pending::Failed;
            pendingFailure_ = "No fill";
        }
    }
    Pending outcome = pendingLoad_;
    // The outcome and the loading flags are settled before the event is raised, so a handler may
    // call LoadAd at once without its new load being overwritten.
    pendingLoad_ = Pending::None;
    if (outcome == Pending::Loaded) {
        loading_ = false;
        loaded_ = true;
        OnAdLoaded.Raise();
    } else if (outcome == Pending::Failed) {
        loading_ = false;
        OnAdFailedToLoad.Raise(pendingFailure_);
    }
}

void RewardedVideoAd::OnDraw(Application& app) {
    if (showing_ && presenter_ != nullptr) {
        double shown = secondsNow_() - showStartedSeconds_;
        presenter_->Draw(app, shown, shown >= kRewardSeconds);
    }
}

}  // namespace engine
