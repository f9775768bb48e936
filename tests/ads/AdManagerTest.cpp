/*
 * Drives AdManager through a scripted rewarded video service, stepping the engine frame by frame
 * and comparing load requests, readiness reports and log lines. AdFixture loads a mine scene,
 * steps past its start-up report and clears what it recorded, so a test sees just what it causes.
 * A scripted load result or close takes effect in a later frame, which is why the fixture's
 * helpers pair each one with a step.
 */
#include "ads/AdManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "consent/MenuPolicyHelper.h"
#include "engine/EngineFixture.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ads/RewardedVideoAd.h"
#include "game/GameManager.h"
#include "scenes/StartupBuilders.h"

namespace {

using delvora::AdManager;
using delvora::GameManager;
using engine::RewardedVideoAd;
using Lines = std::vector<std::string>;

// Has to equal the time one engine step advances, or RunSeconds would turn seconds into the wrong
// number of frames.
constexpr double kFrameSeconds = 1.0 / 30;

// A mine-like scene with the game manager, and the ad manager made by the start-up builder; the
// test hears every readiness report and every plain log line.
struct AdFixture {
    // Declared first, so it exists before the constructor body asks for the ad service and is
    // destroyed after the other members.
    EngineFixture engine;
    RewardedVideoAd* ad = nullptr;
    AdManager* manager = nullptr;
    std::vector<bool> readiness;
    Lines log;

    AdFixture() {
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Message) {
                log.emplace_back(line);
            }
        });
        ad = RewardedVideoAd::GetInstance();
        LoadMine();
        manager = engine::FindObjectOfType<AdManager>();
        // The mine starts (loading its save) and makes its own readiness report; the tests
        // begin after it.
        Step(2);
        readiness.clear();
        log.clear();
    }
    // The sink captures this fixture, so it has to go before the log vector does.
    ~AdFixture() { engine::Log::SetSink(nullptr); }

    void LoadMine() {
        engine.Load("mine", [](engine::Scene& scene) {
            scene.CreateObject("GameManager")->AddComponent<GameManager>();
            delvora::scenes::MakeAdManager(scene);
        });
        // Every load creates a new GameManager with its own event, so the recorder has to
        // subscribe again each time.
        GameManager::Instance()->OnVideoAdStateChange.Subscribe(
            [this](bool ready) { readiness.push_back(ready); });
    }

    void Step(int frames = 1) { engine.Step(frames); }
    // Rounds to the nearest frame, so a quotient just below a whole number loses no frame: 4.9 s
    // gives 147 frames and 0.2 s gives 6.
    void RunSeconds(double seconds) { Step(static_cast<int>(seconds / kFrameSeconds + 0.5)); }

    void FinishLoading() {
        ad->ScriptLoadSucceeds();
        Step();
    }
    void FailLoading(const std::string& message) {
        ad->ScriptLoadFails(message);
        Step();
    }
    // Shows the loaded ad and closes it; the close events arrive in the following frame.
    void WatchAd(bool earned) {
        ad->Show();
        ad->ScriptClose(earned);
        Step();
    }
};

TEST(AdManager, StartsOnceWithConsentAndARequestCarryingKeywordBirthdayAndUnit) {
    delvora::Settings settings;
    settings.Set("adUnitId", "unit-under-test");
    // Must precede the fixture, whose constructor already causes the first load request.
    delvora::Settings::SetActive(settings);
    AdFixture f;
    ASSERT_NE(f.manager, nullptr);
    // The object's own creation step ran Init; the start-up code may call it again.
    f.manager->Init();
    EXPECT_TRUE(f.manager->IsInitialized());
    EXPECT_TRUE(f.ad->mediationConsent());
    // Still one request after the second Init, so repeating it is harmless.
    EXPECT_EQ(f.ad->loadRequestCount(), 1);
    EXPECT_TRUE(f.ad->IsLoading());
    EXPECT_EQ(f.ad->lastRequest().keyword, "game");
    EXPECT_EQ(f.ad->lastRequest().birthdayTicks,
              delvora::MenuPolicyHelper::GetBirthdayAsDateTime());
    EXPECT_EQ(f.ad->lastAdUnitId(), "unit-under-test");
    // The active settings outlive this test, so the defaults are put back for the next one.
    delvora::Settings::SetActive(delvora::Settings());
}

