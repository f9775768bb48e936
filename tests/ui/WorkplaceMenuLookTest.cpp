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
#include "ui/EffectMenuEntry.h"
#include "ui/MenuElevatorUpdate.h"
#include "ui/MenuWarehouseUpdate.h"

// Draws every workplace menu offscreen at the desktop's default window size, in English, German
// and Russian, and writes the pictures for a look (to DELVORA_SCREENSHOT_DIR, or the test's
// temporary folder). Every label of an open menu must lie inside its panel and be drawn at a
// size a player can read, after the label has shrunk to fit.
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

    // The pixel size a label is drawn at once it has shrunk to fit its box.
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

    // Every label under the open menu: inside the panel, fitting its box, big enough.
    void ExpectReadable(const delvora::Menu* menu) {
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
        EXPECT_GE(labels, 4);  // title, texts and buttons at the least
    }
    static bool IsUnder(const engine::GameObject* object, const delvora::Menu* menu) {
        for (const engine::GameObject* o = object; o != nullptr; o = o->parent()) {
            if (o == menu->gameObject()) {
                return true;
            }
        }
        return false;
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
