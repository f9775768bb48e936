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

// Draws the consent panels, the withdrawal dialog and the splash offscreen at the desktop's
// default window size in all five languages, and writes the pictures for a look (to
// DELVORA_SCREENSHOT_DIR, or the test's temporary folder). Every label must lie inside its panel,
// fit its box and be drawn at a size a player can read once it has shrunk to fit.
namespace delvora {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kSmallestReadablePixels = 14;
// The labels' own shrinking, as the text widget does it.
constexpr float kSmallestShrink = 0.5f;
constexpr float kShrinkStep = 0.92f;

std::filesystem::path ScreenshotDir() {
    const char* dir = std::getenv("DELVORA_SCREENSHOT_DIR");
    return dir != nullptr ? std::filesystem::path(dir)
                          : std::filesystem::path(::testing::TempDir());
}

bool Inside(const engine::PixelRect& inner, const engine::PixelRect& outer) {
    constexpr float kSlack = 1;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::GameObject* o = object; o != nullptr; o = o->parent()) {
        if (o == root) {
            return true;
        }
    }
    return false;
}

// The pixel size a label is drawn at once it has shrunk to fit its box.
int DrawnPixelSize(const engine::widgets::Text& text, const engine::widgets::UiNode& node,
                   engine::Vec2& measured) {
    engine::TextRasterizer& rasterizer = engine::Renderer::Current()->text();
    const engine::Vec2 box{node.size.x * node.canvasScale, node.size.y * node.canvasScale};
    engine::TextRequest request;
    request.text = text.text();
    request.bold = text.bold;
    request.pixelSize =
        std::max(1, static_cast<int>(std::lround(text.fontSize * node.canvasScale)));
    request.wrapWidth = text.wrap ? std::max(1, static_cast<int>(box.x)) : 0;
    measured = rasterizer.Measure(request);
    if (text.shrinkToFit) {
        const int smallest = std::max(1, static_cast<int>(request.pixelSize * kSmallestShrink));
        while ((measured.x > box.x + 0.5f || measured.y > box.y + 0.5f) &&
               request.pixelSize > smallest) {
            request.pixelSize =
                std::max(smallest, static_cast<int>(request.pixelSize * kShrinkStep));
            measured = rasterizer.Measure(request);
        }
    }
    return request.pixelSize;
}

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
        engine::widgets::UiNode panelNode;
        int labels = 0;
        const auto nodes = engine::widgets::BuildUiLayout(harness->App());
        for (const auto& node : nodes) {
            if (node.object == panel) {
                panelNode = node;
            }
        }
        ASSERT_NE(panelNode.object, nullptr) << panelPath << " is not on screen";
        for (const auto& node : nodes) {
            const auto* text = node.object->GetComponent<engine::widgets::Text>();
            if (text == nullptr || text->text().empty() || !IsUnder(node.object, panel)) {
                continue;
            }
            ++labels;
            SCOPED_TRACE(node.object->parent()->name() + "/" + node.object->name() + ": \"" +
                         text->text() + "\"");
            EXPECT_NE(text->text(), "Localized text not found");
            EXPECT_TRUE(Inside(node.ScreenRect(), panelNode.ScreenRect()));
            engine::Vec2 measured;
            const int pixels = DrawnPixelSize(*text, node, measured);
            EXPECT_GE(static_cast<float>(pixels), kSmallestReadablePixels);
            EXPECT_LE(measured.x, node.size.x * node.canvasScale + 1);
            EXPECT_LE(measured.y, node.size.y * node.canvasScale + 1);
        }
        EXPECT_GE(labels, leastLabels);  // a panel has its title, text and a button at the least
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
    Tap("HudCanvas/TopBar/OptionsButton");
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
