#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "boosts/BoostManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/Text.h"
#include "game/GameLogic.h"
#include "game/GameManager.h"
#include "game/Savegame.h"
#include "mine/Collector.h"
#include "mine/Elevator.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "mine/Warehouse.h"

// Draws the money loop offscreen at the desktop's default window size and writes the pictures
// for a look (to DELVORA_SCREENSHOT_DIR, or the test's temporary folder), checking that the
// amounts a player follows are on screen, clear of the top bar, and big enough to read.
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kTopBarPixels = 160.0f * kHeight / 1920;
constexpr float kSmallestReadablePixels = 14;

std::filesystem::path ScreenshotDir() {
    const char* dir = std::getenv("DELVORA_SCREENSHOT_DIR");
    return dir != nullptr ? std::filesystem::path(dir)
                          : std::filesystem::path(::testing::TempDir());
}

class MoneyLoopLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("DELVORA_DEBUG_MONEY");
        engine::testing::HarnessOptions options;
        options.offscreenDrawing = true;
        options.width = kWidth;
        options.height = kHeight;
        harness = std::make_unique<engine::testing::Harness>(options);
        harness->LoadScene("CoalMine");
        game = delvora::GameManager::Instance();
        elevator = game->GetElevator();
        warehouse = game->GetWarehouse();
        ASSERT_NE(elevator, nullptr);
        ASSERT_NE(warehouse, nullptr);
    }

    void PlaceCamera(float y) {
        const engine::Vec3 c = engine::Camera::main()->transform()->GetPosition();
        game->OnCameraMove.Raise({c.x, y, c.z});
    }

    // On screen below the top bar, drawn, and at least kSmallestReadablePixels tall.
    void ExpectReadable(const engine::TextRenderer& label, const char* what) {
        SCOPED_TRACE(what);
        const engine::Vec2 at = harness->WorldToScreen(label.transform()->GetPosition());
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, kWidth);
        EXPECT_GT(at.y, kTopBarPixels);
        EXPECT_LT(at.y, kHeight);
        const float pixelsPerUnit = kHeight / (2 * engine::Camera::main()->orthographicSize);
        EXPECT_GE(label.GetDrawnSize().y * pixelsPerUnit, kSmallestReadablePixels) << label.text();
    }

    void Save(const char* name) {
        const std::filesystem::path file = ScreenshotDir() / name;
        EXPECT_TRUE(harness->Screenshot(file));
        std::printf("screenshot: %s\n", file.c_str());
    }

    std::unique_ptr<engine::testing::Harness> harness;
    delvora::GameManager* game = nullptr;
    delvora::Elevator* elevator = nullptr;
    delvora::Warehouse* warehouse = nullptr;
};

}  // namespace

TEST_F(MoneyLoopLookTest, CollectorsDeliveringAtTheSurface) {
    delvora::SavegameWarehouse record;
    record.level = 25;  // three collectors
    record.manager = true;
    warehouse->SetSavegame(record);
    elevator->manager->Assign();
    game->GetShaftManager()->GetShaftAt(0)->manager->Assign();
    game->GetBoostManager().NewAdBoost();
    elevator->GetStoredBuildingCurrency().Add(delvora::LargeNumber(4.8, 3));
    // Until a collector hands its cart in and the amount pops up; the nearest fills first and
    // takes it all.
    delvora::Collector* delivering = nullptr;
    ASSERT_TRUE(harness->RunUntil(
        [&] {
            for (delvora::Worker* w : warehouse->GetWorkers()) {
                auto* c = static_cast<delvora::Collector*>(w);
                if (c->moneyPivot->activeInHierarchy()) {
                    delivering = c;
                }
            }
            return delivering != nullptr;
        },
        20));
    // More for the others to fetch while the amount rises.
    elevator->GetStoredBuildingCurrency().Add(delvora::LargeNumber(2.5, 3));
    harness->RunFor(0.3);
    Save("money_loop_surface.png");

    ASSERT_TRUE(delivering->moneyPivot->activeInHierarchy());
    EXPECT_EQ(delivering->txtMoney->text(), "x2 4.8 K");
    ExpectReadable(*delivering->txtMoney, "delivered amount");
    ExpectReadable(*elevator->txtStoredCash, "building amount");
    ExpectReadable(*warehouse->txtLevel, "warehouse level");
    ExpectReadable(*elevator->txtLevel, "elevator level");
    delvora::GameLogic& logic = *game->GetLogic();
    EXPECT_TRUE(logic.holderIdleIncome->activeSelf());
    EXPECT_TRUE(logic.txtBoostMultiplier.front()->gameObject()->activeSelf());
}

TEST_F(MoneyLoopLookTest, TheCabinLoadingAtAShaft) {
    delvora::SavegameMine mine;
    mine.shafts.resize(3);
    mine.shafts[1].storedMoney = "1.25e3";
    game->GetShaftManager()->SetSavegame(mine);
    harness->Step(1);
    elevator->WorkerAction();
    // Past shaft 0 (empty: one frame) to the middle of the stop at shaft 1.
    ASSERT_TRUE(harness->RunUntil(
        [&] { return elevator->elevator->localPosition.y <= delvora::Elevator::StopOf(1); }, 10));
    harness->RunFor(1.2);
    PlaceCamera(-4.2f);
    harness->Step(1);
    Save("money_loop_cabin.png");
    ExpectReadable(*elevator->txtStoredElevatorCash, "cabin amount");
    ExpectReadable(*game->GetShaftManager()->GetShaftAt(1)->txtStoredCash, "storage amount");
}
