#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/Text.h"
#include "game/GameManager.h"
#include "game/SaveTestSupport.h"
#include "startup/Debug_FPS.h"
#include "startup/Move.h"
#include "startup/Parallax.h"

// The mine scene's dressing: layers that lag behind the camera, drifting clouds and birds, and
// the frame-rate label.
namespace {

class SceneDressingTest : public ::testing::Test {
protected:
    void Boot(engine::testing::HarnessOptions options = {}) {
        unsetenv("DELVORA_DEBUG_MONEY");
        harness = std::make_unique<engine::testing::Harness>(options);
        harness->LoadScene("CoalMine");
        game = delvora::GameManager::Instance();
        ASSERT_NE(game, nullptr);
        surface = harness->App().scenes().GetActiveScene()->FindRootObject("Surface");
        ASSERT_NE(surface, nullptr);
    }

    // The camera-moved event as the camera code raises it.
    void MoveCamera(float y) {
        const engine::Vec3 c = engine::Camera::main()->transform()->GetPosition();
        game->OnCameraMove.Raise({c.x, y, c.z});
    }

    std::unique_ptr<engine::testing::Harness> harness;
    delvora::GameManager* game = nullptr;
    engine::GameObject* surface = nullptr;
};

}  // namespace

TEST_F(SceneDressingTest, LayersFollowTheCameraByTheirShareDownToFifteenUnitsDeep) {
    Boot();
    engine::GameObject* hills = surface->Find("HillsNear");
    ASSERT_NE(hills, nullptr);
    const float sensivity = hills->GetComponent<delvora::Parallax>()->sensivity;
    ASSERT_GT(sensivity, 0);
    ASSERT_LT(sensivity, 1);
    EXPECT_FLOAT_EQ(hills->localPosition.y, 0);

    struct Case {
        float cameraY;
        float layerY;  // in camera heights, before the layer's share
    };
    const Case cases[] = {
        {-6, -6},       {-15, -15},  // the lowest height still followed
        {-15.01f, -15}, {-40, -15},  // deeper: left where it was
        {-2.5f, -2.5f}, {0, 0},      // and followed again on the way up
        {2.5f, 2.5f},                // an overshoot above the top
    };
    for (const Case& c : cases) {
        MoveCamera(c.cameraY);
        EXPECT_FLOAT_EQ(hills->localPosition.y, c.layerY * sensivity) << "camera at " << c.cameraY;
        EXPECT_FLOAT_EQ(hills->localPosition.x, 0);
    }
    // The farther the layer, the more of the camera's height it follows.
    const float sky = surface->Find("Sky")->GetComponent<delvora::Parallax>()->sensivity;
    EXPECT_GT(sky, sensivity);
}

// One frame of half a second of game time: the frame clock caps a real frame below that, so the
// game runs at double speed for it.
TEST_F(SceneDressingTest, ACloudPastTheLeftEdgeComesBackAtTheRight) {
    engine::testing::HarnessOptions options;
    options.frameSeconds = 0.25;
    Boot(options);
    engine::GameObject* clouds = surface->Find("Clouds");
    ASSERT_NE(clouds, nullptr);
    ASSERT_GE(clouds->childCount(), 2u);
    engine::GameObject* leaving = clouds->GetChild(0);
    engine::GameObject* drifting = clouds->GetChild(1);
    ASSERT_NE(leaving->GetComponent<delvora::Move>(), nullptr);
    leaving->localPosition = {-7.9f, 4.2f, 0};
    drifting->localPosition = {1.0f, 3.0f, 0};
    engine::Time::SetTimeScale(2);
    harness->Step();
    engine::Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(leaving->localPosition.x, 8);
    EXPECT_FLOAT_EQ(leaving->localPosition.y, 4.2f);
    EXPECT_FLOAT_EQ(drifting->localPosition.x, 1.0f - 0.25f * 0.5f);
    EXPECT_FLOAT_EQ(drifting->localPosition.y, 3.0f);
}

TEST_F(SceneDressingTest, TheFrameRateShowsTheMeanRateEveryHalfSecondAndF3TogglesIt) {
    Boot();
    auto* counter = engine::FindObjectOfType<delvora::Debug_FPS>();
    ASSERT_NE(counter, nullptr);
    engine::GameObject* label = counter->txt->gameObject();
    EXPECT_FALSE(label->activeSelf());  // only for players who ask for it

    harness->App().input().PressKey(engine::Key::F3);
    harness->Step();
    EXPECT_TRUE(label->activeSelf());
    int frames = 1;
    while (counter->txt->text().empty() && frames < 30) {
        harness->Step();
        ++frames;
    }
    EXPECT_EQ(counter->txt->text(), "30.00 FPS");
    EXPECT_GE(frames, 15);  // about half a second of 1/30 s frames
    EXPECT_LE(frames, 16);

    harness->App().input().PressKey(engine::Key::F3);
    harness->Step();
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(SceneDressingTest, ACounterWithoutALabelSaysSoAndStops) {
    Boot();
    delvora::testing::LogCapture log;
    engine::GameObject* object =
        harness->App().scenes().GetActiveScene()->CreateObject("BareCounter");
    auto* counter = object->AddComponent<delvora::Debug_FPS>();
    harness->Step(20);
    EXPECT_EQ(log.CountExact("UtilityFramesPerSecond needs a GUIText component!"), 1);
    EXPECT_FALSE(counter->enabled());
}
