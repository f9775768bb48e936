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
#include "support/LabelLook.h"
#include "ui/RewardMenuFixture.h"

// Draws the idle-earnings and boost menus and their reward menus offscreen at the desktop's
// default window size in every language, and writes the pictures for a look (to
// DELVORA_SCREENSHOT_DIR, or the test's temporary folder). Every label of an open menu must lie
// inside its panel and be drawn at a size a player can read once it has shrunk to fit.
namespace delvora {
namespace {

using look::kHeight;
using look::kWidth;
using look::ScreenshotDir;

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

    void ExpectReadable(const Menu* menu) {
        // title, text or amount, and a button at the least
        EXPECT_GE(look::ExpectLabelsReadable(harness->App(), menu->gameObject()), 3);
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
