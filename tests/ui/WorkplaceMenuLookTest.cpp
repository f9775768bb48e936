#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "WorkplaceMenuFixture.h"
#include "boosts/WorkplaceEffect.h"
#include "engine/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "mine/Elevator.h"
#include "mine/Warehouse.h"
#include "support/LabelLook.h"
#include "ui/EffectMenuEntry.h"
#include "ui/MenuElevatorUpdate.h"
#include "ui/MenuWarehouseUpdate.h"

// Draws every workplace menu offscreen at the desktop's default window size, in English, German
// and Russian, and writes the pictures for a look (to DELVORA_SCREENSHOT_DIR, or the test's
// temporary folder). Every label of an open menu must lie inside its panel and be drawn at a
// size a player can read, after the label has shrunk to fit.
namespace {

using delvora::look::kHeight;
using delvora::look::kWidth;
using delvora::look::ScreenshotDir;

class WorkplaceMenuLookTest : public WorkplaceMenuTest,
                              public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride(GetParam()));
        engine::testing::HarnessOptions options;
        options.offscreenDrawing = true;
        options.width = kWidth;
        options.height = kHeight;
        Boot(options);
        SetPurse(delvora::LargeNumber(2.5, 6));
        harness->Step();
    }
    void TearDown() override { engine::SystemInfo::ClearLanguageOverride(); }

    void ExpectReadable(const delvora::Menu* menu) {
        // title, texts and buttons at the least
        EXPECT_GE(delvora::look::ExpectLabelsReadable(harness->App(), menu->gameObject()), 4);
    }

    void Shoot(const delvora::Menu* menu, const std::string& what) {
        harness->Step(2);
        ExpectReadable(menu);
        const std::filesystem::path file =
            ScreenshotDir() / ("menu_" + what + "_" + GetParam() + ".png");
        EXPECT_TRUE(harness->Screenshot(file));
        std::printf("screenshot: %s\n", file.c_str());
    }
};

TEST_P(WorkplaceMenuLookTest, ShaftUpgradeMenu) {
    shafts->SetSavegame([] {
        delvora::SavegameMine mine;
        mine.shafts.resize(1);
        mine.shafts[0].level = 37;
        return mine;
    }());
    OpenShaftMenu(0);
    Tap(shaftMenu->stepButtons[1].plate);
    Shoot(shaftMenu, "shaft");
}

TEST_P(WorkplaceMenuLookTest, ElevatorUpgradeMenu) {
    auto* menu = engine::FindObjectOfType<delvora::MenuElevatorUpdate>();
    TapWorldButton(*game->GetElevator()->gameObject(), "LevelSign");
    WaitOpen(menu);
    Tap(menu->stepButtons[3].plate);
    Shoot(menu, "elevator");
}

TEST_P(WorkplaceMenuLookTest, WarehouseUpgradeMenu) {
    auto* menu = engine::FindObjectOfType<delvora::MenuWarehouseUpdate>();
    TapWorldButton(*game->GetWarehouse()->gameObject(), "LevelSign");
    WaitOpen(menu);
    Shoot(menu, "warehouse");
}

TEST_P(WorkplaceMenuLookTest, HireMenu) {
    TapWorldButton(*ShaftAt(0).gameObject(), "HireButton");
    WaitOpen(hireMenu);
    Shoot(hireMenu, "hire");
}

TEST_P(WorkplaceMenuLookTest, EffectMenuWithAnEffectRunning) {
    ShaftAt(0).manager->Assign();
    TapWorldButton(*ShaftAt(0).gameObject(), "EffectButton");
    WaitOpen(effectMenu);
    Tap(effectMenu->GetEntries()[1]->GetComponent<delvora::EffectMenuEntry>()->btnBuy);
    harness->AdvanceWallClock(11 * 60);
    Shoot(effectMenu, "effect");
}

INSTANTIATE_TEST_SUITE_P(Languages, WorkplaceMenuLookTest, ::testing::Values("en", "de", "ru"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