TEST(AdManager, TheRequestCarriesTheBirthdayOfTheConsentRecord) {
    AdFixture f;
    // The first request went out while the fixture was built, so the new year can show only in a
    // second one, which the failure below brings about.
    delvora::MenuPolicyHelper::SetBirthyear(36);  // 2026 - 36
    f.FailLoading("No fill");
    f.RunSeconds(5.1);
    ASSERT_EQ(f.ad->loadRequestCount(), 2);
    // Ticks of 100 ns since 1 January of year 1: 726467 days times 864000000000 ticks a day.
    EXPECT_EQ(f.ad->lastRequest().birthdayTicks, 627667488000000000) << "1 January 1990";
}

TEST(AdManager, KeptAcrossSceneLoadsAndNotBuiltTwice) {
    AdFixture f;
    // Runs the start-up builder a second time while the first manager is still alive.
    f.LoadMine();
    EXPECT_EQ(engine::FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectOfType<AdManager>(), f.manager);
    EXPECT_EQ(f.ad->loadRequestCount(), 1);
    // The surviving manager serves the new scene's game manager.
    f.FinishLoading();
    EXPECT_EQ(f.readiness, (std::vector<bool>{true}));
}

TEST(AdManager, ALoadedAdIsReportedAndLogged) {
    AdFixture f;
    EXPECT_FALSE(AdManager::IsVideoAdReady());
    f.FinishLoading();
    EXPECT_TRUE(AdManager::IsVideoAdReady());
    EXPECT_EQ(f.readiness, (std::vector<bool>{true}));
    EXPECT_EQ(f.log, (Lines{"HandleRewardBasedVideoLoaded event received"}));
}

TEST(AdManager, EveryFailureIsLoggedAndRetriedFiveSecondsLater) {
    AdFixture f;
    for (int failure = 1; failure <= 3; ++failure) {
        SCOPED_TRACE("failure " + std::to_string(failure));
        f.FailLoading("No fill " + std::to_string(failure));
        EXPECT_TRUE(f.manager->IsRetryPending());
        // Stops at 147 frames, short of the 150 that make five seconds; the next 6 frames carry
        // the clock to 153, past the delay.
        f.RunSeconds(4.9);
        EXPECT_EQ(f.ad->loadRequestCount(), failure) << "no request before the delay";
        f.RunSeconds(0.2);
        EXPECT_EQ(f.ad->loadRequestCount(), failure + 1);
        EXPECT_FALSE(f.manager->IsRetryPending());
    }
    EXPECT_EQ(f.log,
              (Lines{
                  "HandleRewardBasedVideoFailedToLoad event received with message: No fill 1",
                  "HandleRewardBasedVideoFailedToLoad event received with message: No fill 2",
                  "HandleRewardBasedVideoFailedToLoad event received with message: No fill 3",
              }));
    EXPECT_EQ(f.readiness, (std::vector<bool>{false, false, false}));
}

TEST(AdManager, AFailureWhileARetryIsPendingReplacesIt) {
    AdFixture f;
    f.FailLoading("first");
    f.RunSeconds(2);
    // Another request (as after a close) fails while the first retry still waits.
    f.ad->LoadAd(engine::AdRequestBuilder().AddKeyword("game").Build(), "unit");
    f.FailLoading("second");
    // Taken after the direct LoadAd, so the counts below measure retries alone.
    const int requests = f.ad->loadRequestCount();
    // Six seconds after the first failure but four after the second, so a request now could come
    // only from the replaced retry.
    f.RunSeconds(4);  // the first retry's moment has passed
    EXPECT_EQ(f.ad->loadRequestCount(), requests) << "the replaced retry must not fire";
    // Now 5.2 s after the second failure, so its own retry is due.
    f.RunSeconds(1.2);
    EXPECT_EQ(f.ad->loadRequestCount(), requests + 1);
    // Long enough for two more delays; no result is scripted for the retried request, so no
    // further retry may follow.
    f.RunSeconds(10);
    EXPECT_EQ(f.ad->loadRequestCount(), requests + 1) << "one retry per failure";
}

