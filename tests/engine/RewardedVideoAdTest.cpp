/*
 * Drives a rewarded ad through scripted loads and closes, and checks which events and application
 * callbacks arrive and on which frame. A recording component in the scene and the handlers on the
 * ad's events append to one journal, so a test can compare their order. A scripted outcome is
 * delivered by the next engine step, which gives the usual sequence: load, script the result,
 * step, show, script the close, step.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Scene.h"
#include "engine/ads/RewardedVideoAd.h"

using engine::RewardedVideoAd;
using Journal = std::vector<std::string>;

namespace {

struct AdFixture {
    // Has to outlive the engine, because tearing the scene down still makes the recorder write
    // here.
    Journal journal;
    std::unique_ptr<EngineFixture> engine;
    RewardedVideoAd* ad = nullptr;

    AdFixture() {
        engine = std::make_unique<EngineFixture>(std::filesystem::path{}, /*scriptedAds=*/true);
        engine->Load("s", [this](engine::Scene& scene) {
            scene.CreateObject("r")->AddComponent<Recorder>(&journal, "r");
        });
        engine->Step();
        ad = RewardedVideoAd::GetInstance();
        ad->OnAdLoaded.Subscribe([this] { journal.push_back("loaded"); });
        ad->OnAdFailedToLoad.Subscribe(
            [this](const std::string& m) { journal.push_back("failed " + m); });
        ad->OnAdClosed.Subscribe([this] { journal.push_back("closed"); });
        // Discards what waking and the first frame recorded, so a test starts from an empty
        // journal.
        journal.clear();
    }
    ~AdFixture() { engine.reset(); }

    // Matches substrings, so "Update" also removes "r:LateUpdate". Without this filter every extra
    // step would add lines that the expected sequences do not list.
    Journal Lifecycle() const {
        Journal out;
        for (const auto& line : journal) {
            if (line.find("Update") == std::string::npos &&
                line.find("Start") == std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }

    void Load() {
        ad->LoadAd(engine::AdRequestBuilder().AddKeyword("game").Build(), "unit");
        ad->ScriptLoadSucceeds();
        engine->Step();
    }
};

}  // namespace

TEST(RewardedVideoAd, LoadsAndFailuresArriveFromTheFrameLoop) {
    AdFixture f;
    f.ad->LoadAd(engine::AdRequestBuilder().AddKeyword("game").SetBirthday(42).Build(), "unit-1");
    EXPECT_FALSE(f.ad->IsLoaded());
    f.ad->ScriptLoadFails("No fill");
    EXPECT_TRUE(f.Lifecycle().empty()) << "events wait for the frame loop";
    f.engine->Step();
    EXPECT_EQ(f.Lifecycle(), (Journal{"failed No fill"}));
    EXPECT_EQ(f.ad->lastRequest().keyword, "game");
    EXPECT_EQ(f.ad->lastRequest().birthdayTicks, 42);
    EXPECT_EQ(f.ad->lastAdUnitId(), "unit-1");
    f.journal.clear();
    f.Load();
    EXPECT_EQ(f.Lifecycle(), (Journal{"loaded"}));
    EXPECT_TRUE(f.ad->IsLoaded());
}

TEST(RewardedVideoAd, ShowingFollowsThePhonesBackgroundOrder) {
    AdFixture f;
    f.Load();
    int rewards = 0;
    f.ad->OnAdRewarded.Subscribe([&](const engine::AdReward&) {
        ++rewards;
        f.journal.push_back("rewarded");
    });
    f.journal.clear();
    f.ad->Show();
    // Both calls happen inside Show itself, since no step has run yet.
    EXPECT_EQ(f.Lifecycle(), (Journal{"r:Blur", "r:Pause"}));
    EXPECT_FALSE(f.ad->IsLoaded());
    const double frozenAt = f.engine->app->frameTime().time;
    f.engine->Step(5);
    EXPECT_EQ(f.engine->app->frameTime().time, frozenAt)
        << "the game's frames stop while the ad shows";
    f.journal.clear();
    f.ad->ScriptClose(true);
    f.engine->Step();
    EXPECT_EQ(f.Lifecycle(), (Journal{"rewarded", "closed"}));
    f.journal.clear();
    // The frame after the reward and closing events delivers nothing; Resume and Focus follow one
    // frame later, so game code hears of the reward before it hears of the return.
    f.engine->Step();
    EXPECT_EQ(f.Lifecycle(), (Journal{}));
    f.journal.clear();
    f.engine->Step();
    EXPECT_EQ(f.Lifecycle(), (Journal{"r:Resume", "r:Focus"}));
    EXPECT_EQ(rewards, 1);
}

TEST(RewardedVideoAd, ClosingEarlyPaysNothingAndClearedHandlersAreGone) {
    AdFixture f;
    f.Load();
    int rewards = 0;
    f.ad->OnAdRewarded.Subscribe([&](const engine::AdReward&) { ++rewards; });
    f.ad->Show();
    f.ad->ScriptClose(false);
    // Three steps cover the closing events, the empty frame and the return to the foreground, so
    // the second load starts with the game running again.
    f.engine->Step(3);
    EXPECT_EQ(rewards, 0);
    f.ad->ClearRewardedHandlers();
    f.Load();
    f.ad->Show();
    f.ad->ScriptClose(true);
    f.engine->Step(3);
    EXPECT_EQ(rewards, 0);
    // The one handler left is the fixture's own "closed" subscription.
    EXPECT_EQ(f.ad->OnAdClosed.HandlerCount(), 1u) << "clearing rewarded handlers keeps the others";
}

TEST(RewardedVideoAd, ShowWithoutALoadedAdDoesNothing) {
    AdFixture f;
    f.journal.clear();
    f.ad->Show();
    EXPECT_FALSE(f.ad->IsShowing());
    EXPECT_TRUE(f.Lifecycle().empty());
}
