/*
 * Starts the engine's test harness at a chosen window size and runs a scene that the test builds
 * in a callback, drawing offscreen only on request.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/Application.h"
#include "engine/testing/Harness.h"

// The real harness with a scene built by the test.
class DrawFixture {
public:
    explicit DrawFixture(bool offscreen = false, int width = 1080, int height = 1920)
        : harness(Options(offscreen, width, height)) {}

    engine::Scene& Load(const std::string& name, std::function<void(engine::Scene&)> build) {
        harness.App().scenes().AddToBuildOrder({name, std::move(build)});
        harness.LoadScene(name);
        return *harness.App().scenes().GetActiveScene();
    }

    engine::testing::Harness harness;

private:
    // Static because it runs while the harness member is being initialised, before the fixture
    // itself is complete.
    static engine::testing::HarnessOptions Options(bool offscreen, int width, int height) {
        engine::testing::HarnessOptions options;
        options.offscreenDrawing = offscreen;
        options.width = width;
        options.height = height;
        return options;
    }
};
