/*
 * Plays the CoalMine scene in a harness and checks how touches, wheel, keys and menus move the
 * camera or click buttons. Each test gets a fresh harness from the fixture, places the camera
 * through the game's own move event, feeds input, steps frames and reads the camera's height.
 * World y is 0 at the surface and falls with depth, while screen y grows downwards, so a finger
 * moving up takes the camera down. Expected heights rest on limits of 0 and -147, with 2.5 units
 * of overshoot beyond either while dragging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/LargeNumber.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/TextRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/PanelGroup.h"
#include "game/GameManager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "ui/Menu.h"
#include "ui/UIButton.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Length of one harness step in seconds; 30 steps make a second.
constexpr float kFrame = 1.0f / 30;

class CameraInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to go before the harness starts the game, so a value from the developer's shell
        // cannot influence the tests.
        unsetenv("DELVORA_DEBUG_MONEY");
        harness = std::make_unique<engine::testing::Harness>();
        harness->LoadScene("CoalMine");
        game = delvora::GameManager::Instance();
        shafts = engine::FindObjectOfType<delvora::ShaftManager>();
        camera = engine::Camera::main();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->transform()->parent(), nullptr) << "the camera hangs under a rig";
    }

    float CameraY() const { return camera->transform()->GetPosition().y; }
    // Raises the game's event instead of writing the transform. Its effect is immediate: the
    // navigation test reads the buttons straight afterwards without stepping a frame.
    void PlaceCamera(float y) {
        const Vec3 c = camera->transform()->GetPosition();
        game->OnCameraMove.Raise({c.x, y, c.z});
    }
    // Screen pixels per world unit at the harness's 1080 x 1920.
    float PixelsPerUnit() const { return camera->PixelsPerUnit(); }
    Vec2 ScreenCentre() const { return {540, 960}; }
    // A vertical drag in world units of finger travel; positive moves the finger up the screen.
    void DragFinger(float worldUnitsUp, int frames, bool release = true) {
        // Starts 400 pixels below the centre, at y 1360, to leave room for upward drags. The
        // travel is subtracted because a higher point on the screen has a smaller y.
        const Vec2 from = ScreenCentre() + Vec2{0, 400};
        const Vec2 to = from - Vec2{0, worldUnitsUp * PixelsPerUnit()};
        harness->PressScreen(from);
        // Equal shares of the way, ending exactly on the target: 1.5 units in 3 moves is 0.5 per
        // move, a flick, while 2 units in 20 moves is only 0.1.
        for (int i = 1; i <= frames; ++i) {
            harness->MoveScreen(from +
                                (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        }
        // Without the release the finger stays down, so a test can look at the held camera before
        // any glide or return begins.
        if (release) {
            harness->ReleaseScreen();
        }
    }
    // The button sits on the parent of the level text, not on the text's own object.
    delvora::UIButton& LevelSign(int shaft) {
        return *shafts->GetShaftAt(shaft)
                    ->txtLevel->gameObject()
                    ->parent()
                    ->GetComponent<delvora::UIButton>();
    }
    // Depends on where the camera stands now, so ask again after each PlaceCamera.
    Vec2 ScreenOf(const engine::GameObject& object) {
        return harness->WorldToScreen(object.GetPosition());
    }

    // Only the harness is owned here; the pointers below are borrowed from the game it runs and
    // are looked up after the scene has loaded.
    std::unique_ptr<engine::testing::Harness> harness;
    delvora::GameManager* game = nullptr;
    delvora::ShaftManager* shafts = nullptr;
    engine::Camera* camera = nullptr;
};

// A menu that only opens and closes.
class PlainMenu : public delvora::Menu {};

}  // namespace

TEST_F(CameraInputTest, ATapHoversAtPressAndClicksOnceAtRelease) {
    delvora::UIButton& sign = LevelSign(0);
    int clicks = 0;
    sign.AddListener([&clicks] { ++clicks; });
    // Taken before the press, because pressing enlarges the sign to 1.25 times its size.
    const Vec3 rest = sign.transform()->localScale;

    harness->PressScreen(ScreenOf(*sign.gameObject()));
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(sign.transform()->localScale.x, rest.x * 1.25f);
    harness->ReleaseScreen();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sign.transform()->localScale, rest);
    harness->Step(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CameraInputTest, ATouchOnTheTopBarStaysThere) {
    delvora::UIButton& sign = LevelSign(0);
    int clicks = 0;
    sign.AddListener([&clicks] { ++clicks; });
    // The sign right under the top bar.
    PlaceCamera(sign.transform()->GetPosition().y - camera->orthographicSize + 0.5f);
    harness->Step(1);
    // The camera's upper edge is now half a unit above the sign. The assertion makes sure the sign
    // really lies in the top 160 pixels; otherwise zero clicks would prove nothing.
    const Vec2 at = ScreenOf(*sign.gameObject());
    ASSERT_LT(at.y, 160.0f);
    harness->TapScreen(at);
    EXPECT_EQ(clicks, 0);
    // The same sign in the open is tapped as usual.
    PlaceCamera(0);
    harness->TapScreen(ScreenOf(*sign.gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(CameraInputTest, AFingerThatMovedTooFarIsNoTap) {
    delvora::UIButton& sign = LevelSign(0);
    int clicks = 0;
    sign.AddListener([&clicks] { ++clicks; });
    const Vec2 at = ScreenOf(*sign.gameObject());
    struct Case {
        float sidewaysUnits;
        int clicks;
    };
    // The tap limit lies between these two distances. The move is purely sideways, so the camera
    // keeps its height and the same screen point serves both cases.
    for (const Case& c : {Case{0.3f, 1}, Case{0.4f, 0}}) {
        SCOPED_TRACE(c.sidewaysUnits);
        clicks = 0;
        harness->PressScreen(at);
        harness->MoveScreen(at + Vec2{c.sidewaysUnits * PixelsPerUnit(), 0});
        harness->ReleaseScreen();
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(CameraInputTest, ADragShorterThanTheDeadZoneNeverMovesTheCamera) {
    PlaceCamera(-30);
    harness->Step(1);
    // 0.09 units in total, 0.015 per move: small moves must not add up to a scroll, nor leave a
    // glide for the second that follows.
    DragFinger(0.09f, 6);
    EXPECT_FLOAT_EQ(CameraY(), -30.0f);
    harness->RunFor(1);
    EXPECT_FLOAT_EQ(CameraY(), -30.0f);
}

TEST_F(CameraInputTest, TheWorldPointUnderTheFingerStaysUnderIt) {
    PlaceCamera(-30);
    harness->Step(1);
    DragFinger(2.0f, 20, false);  // finger up: the camera goes down by as much
    // The full 2 units count, including the part travelled inside the dead zone.
    EXPECT_NEAR(CameraY(), -32.0f, 1e-3);
    harness->Step(10);  // holding still: no glide while the finger is down
    EXPECT_NEAR(CameraY(), -32.0f, 1e-3);
    harness->ReleaseScreen();
}

TEST_F(CameraInputTest, OvershootAboveTheSurfaceReturnsAtTwelveUnitsPerSecond) {
    DragFinger(-5.0f, 10, false);  // finger down: the camera wants to rise 5 units
    EXPECT_FLOAT_EQ(CameraY(), 2.5f);
    harness->ReleaseScreen();
    std::vector<float> ys{CameraY()};
    // The cap of 100 entries ends the loop if the camera never gets back to the surface.
    while (ys.back() > 0 && ys.size() < 100) {
        harness->Step(1);
        ys.push_back(CameraY());
    }
    // 12 units per second is 0.4 per frame. The first step after the release and the last one are
    // left out; the last is shorter because it stops at 0.
    for (std::size_t i = 2; i + 1 < ys.size(); ++i) {
        EXPECT_NEAR(ys[i - 1] - ys[i], 12 * kFrame, 1e-4) << i;
    }
    // 2.5 units at that speed take about 0.21 seconds; the tolerance of two frames covers the
    // rounding to whole steps.
    EXPECT_NEAR(ys.size() * kFrame, 2.5 / 12 + kFrame, 2 * kFrame);
    harness->RunFor(1);
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
}

TEST_F(CameraInputTest, TheLowestPositionIsFixedWhateverTheNumberOfShafts) {
    ASSERT_EQ(shafts->GetShaftCount(), 0);
    PlaceCamera(-145);
    harness->Step(1);
    // The drag aims at -152 but is held at -149.5, which is 2.5 below the limit of -147.
    DragFinger(7.0f, 14, false);  // 7 units past -145, held: stops at the overshoot
    EXPECT_FLOAT_EQ(CameraY(), -149.5f);
    harness->ReleaseScreen();
    harness->RunFor(2);
    EXPECT_FLOAT_EQ(CameraY(), -147.0f);

    delvora::SavegameMine mine;
    mine.shafts.resize(50);
    shafts->SetSavegame(mine);
    // Going up first makes the jump down start at the surface instead of where the drag has
    // already left the camera. Each shaft after the first adds 3 units, so 50 shafts give 49 * 3 =
    // 147, exactly the fixed limit.
    game->ScrollCameraUp();
    game->ScrollCameraDown();
    EXPECT_FLOAT_EQ(CameraY(), -147.0f);
}

TEST_F(CameraInputTest, AFlickGlidesAndSlowsToThirteenPointFivePercentPerSecond) {
    PlaceCamera(-40);
    harness->Step(1);
    DragFinger(1.5f, 3);  // fast, finger up: the camera glides on downwards
    std::vector<float> ys{CameraY()};
    for (int i = 0; i < 40; ++i) {
        harness->Step(1);
        ys.push_back(CameraY());
    }
    // The camera moves down, so earlier minus later is the distance per frame. The two samples are
    // 30 frames, one second, apart, and their ratio is the share of speed left.
    const float first = ys[1] - ys[2];
    const float oneSecondLater = ys[31] - ys[32];
    ASSERT_GT(first, 0.01f);
    EXPECT_NEAR(oneSecondLater / first, 0.135f, 0.002f);
}

TEST_F(CameraInputTest, AGlideIntoTheSurfaceComesBackToIt) {
    PlaceCamera(-2);
    harness->Step(1);
    // The drag alone lifts the camera from -2 to about 0.5, and the glide carries it on. The 2.5
    // overshoot limit holds for the glide too.
    DragFinger(-2.5f, 3);  // fast, finger down: the camera glides upwards past the surface
    float highest = CameraY();
    for (int i = 0; i < 60; ++i) {
        harness->Step(1);
        highest = std::max(highest, CameraY());
    }
    EXPECT_GT(highest, 0.0f);
    EXPECT_LE(highest, 2.5f);
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
}

TEST_F(CameraInputTest, AnOpenMenuFreezesTouchesAndTheGlide) {
    engine::Scene& scene = *harness->App().scenes().GetActiveScene();
    PlainMenu* menu = nullptr;
    {
        engine::Scene::ConstructionScope scope(scene);
        engine::GameObject* object = scene.CreateObject("TestMenu");
        object->AddComponent<engine::widgets::PanelGroup>();
        menu = object->AddComponent<PlainMenu>();
    }
    harness->Step(2);
    delvora::UIButton& sign = LevelSign(0);
    int clicks = 0;
    sign.AddListener([&clicks] { ++clicks; });

    PlaceCamera(-40);
    harness->Step(1);
    DragFinger(1.5f, 3);
    harness->Step(2);
    menu->Show();
    harness->Step(1);
    // Read one frame after Show, with the flick's glide still unfinished, so any further movement
    // would show up.
    const float frozen = CameraY();
    harness->Step(10);
    EXPECT_FLOAT_EQ(CameraY(), frozen);
    harness->TapScreen(ScreenOf(*sign.gameObject()));
    DragFinger(3.0f, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(CameraY(), frozen);

    // The glide is paused, not cancelled: its speed outlives the menu and the drag made meanwhile,
    // so the camera sinks further.
    menu->Close();
    harness->Step(2);
    EXPECT_LT(CameraY(), frozen);  // the glide goes on
}

TEST_F(CameraInputTest, EscapeClosesTheOpenMenus) {
    engine::Scene& scene = *harness->App().scenes().GetActiveScene();
    PlainMenu* menu = nullptr;
    {
        engine::Scene::ConstructionScope scope(scene);
        engine::GameObject* object = scene.CreateObject("TestMenu");
        object->AddComponent<engine::widgets::PanelGroup>();
        menu = object->AddComponent<PlainMenu>();
    }
    harness->Step(2);
    menu->Show();
    harness->Step(1);
    ASSERT_TRUE(game->HasOpenMenus());
    // The key is handled in the next frame, so the step has to come before the checks.
    harness->App().input().PressKey(engine::Key::Escape);
    harness->Step(1);
    EXPECT_FALSE(game->HasOpenMenus());
    EXPECT_FALSE(menu->IsMenuOpen());
}

TEST_F(CameraInputTest, NavigationButtonsShowWhereTheyMakeSense) {
    ASSERT_NE(game->btnNavUp, nullptr);
    ASSERT_NE(game->btnNavDown, nullptr);
    EXPECT_FALSE(game->btnNavUp->activeSelf());
    EXPECT_FALSE(game->btnNavDown->activeSelf());  // one shaft: nowhere to jump to

    delvora::SavegameMine mine;
    mine.shafts.resize(4);
    shafts->SetSavegame(mine);
    game->ScrollCameraUp();
    EXPECT_FALSE(game->btnNavUp->activeSelf());
    EXPECT_TRUE(game->btnNavDown->activeSelf());

    // The up button appears only below -2.5; exactly -2.5 still counts as being at the top.
    PlaceCamera(-2.5f);
    EXPECT_FALSE(game->btnNavUp->activeSelf());
    PlaceCamera(-2.6f);
    EXPECT_TRUE(game->btnNavUp->activeSelf());
    EXPECT_TRUE(game->btnNavDown->activeSelf());

    game->ScrollCameraDown();
    // Four shafts: 3 * 3 units below the surface.
    EXPECT_FLOAT_EQ(CameraY(), -9.0f);
    EXPECT_TRUE(game->btnNavUp->activeSelf());
    EXPECT_FALSE(game->btnNavDown->activeSelf());
}

TEST_F(CameraInputTest, HomeAndEndJumpLikeTheNavigationButtons) {
    delvora::SavegameMine mine;
    mine.shafts.resize(6);
    shafts->SetSavegame(mine);
    harness->App().input().PressKey(engine::Key::End);
    harness->Step(1);
    // Six shafts: 5 * 3 units below the surface.
    EXPECT_FLOAT_EQ(CameraY(), -15.0f);
    harness->App().input().PressKey(engine::Key::Home);
    harness->Step(1);
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
}

TEST_F(CameraInputTest, TheWheelScrollsWithinTheLimits) {
    harness->App().input().AddScroll(-1);  // towards the player: down into the mine
    harness->RunFor(3);
    const float afterOneStep = CameraY();
    EXPECT_LT(afterOneStep, -0.5f);
    EXPECT_GT(afterOneStep, -3.0f);

    // Far more scroll than the way back needs; the overshoot limit must hold in every frame, and
    // the camera then settles at 0.
    for (int i = 0; i < 5; ++i) {
        harness->App().input().AddScroll(10);
        harness->Step(1);
        EXPECT_LE(CameraY(), 2.5f);
    }
    harness->RunFor(3);
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
}

TEST_F(CameraInputTest, APointerFarOutsideTheScreenIsIgnored) {
    std::vector<std::string> lines;
    engine::Log::SetSink(
        [&lines](engine::Log::Level, std::string_view text) { lines.emplace_back(text); });
    PlaceCamera(-20);
    // x is far beyond the 1080 pixel width. The move covers almost 5000 pixels downwards, which
    // would scroll the camera if the press counted.
    harness->PressScreen({30000, 10});
    harness->MoveScreen({30000, 5000});
    harness->ReleaseScreen();
    engine::Log::SetSink(nullptr);
    EXPECT_FLOAT_EQ(CameraY(), -20.0f);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Out of bounds"), lines.end());
}

TEST_F(CameraInputTest, ShakesComeBackToTheRestingPlace) {
    // The shake moves the rig above the camera, so the rig's position is what is compared.
    engine::GameObject* rig = camera->transform()->parent();
    const Vec3 rest = rig->GetPosition();
    game->ShakeCamera();
    harness->Step(3);
    EXPECT_FALSE(rig->GetPosition() == rest);
    // A second shake while the first runs still ends where the first began.
    game->ShakeCamera();
    // The second shake starts while the rig is displaced. Taking that position as its resting
    // place would leave the rig off for good, hence the exact comparison.
    harness->RunFor(3);
    EXPECT_EQ(rig->GetPosition(), rest);
}
