/*
 * Plays the guide through on an offscreen harness and measures what is drawn at each stage. The
 * fixture loads the mine scene and keeps raw pointers into it; the test then repeats one cycle:
 * tap, wait for a highlight, let it animate, save a picture, check it. Sprites, colliders and the
 * hint text are all reduced to upright boxes in world units, so a single overlap test serves them
 * all. The stages share one game and have to run in this order, since a later highlight is reached
 * through the earlier taps. Afterwards the same boxes check where the surface managers' buttons
 * stand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boosts/GameProgression.h"
#include "core/LargeNumber.h"
#include "engine/Application.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "mine/Elevator.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "mine/UpgradeStep.h"
#include "mine/Warehouse.h"
#include "ui/UIButton.h"

// The first minute of a new game, drawn at the desktop's default window size: one picture per
// step of the guide (to DELVORA_SCREENSHOT_DIR, or the test's temporary folder), each checked
// for what a player relies on: the hint on screen and readable, and no sign or button covered.
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// 160 of 1920 layout pixels, scaled to this window: 160 * 960 / 1920 = 80 pixels.
constexpr float kTopBarPixels = 160.0f * kHeight / 1920;
constexpr float kSmallestReadablePixels = 14;
// Limit passed to RunUntil, so a step that does not come fails the test instead of stepping on
// without end.
constexpr double kLongestWaitSeconds = 30;
// World positions tied to the scene's layout: if the shaft, the elevator house or the doors move,
// these have to move with them or the taps miss.
constexpr engine::Vec3 kShaftTunnel{2.2f, -1.9f, 0};
constexpr engine::Vec3 kElevatorHouse{-2.7f, 2.6f, 0};
constexpr engine::Vec3 kWarehouseDoors{2.5f, 0.4f, 0};

std::filesystem::path ScreenshotDir() {
    const char* dir = std::getenv("DELVORA_SCREENSHOT_DIR");
    return dir != nullptr ? std::filesystem::path(dir)
                          : std::filesystem::path(::testing::TempDir());
}

struct Box {
    float left, bottom, right, top;
    // The comparisons are strict, so boxes that merely touch do not overlap: with 0 to 1 beside 1
    // to 2, the test 1 < 1 is false.
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// The sprite's picture as placed, turned about its pivot with its object.
Box SpriteBox(const engine::SpriteRenderer& s) {
    const engine::GameObject& object = *s.transform();
    const engine::Vec2 size = s.GetDrawnSize();
    // Corners are measured from the pivot: a 2 by 1 sprite with pivot (0.5, 0.5) runs from (-1,
    // -0.5) to (1, 0.5).
    const float left = -s.pivot.x * size.x;
    const float bottom = -s.pivot.y * size.y;
    // Starts inside out, so the first corner replaces all four sides.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vec2 corner :
         {engine::Vec2{left, bottom}, engine::Vec2{left + size.x, bottom},
          engine::Vec2{left, bottom + size.y}, engine::Vec2{left + size.x, bottom + size.y}}) {
        // For a turned sprite the result is the upright box around the four corners, which is
        // larger than the picture: a unit square turned by 45 degrees measures about 1.41 by 1.41.
        const engine::Vec3 w = object.TransformPoint({corner.x, corner.y, 0});
        box = {std::min(box.left, w.x), std::min(box.bottom, w.y), std::max(box.right, w.x),
               std::max(box.top, w.y)};
    }
    return box;
}

Box ColliderBox(const engine::BoxCollider2D& c) {
    engine::Vec2 corners[4];
    c.GetWorldCorners(corners);
    // Starting from a real corner needs no extreme values, and taking minimum and maximum makes
    // the order of the corners irrelevant.
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vec2& v : corners) {
        box = {std::min(box.left, v.x), std::min(box.bottom, v.y), std::max(box.right, v.x),
               std::max(box.top, v.y)};
    }
    return box;
}

class TutorialLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("DELVORA_DEBUG_MONEY");
        engine::testing::HarnessOptions options;  // a fresh data folder
        options.offscreenDrawing = true;
        options.width = kWidth;
        options.height = kHeight;
        harness = std::make_unique<engine::testing::Harness>(options);
        harness->LoadScene("CoalMine");
        // Looked up after the scene has loaded. These pointers own nothing and are good only as
        // long as the harness keeps the scene.
        game = delvora::GameManager::Instance();
        elevator = game->GetElevator();
        progression = engine::FindObjectOfType<delvora::GameProgression>();
        // A fatal failure in SetUp skips the test body, which can therefore use progression
        // without checking it.
        ASSERT_NE(progression, nullptr);
    }

    // Returns the first highlight that is active together with its parents, or null when the guide
    // shows none; the waits in the test poll it.
    engine::GameObject* Shown() const {
        for (engine::GameObject* h : progression->progressionHighlights) {
            if (h->activeInHierarchy()) {
                return h;
            }
        }
        return nullptr;
    }

    // The shown highlight's hint is on screen under the top bar and big enough to read, and
    // none of its pictures covers a sign or a button the player can see.
    void ExpectAClearHighlight(const char* what) {
        SCOPED_TRACE(what);
        engine::GameObject* highlight = Shown();
        // A failed ASSERT here leaves just this helper; the test body goes on to its next step.
        ASSERT_NE(highlight, nullptr);
        const auto* hint = highlight->Find("Hint")->GetComponent<engine::TextRenderer>();
        ASSERT_FALSE(hint->text().empty());
        // The orthographic size is half the view's height in world units: a size of 4.8 would give
        // 960 / 9.6 = 100 pixels per unit.
        const float pixelsPerUnit = kHeight / (2 * engine::Camera::main()->orthographicSize);
        const engine::Vec2 size = hint->GetDrawnSize() * pixelsPerUnit;
        const engine::Vec2 at = harness->WorldToScreen(hint->transform()->GetPosition());
        EXPECT_GE(size.y, kSmallestReadablePixels);
        EXPECT_GE(at.x - size.x / 2, 0) << hint->text();
        EXPECT_LE(at.x + size.x / 2, kWidth) << hint->text();
        // Screen y counts down from the top, so the hint's upper edge is its centre minus half its
        // height, and it has to lie at 80 or below on the screen.
        EXPECT_GE(at.y - size.y / 2, kTopBarPixels);
        EXPECT_LE(at.y + size.y / 2, kHeight);
        const engine::Vec3 hintCentre = hint->transform()->GetPosition();
        // Turned back from pixels into world units, because the sprites and colliders it is
        // compared with are measured in those.
        const Box hintBox{
            hintCentre.x - size.x / pixelsPerUnit / 2, hintCentre.y - size.y / pixelsPerUnit / 2,
            hintCentre.x + size.x / pixelsPerUnit / 2, hintCentre.y + size.y / pixelsPerUnit / 2};

        std::vector<Box> pictures{hintBox};
        for (const char* part : {"Hand", "Glow"}) {
            pictures.push_back(
                SpriteBox(*highlight->Find(part)->GetComponent<engine::SpriteRenderer>()));
        }
        for (delvora::UIButton* button : engine::FindObjectsOfType<delvora::UIButton>()) {
            // Tap areas have no picture of their own: they are what the hand points at.
            const engine::SpriteRenderer* sprite = button->GetSprite();
            const auto* collider = button->GetComponent<engine::BoxCollider2D>();
            // A button without a visible picture has nothing to cover, and one without a collider
            // has no box to compare.
            if (sprite == nullptr || !sprite->enabled() || collider == nullptr) {
                continue;
            }
            for (const Box& picture : pictures) {
                EXPECT_FALSE(picture.Overlaps(ColliderBox(*collider)))
                    << "covers " << button->gameObject()->name() << " of "
                    << button->gameObject()->parent()->name();
            }
        }
    }

    void Tap(engine::Vec3 world) {
        ASSERT_TRUE(harness->TapWorld(world));
        // One frame runs after the tap, so the game can act on it before the caller polls a
        // condition.
        harness->Step();
    }

    // Called before the checks of a step, so a step that fails them still leaves its picture
    // behind.
    void Save(const char* name) {
        const std::filesystem::path file = ScreenshotDir() / name;
        EXPECT_TRUE(harness->Screenshot(file));
        std::printf("screenshot: %s\n", file.c_str());
    }

    std::unique_ptr<engine::testing::Harness> harness;
    delvora::GameManager* game = nullptr;
    delvora::Elevator* elevator = nullptr;
    delvora::GameProgression* progression = nullptr;
};

}  // namespace

TEST_F(TutorialLookTest, TheFirstMinuteStepByStep) {
    harness->RunFor(0.4);  // mid-bounce
    Save("tutorial_1_tap_the_shaft.png");
    ExpectAClearHighlight("tap the shaft");

    Tap(kShaftTunnel);
    ASSERT_TRUE(harness->RunUntil([&] { return Shown() != nullptr; }, kLongestWaitSeconds));
    harness->RunFor(0.4);
    Save("tutorial_2_tap_the_elevator.png");
    ExpectAClearHighlight("tap the elevator");

    Tap(kElevatorHouse);
    ASSERT_TRUE(harness->RunUntil([&] { return Shown() != nullptr; }, kLongestWaitSeconds));
    harness->RunFor(0.4);
    Save("tutorial_3_tap_the_warehouse.png");
    ExpectAClearHighlight("tap the warehouse");

    Tap(kWarehouseDoors);
    // No further highlight is expected now, so the wait watches the elevator's stored currency run
    // out instead.
    ASSERT_TRUE(harness->RunUntil([&] { return elevator->GetStoredBuildingCurrency().IsZero(); },
                                  kLongestWaitSeconds));
    harness->RunFor(3);
    Save("tutorial_4_free_play.png");
    EXPECT_EQ(Shown(), nullptr);

    // The first shaft at level 5: the managers come, each by its own workplace.
    game->Earn(delvora::LargeNumber(1, 4), false, false);
    delvora::Shaft& first = *game->GetShaftManager()->GetShaftAt(0);
    // Ends only when the level reaches 5, so the money earned just above has to cover all the
    // steps up to there.
    while (first.GetUpgradeLevel() < 5) {
        first.UpgradeLevel(delvora::UpgradeStep::x1);
    }
    harness->RunFor(1);
    Save("tutorial_5_managers_for_hire.png");
    EXPECT_FALSE(progression->gameObject()->activeSelf());

    // Each surface hire button stands by its own workplace, apart from the other's.
    delvora::Warehouse* warehouse = game->GetWarehouse();
    const auto hireBox = [](const delvora::Workplace& w) {
        return ColliderBox(*w.manager->btnHire->GetComponent<engine::BoxCollider2D>());
    };
    // Horizontal room between a hire button and its workplace's building.
    const auto gap = [](const Box& a, const engine::GameObject* building) {
        const Box b = SpriteBox(*building->GetComponent<engine::SpriteRenderer>());
        // One of the two differences is the room between the boxes, whichever side the button is
        // on. A button from 1.0 to 1.5 beside a building from -1.0 to 0.8 gives max(0.2, -2.5) =
        // 0.2; the value is negative when they overlap across.
        return std::max(a.left - b.right, b.left - a.right);
    };
    constexpr float kByItsBuildingUnits = 0.4f;
    const Box elevatorHire = hireBox(*elevator);
    const Box warehouseHire = hireBox(*warehouse);
    EXPECT_LT(gap(elevatorHire, elevator->gameObject()->Find("Surface")->Find("Building")),
              kByItsBuildingUnits);
    EXPECT_LT(gap(warehouseHire, warehouse->gameObject()->Find("Building")), kByItsBuildingUnits);
    // Whichever of their buttons the two managers show, none covers the other's.
    const auto buttons = [](const delvora::Workplace& w) {
        std::vector<Box> boxes;
        // Both buttons are measured whether or not they are showing now, which gives four pairs to
        // compare below.
        for (engine::GameObject* b : {w.manager->btnHire, w.manager->btnEffect}) {
            boxes.push_back(ColliderBox(*b->GetComponent<engine::BoxCollider2D>()));
        }
        return boxes;
    };
    for (const Box& a : buttons(*elevator)) {
        for (const Box& b : buttons(*warehouse)) {
            EXPECT_FALSE(a.Overlaps(b)) << "the surface managers' buttons overlap";
        }
    }
    for (const delvora::Workplace* w : {static_cast<delvora::Workplace*>(elevator),
                                        static_cast<delvora::Workplace*>(warehouse)}) {
        // Each hire button is compared with both level signs, its own and the other workplace's.
        // The sign is the sprite on the parent of the level text.
        for (const Box& hire : {elevatorHire, warehouseHire}) {
            EXPECT_FALSE(hire.Overlaps(SpriteBox(
                *w->txtLevel->transform()->parent()->GetComponent<engine::SpriteRenderer>())))
                << "a hire button covers a level sign";
        }
    }
}
