#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "consent/ConsentFlowFixture.h"
#include "consent/MenuPolicy.h"
#include "engine/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/widgets/Text.h"
#include "startup/Splash.h"
#include "support/LabelLook.h"

// Draws the consent panels, the withdrawal dialog and the splash offscreen at the desktop's
// default window size in all five languages, and writes the pictures for a look (to
// DELVORA_SCREENSHOT_DIR, or the test's temporary folder). Every label must lie inside its panel,
// fit its box and be drawn at a size a player can read once it has shrunk to fit.
namespace delvora {
namespace {

using look::kHeight;
using look::kWidth;
using look::ScreenshotDir;

class StartScreensLookTest : public ConsentFlowTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ConsentFlowTest::SetUp();
        ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride(GetParam()));
        options.offscreenDrawing = true;
        options.width = kWidth;
        options.height = kHeight;
        servers.Answer("false");
    }
    void TearDown() override {
        ConsentFlowTest::TearDown();
        engine::SystemInfo::ClearLanguageOverride();
    }

    // Every label under the panel: inside it, fitting its box, big enough.
    void ExpectReadable(const std::string& panelPath, int leastLabels = 3) {
        engine::GameObject* panel = Object(panelPath);
        ASSERT_NE(panel, nullptr) << panelPath;
        // a panel has its title, text and a button at the least
        EXPECT_GE(look::ExpectLabelsReadable(harness->App(), panel), leastLabels);
    }

    void Shoot(const std::string& what) {
        harness->Step(2);
        const std::filesystem::path file =
            ScreenshotDir() / ("start_" + what + "_" + GetParam() + ".png");
        EXPECT_TRUE(harness->Screenshot(file));
        std::printf("screenshot: %s\n", file.c_str());
    }

    engine::testing::HarnessOptions options;
};

TEST_P(StartScreensLookTest, AgePanel) {
    Boot({}, options);
    Object("PolicyCanvas/AgePanel/AgeSlider")
        ->GetComponent<engine::widgets::Slider>()
        ->SetValue(16);
    Shoot("age");
    ExpectReadable("PolicyCanvas/AgePanel");
    // Fixed English in every language.
    EXPECT_EQ(Age()->txtAge->text(), "16 years old");
}

TEST_P(StartScreensLookTest, EuConsentPanel) {
    Boot([](engine::Preferences& store) { store.SetInt("policy_year", 1990); }, options);
    Tap("PolicyCanvas/ConsentPanel/ConsentToggle");
    Shoot("consent");
    ExpectReadable("PolicyCanvas/ConsentPanel");
    EXPECT_EQ(engine::FindObjectOfType<MenuPolicy>()->txtConsentToggle->text(), "ACCEPTED");
    // While the report is out (the loopback answers within a few frames).
    Tap("PolicyCanvas/ConsentPanel/Agree");
    harness->Step(1);
    if (SceneName() == "Policy") {
        EXPECT_TRUE(harness->Screenshot(ScreenshotDir() /
                                        (std::string("start_reporting_") + GetParam() + ".png")));
    }
}

TEST_P(StartScreensLookTest, AgreementOutsideTheEu) {
    Boot({}, options);
    ASSERT_TRUE(StepUntil([&] { return EuCheckDone(); }));
    ConfirmAge(30);
    Shoot("agreement");
    ExpectReadable("PolicyCanvas/AgreementPanel");
}

TEST_P(StartScreensLookTest, WithdrawalDialog) {
    Boot(
        [](engine::Preferences& store) {
            store.SetInt("policy", 2);
            store.SetInt("policy_year", 1990);
        },
        options);
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "CoalMine"; }));
    Tap("HudCanvas/TopBar/Controls/OptionsButton");
    harness->RunFor(1);
    Shoot("withdraw_button");
    ExpectReadable("MenuCanvas/MenuOptions/WithdrawConsent", 1);
    Tap("MenuCanvas/MenuOptions/WithdrawConsent");
    Shoot("withdraw");
    ExpectReadable("WithdrawCanvas/WithdrawDialog");
}

TEST_P(StartScreensLookTest, Splash) {
    Boot([](engine::Preferences& store) { store.SetInt("policy", 1); }, options);
    ASSERT_TRUE(harness->RunUntil(
        [] { return engine::FindObjectOfType<Splash>()->GetTimeLeft() >= 2.4f; }, 3));
    Shoot("splash");
    ExpectReadable("SplashCanvas");
}

INSTANTIATE_TEST_SUITE_P(Languages, StartScreensLookTest,
                         ::testing::Values("en", "de", "es", "ru", "ar"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace delvora
