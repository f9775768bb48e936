/*
 * Checks the orthographic camera's conversions between screen pixels and world units, and which
 * camera counts as the main one. A small scene puts the camera under a movable rig, so its world
 * position is the sum of two offsets. Expected values come from the view height: 6.4 units lie
 * above and below the centre whatever the window, and the width follows from the window's shape.
 */
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "engine/Camera.h"
#include "engine/platform/HeadlessPlatform.h"

namespace {

using engine::Camera;
using engine::Vec3;

struct CameraScene {
    engine::GameObject* rig = nullptr;
    Camera* camera = nullptr;
};

// The camera sits 10 units in front of the z = 0 plane. The size of 6.4 is half the view's height,
// so a 1080 x 1920 window shows 6.4 * 1080 / 1920 = 3.6 units on each side of the centre.
CameraScene BuildCamera(engine::Scene& scene) {
    CameraScene built;
    built.rig = scene.CreateObject("Rig");
    engine::GameObject* object = scene.CreateObject("Camera", built.rig);
    object->localPosition = {0, 0, -10};
    built.camera = object->AddComponent<Camera>();
    built.camera->orthographicSize = 6.4f;
    return built;
}

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CameraTest, ScreenWorldRoundTripWithTheRigAndCameraMoved) {
    DrawFixture fixture;
    CameraScene built;
    fixture.Load("camera", [&](engine::Scene& scene) { built = BuildCamera(scene); });
    ASSERT_EQ(Camera::main(), built.camera);

    struct Case {
        Vec3 rig;
        Vec3 cameraLocal;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, -10}},
        {{0.3f, 0.2f, 0}, {0, -75.5f, -10}},
        {{-2, 0, 0}, {1.5f, -147, -10}},
    };
    for (const Case& c : cases) {
        built.rig->localPosition = c.rig;
        built.camera->gameObject()->localPosition = c.cameraLocal;
        // Rig and local position added up: the third case gives (-0.5, -147, -10).
        Vec3 center = built.camera->gameObject()->GetPosition();
        // The screen centre looks at the camera's position; y grows downwards on screen.
        ExpectNear(built.camera->ScreenToWorldPoint({540, 960, 10}), {center.x, center.y, 0});
        // The z of a screen point is a distance from the camera: 0 keeps the camera's own z, while
        // the 10 above reached the plane at z = 0.
        ExpectNear(built.camera->ScreenToWorldPoint({540, 0, 0}),
                   {center.x, center.y + 6.4f, center.z});
        ExpectNear(built.camera->ScreenToWorldPoint({0, 1920, 0}),
                   {center.x - 3.6f, center.y - 6.4f, center.z});
        for (Vec3 screen : {Vec3{0, 0, 0}, Vec3{123.5f, 1700, 0}, Vec3{1080, 1920, 4}}) {
            Vec3 world = built.camera->ScreenToWorldPoint(screen);
            // The tolerance is in pixels here. At 150 pixels to a unit, 0.02 pixels is still a
            // tighter demand than the world tolerance.
            ExpectNear(built.camera->WorldToScreenPoint(world), screen, 0.02f);
        }
        engine::Ray ray = built.camera->ScreenPointToRay({200, 300, 0});
        // The ray runs straight along z, so its origin alone decides which x and y it hits.
        EXPECT_EQ(ray.direction.x, 0);
        EXPECT_EQ(ray.direction.y, 0);
        ExpectNear({ray.origin.x, ray.origin.y, 0},
                   {built.camera->ScreenToWorldPoint({200, 300, 0}).x,
                    built.camera->ScreenToWorldPoint({200, 300, 0}).y, 0});
    }
}

TEST(CameraTest, ResizeKeepsTheViewHeightAndShowsMoreWidth) {
    DrawFixture fixture(false, 540, 960);
    CameraScene built;
    fixture.Load("camera", [&](engine::Scene& scene) { built = BuildCamera(scene); });
    // Half the pixels but the same shape as 1080 x 1920, hence the same half width.
    EXPECT_NEAR(built.camera->HalfViewWidth(), 3.6f, 1e-4f);

    // A cast to a reference throws if the harness runs on another platform, so the test cannot go
    // on with a wrong one.
    auto& platform = dynamic_cast<engine::HeadlessPlatform&>(fixture.harness.App().platform());
    platform.SetSize(1920, 1080);
    // No frame is stepped after the resize: the conversion has to use the window's present size.
    EXPECT_NEAR(built.camera->ScreenToWorldPoint({0, 0, 0}).y, 6.4f, 1e-3f);
    EXPECT_NEAR(built.camera->ScreenToWorldPoint({0, 1080, 0}).y, -6.4f, 1e-3f);
    EXPECT_NEAR(built.camera->ScreenToWorldPoint({0, 0, 0}).x, -6.4f * 16 / 9, 1e-3f);
}

TEST(CameraTest, MainSkipsDisabledAndInactiveCameras) {
    DrawFixture fixture;
    Camera* inactive = nullptr;
    Camera* disabled = nullptr;
    Camera* live = nullptr;
    fixture.Load("cameras", [&](engine::Scene& scene) {
        engine::GameObject* hidden = scene.CreateObject("Hidden");
        inactive = hidden->AddComponent<Camera>();
        hidden->SetActive(false);
        disabled = scene.CreateObject("Off")->AddComponent<Camera>();
        disabled->SetEnabled(false);
        live = scene.CreateObject("Live")->AddComponent<Camera>();
    });
    EXPECT_EQ(Camera::main(), live);
    live->gameObject()->SetActive(false);
    // With no usable camera left the result is null, not the disabled one, so callers have to
    // expect null.
    EXPECT_EQ(Camera::main(), nullptr);
    inactive->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), inactive);
}

}  // namespace