TEST(AdManager, AfterACloseTheListenersSeeFalseOneFrameLaterThenTrueOnceReloaded) {
    AdFixture f;
    f.FinishLoading();
    f.readiness.clear();
    f.WatchAd(true);  // the close arrives in this frame
    EXPECT_TRUE(f.readiness.empty()) << "the close is handled a frame later";
    EXPECT_EQ(f.ad->loadRequestCount(), 1);
    f.Step();
    EXPECT_EQ(f.readiness, (std::vector<bool>{false}));
    EXPECT_EQ(f.ad->loadRequestCount(), 2);
    f.FinishLoading();
    EXPECT_EQ(f.readiness, (std::vector<bool>{false, true}));
    EXPECT_TRUE(AdManager::IsVideoAdReady());
}

TEST(AdManager, ARewardHandlerSubscribedForOneAdIsNotCalledForTheNext) {
    AdFixture f;
    f.FinishLoading();
    int firstPaid = 0;
    int secondPaid = 0;
    AdManager::GetVideoAd()->OnAdRewarded.Subscribe([&](engine::AdReward) { ++firstPaid; });
    f.WatchAd(true);
    f.Step();  // the delayed close requests the next ad
    EXPECT_EQ(firstPaid, 1);
    f.FinishLoading();
    // The first handler is never unsubscribed here. That firstPaid stays at 1 below shows that
    // handling the close dropped it.
    AdManager::GetVideoAd()->OnAdRewarded.Subscribe([&](engine::AdReward) { ++secondPaid; });
    f.WatchAd(true);
    EXPECT_EQ(firstPaid, 1);
    EXPECT_EQ(secondPaid, 1);
}

TEST(AdManager, AnAdClosedWithoutTheRewardPaysNothingAndStillReloads) {
    AdFixture f;
    f.FinishLoading();
    int paid = 0;
    AdManager::GetVideoAd()->OnAdRewarded.Subscribe([&](engine::AdReward) { ++paid; });
    f.WatchAd(false);
    // WatchAd's own step delivers the close; this one lets the manager handle it and request the
    // next ad.
    f.Step();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(f.ad->loadRequestCount(), 2);
}

TEST(AdManager, WithoutAnAdServiceNothingIsReady) {
    // No fixture is built here, and the check makes sure no application is left over from another
    // test.
    ASSERT_EQ(engine::Application::Current(), nullptr);
    EXPECT_EQ(AdManager::GetVideoAd(), nullptr);
    EXPECT_FALSE(AdManager::IsVideoAdReady());
}

TEST(AdManager, TheMineReportsTheCurrentReadinessOneFrameAfterItStarts) {
    struct Case {
        const char* name;
        bool adLoaded;
    };
    for (const Case& c : {Case{"ready", true}, Case{"not ready", false}}) {
        SCOPED_TRACE(c.name);
        AdFixture f;
        if (c.adLoaded) {
            f.FinishLoading();
        }
        // Finishing the load reported true already; that entry must not pass for the new mine's
        // report.
        f.readiness.clear();
        // A fresh mine scene: built now, started in the next frame.
        f.LoadMine();
        f.Step();
        EXPECT_TRUE(f.readiness.empty()) << "not in the frame the mine starts";
        f.Step();
        EXPECT_EQ(f.readiness, (std::vector<bool>{c.adLoaded}));
        // Further frames show that the report is made once and not repeated each frame.
        f.Step(3);
        EXPECT_EQ(f.readiness.size(), 1u);
    }
}

}  // namespace
