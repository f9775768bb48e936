#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/widgets/Text.h"
#include "ui/RewardMenuFixture.h"

// Draws the idle-earnings and boost menus and their reward menus offscreen at the desktop's
// default window size in every language, and writes the pictures for a look (to
// DELVORA_SCREENSHOT_DIR, or the test's temporary folder). Every label of an open menu must lie
// inside its panel and be drawn at a size a player can read once it has shrunk to fit.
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

bool IsUnder(const engine::GameObject* object, const Menu* menu) {
    for (const engine::GameObject* o = object; o != nullptr; o = o->parent()) {
        if (o == menu->gameObject()) {
            return true;
        }
    }
    return false;
}

class RewardMenuLookTest : public RewardMenuTest,
                           public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride(GetParam()));
        engine::testing::HarnessOptions options;
        options.offscreenDrawing = true;
        options.width = kWidth;
        options.height = kHeight;
        Boot(options);
        FindMenus();
        SetPurse(LargeNumber(2.5, 6));
        harness->Step();
    }
    void TearDown() override { engine::SystemInfo::ClearLanguageOverride(); }

    static int DrawnPixelSize(const engine::widgets::Text& text,
                              const engine::widgets::UiNode& node, engine::Vec2& measured) {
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

    void ExpectReadable(const Menu* menu) {
        engine::widgets::UiNode panel;
        ASSERT_TRUE(FindNode(menu->gameObject(), panel));
        int labels = 0;
        for (const engine::widgets::UiNode& node : engine::widgets::BuildUiLayout(harness->App())) {
            const auto* text = node.object->GetComponent<engine::widgets::Text>();
            if (text == nullptr || text->text().empty() || !IsUnder(node.object, menu)) {
                continue;
            }
            ++labels;
            SCOPED_TRACE(node.object->name() + ": \"" + text->text() + "\"");
            EXPECT_TRUE(Inside(node.ScreenRect(), panel.ScreenRect()));
            engine::Vec2 measured;
            const int pixels = DrawnPixelSize(*text, node, measured);
            EXPECT_GE(static_cast<float>(pixels), kSmallestReadablePixels);
            EXPECT_LE(measured.x, node.size.x * node.canvasScale + 1);
            EXPECT_LE(measured.y, node.size.y * node.canvasScale + 1);
        }
        EXPECT_GE(labels, 3);  // title, text or amount, and a button at the least
    }

    void Shoot(Menu* menu, const std::string& what) {
        WaitOpen(menu);
        harness->Step(2);
        ExpectReadable(menu);
        const std::filesystem::path file =
            ScreenshotDir() / ("menu_" + what + "_" + GetParam() + ".png");
        EXPECT_TRUE(harness->Screenshot(file));
        std::printf("screenshot: %s\n", file.c_str());
    }
};

TEST_P(RewardMenuLookTest, IdleEarningsMenu) {
    Automate();
    game->OnVideoAdStateChange.Raise(true);
    Away(3 * 3600 + 25 * 60 + 12);
    Shoot(idleMenu, "idle");
}

TEST_P(RewardMenuLookTest, IdleRewardMenu) {
    Automate();
    Away(3 * 3600 + 25 * 60 + 12);
    idleReward->SetReward(idleMenu->GetPendingAmount());
    idleMenu->Close();
    idleReward->Show();
    Shoot(idleReward, "idle_reward");
}

TEST_P(RewardMenuLookTest, BoostMenu) {
    // Ten hours left: the bar at ten of 32, the preview at fourteen.
    game->GetBoostManager().GetAdBoost().ExtendDuration(10 * 3600);
    game->OnVideoAdStateChange.Raise(true);
    boostMenu->Show();
    Shoot(boostMenu, "boost");
}

TEST_P(RewardMenuLookTest, BoostRewardMenu) {
    boostMenu->Show();
    harness->Step(1);
    boostReward->Show();
    Shoot(boostReward, "boost_reward");
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardMenuLookTest,
                         ::testing::Values("en", "de", "es", "ru", "ar"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace delvora
