#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Application.h"
#include "engine/Math.h"

namespace engine::testing {

struct HarnessOptions {
    std::filesystem::path dataDir;  // empty = fresh temporary folder, removed afterwards
    double frameSeconds = 1.0 / 30;
    std::int64_t startTicks = 639028224000000000;  // wall clock at start: 2026-01-01 00:00 UTC
    bool offscreenDrawing = false;
    int width = 1080, height = 1920;
    bool simulatedAds = false;  // false: the ad service is scripted by the test
    // Fills the build order; empty = the game's own scenes.
    std::function<void(SceneManager&)> registerScenes;
};

// Boots the real scenes headless with a fake wall clock that moves with the frames. Several
// harnesses may run one after the other in one process; each starts clean.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Through the real SceneManager; returns once the scene is active and started.
    void LoadScene(std::string_view name);
    void Step(int frames = 1);
    void RunFor(double seconds);
    // Steps until the predicate holds or maxSeconds of game time passed; returns whether it held.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);
    // The wall clock jumps; no frame runs.
    void AdvanceWallClock(double seconds);
    // Pause(true) is going to the background: the frames freeze until Pause(false).
    void Pause(bool paused);
    void Focus(bool focused);

    Application& App() { return *app_; }
    FakeWallClock& Clock() { return *clock_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    const HarnessOptions& options() const { return options_; }

    // --- pointer input and screenshots (drawing layer)
    // The pointer goes through the same input state the platform feeds; each call runs one
    // frame, so the press, move or release is seen by that frame.
    void PressScreen(Vec2 screenPixels);
    void MoveScreen(Vec2 screenPixels);
    void ReleaseScreen();
    // Press, one frame, release, one frame.
    void TapScreen(Vec2 screenPixels);
    // A tap at the main camera's screen point of a world point; false (and no tap) without a
    // camera.
    bool TapWorld(Vec3 world);
    // Press at from, move in equal steps to `to` over `frames` frames, release there.
    void DragScreen(Vec2 from, Vec2 to, int frames);
    // The main camera's screen point of a world point ({0,0} without a camera).
    Vec2 WorldToScreen(Vec3 world) const;
    // Writes the last drawn frame as PNG; needs HarnessOptions::offscreenDrawing. False (logged)
    // when nothing is drawn or the file cannot be written.
    bool Screenshot(const std::filesystem::path& path);

private:
    HarnessOptions options_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    FakeWallClock* clock_ = nullptr;
    std::unique_ptr<Application> app_;
};

}  // namespace engine::testing
