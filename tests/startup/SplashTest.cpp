/*
 * Checks how the splash scene fills its bar, words its percentage and hands over to the mine. One
 * test feeds values straight to a bare Splash with hand-made widgets; the others boot a harness,
 * load the "Splash" scene and step frames, finding the live Splash anew for every reading. Boot
 * has to come first, since the scene helpers go through the harness. Two ways into the mine are
 * covered: the full five seconds without an ad, and the short way when an ad is ready beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ads/RewardedVideoAd.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "localization/LocalizationManager.h"
#include "startup/Splash.h"

namespace delvora {
namespace {

// Kept across scene loads: what the splash showed in each frame's LateUpdate, so a frame whose
// end already activates the mine is still seen.
class SplashProbe : public engine::Component {
public:
    struct Frame {
        std::string scene;
        std::string label;  // empty without a splash
        // -1 lies outside the 0 to 0.9 the splash shows, so a frame without a splash can't pass
        // for an empty bar.
        float bar = -1;
        bool activationAllowed = false;
    };
    std::vector<Frame> frames;

    // Appends one record per frame whether or not a splash exists, so the size of frames is also
    // the number of frames that ran since the probe was added.
    void LateUpdate() override {
        Frame frame;
        frame.scene = engine::Application::Current()->scenes().GetActiveScene()->name();
        if (auto* splash = engine::FindObjectOfType<Splash>()) {
            frame.label = splash->txtProgressVal->text();
            frame.bar = splash->sliderProgress->value();
            frame.activationAllowed = splash->IsActivationAllowed();
        }
        frames.push_back(frame);
    }
};

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override {
        // The harness goes while the log is still quiet, so nothing its teardown writes gets
        // through.
        harness.reset();
        engine::Log::SetQuiet(false);
    }

    void Boot(engine::testing::HarnessOptions options = {}) {
        harness = std::make_unique<engine::testing::Harness>(options);
    }
    Splash* TheSplash() const { return engine::FindObjectOfType<Splash>(); }
    std::string SceneName() const { return harness->App().scenes().GetActiveScene()->name(); }
    std::string Label() const { return TheSplash()->txtProgressVal->text(); }
    float Bar() const { return TheSplash()->sliderProgress->value(); }
    // Call it before loading the scene to be watched. The object survives the load, so the
    // returned pointer can still be read when another scene is active.
    SplashProbe* AddProbe() {
        engine::GameObject* object =
            harness->App().scenes().GetActiveScene()->CreateObject("SplashProbe");
        auto* probe = object->AddComponent<SplashProbe>();
        engine::DontDestroyOnLoad(*object);
        return probe;
    }

    std::unique_ptr<engine::testing::Harness> harness;
};

TEST(SplashProgress, BarStopsAtNinetyAndTheLabelRoundsHalvesToEven) {
    Splash splash;
    engine::widgets::Slider bar;
    engine::widgets::Text label;
    splash.sliderProgress = &bar;
    splash.txtProgressVal = &label;
    struct Case {
        float f;
        float bar;
        const char* label;
    };
    // The eighths are exact in binary, so 12.5, 37.5 and 62.5 are true halves and go to the even
    // neighbours 12, 38 and 62. Beyond the stop, 0.95, 7 and infinity all end at 0.9, while -1 and
    // NaN end at 0.
    for (const Case& c :
         {Case{0, 0, "0%"}, Case{0.125f, 0.125f, "12%"}, Case{0.375f, 0.375f, "38%"},
          Case{0.625f, 0.625f, "62%"}, Case{0.5f, 0.5f, "50%"}, Case{0.9f, 0.9f, "90%"},
          Case{0.95f, 0.9f, "90%"}, Case{7, 0.9f, "90%"}, Case{-1, 0, "0%"},
          Case{std::numeric_limits<float>::quiet_NaN(), 0, "0%"},
          Case{std::numeric_limits<float>::infinity(), 0.9f, "90%"}}) {
        SCOPED_TRACE(c.f);
        splash.UpdateProgress(c.f);
        EXPECT_FLOAT_EQ(bar.value(), c.bar);
        EXPECT_EQ(label.text(), c.label);
    }
}

TEST_F(SplashTest, StartsTheRunsOnlyAdManagerWhichTheMineThenUses) {
    Boot();
    harness->LoadScene("Splash");
    auto* ads = engine::RewardedVideoAd::GetInstance();
    ASSERT_EQ(engine::FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_TRUE(engine::FindObjectOfType<AdManager>()->IsInitialized());
    EXPECT_EQ(ads->loadRequestCount(), 1);
    EXPECT_TRUE(ads->mediationConsent());

    ASSERT_TRUE(harness->RunUntil([&] { return SceneName() == "CoalMine"; }, 6));
    // Counted again in the mine: a second manager or a second load request here would mean the
    // mine had started its own instead of using the splash's.
    EXPECT_EQ(engine::FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<LocalizationManager>().size(), 1u);
    EXPECT_EQ(ads->loadRequestCount(), 1);
}

TEST_F(SplashTest, WithoutAnAdTheBarFillsForFiveSecondsAndStopsAtNinety) {
    Boot();
    harness->LoadScene("Splash");
    // GetTimeLeft counts up from zero. It is a sum of frame times, so the small allowance keeps a
    // sum just under 2.5 from costing one more frame, which the next check would reject. The bar
    // is then 2.5 / 5 = 0.5.
    ASSERT_TRUE(harness->RunUntil([&] { return TheSplash()->GetTimeLeft() >= 2.5f - 1e-4f; }, 3));
    EXPECT_NEAR(TheSplash()->GetTimeLeft(), 2.5f, 1e-3f);
    EXPECT_NEAR(Bar(), 0.5f, 1e-4f);
    EXPECT_EQ(Label(), "50%");

    ASSERT_TRUE(harness->RunUntil([&] { return TheSplash()->GetTimeLeft() >= 4.5f - 1e-4f; }, 3));
    // From 4.5 s to the end the bar and the label stay put, and the mine waits for its gate.
    while (TheSplash()->GetTimeLeft() < Splash::SplashTime) {
        EXPECT_NEAR(Bar(), 0.9f, 1e-4f);
        EXPECT_EQ(Label(), "90%");
        EXPECT_FALSE(TheSplash()->IsActivationAllowed());
        harness->Step(1);
        // Asserted rather than expected, because the loop condition reads the splash again and
        // needs one to be there.
        ASSERT_EQ(SceneName(), "Splash");
    }
    EXPECT_EQ(Label(), "90%");
    // The frame that reached five seconds still belongs to the splash; it takes one more to bring
    // in the mine.
    harness->Step(1);
    EXPECT_EQ(SceneName(), "CoalMine");
}

TEST_F(SplashTest, AStepThatPassesFiveSecondsShowsNinetyFirstAndActivatesAtTheNext) {
    engine::testing::HarnessOptions options;
    options.frameSeconds = 0.3;  // 4.8 s after 15 frames, 5.1 s after the 16th
    Boot(options);
    harness->LoadScene("Splash");
    ASSERT_TRUE(
        harness->RunUntil([&] { return TheSplash()->GetTimeLeft() >= Splash::SplashTime; }, 6));
    EXPECT_GT(TheSplash()->GetTimeLeft(), Splash::SplashTime);
    // 5.1 / 5 is 1.02, past the stop, so the label is held at 90% instead of showing 102%.
    EXPECT_EQ(Label(), "90%");
    EXPECT_FALSE(TheSplash()->IsActivationAllowed());
    EXPECT_EQ(SceneName(), "Splash");
    harness->Step(1);
    EXPECT_EQ(SceneName(), "CoalMine");
}

TEST_F(SplashTest, AnAdReadyAtTheFirstStepLetsTheMineInAtTheSecond) {
    // A run that has an ad loaded already, as after a withdrawal brings the player back round.
    Boot();
    harness->LoadScene("CoalMine");
    engine::RewardedVideoAd::GetInstance()->ScriptLoadSucceeds();
    harness->Step(1);
    // Readiness has to hold before the splash loads, or the splash would take its five-second way
    // and the probe would record many frames.
    ASSERT_TRUE(AdManager::IsVideoAdReady());
    SplashProbe* probe = AddProbe();

    harness->LoadScene("Splash");
    // The one frame of the splash showed the bar at its stop; the mine came in at its end.
    ASSERT_EQ(probe->frames.size(), 1u);
    const SplashProbe::Frame& shown = probe->frames[0];
    EXPECT_EQ(shown.scene, "Splash");
    EXPECT_EQ(shown.label, "90%");
    EXPECT_FLOAT_EQ(shown.bar, 0.9f);
    // The probe's only record has the gate shut, yet the mine is active when LoadScene returns:
    // the switch comes after that frame's LateUpdate.
    EXPECT_FALSE(shown.activationAllowed);
    EXPECT_EQ(SceneName(), "CoalMine");
}

}  // namespace
}  // namespace delvora
