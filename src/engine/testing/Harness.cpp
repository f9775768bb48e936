/*
 * Boots an Application with a fake wall clock and a data folder, then drives it from test code.
 * Loading, stepping and pointer calls all come down to RunFrame, so their frames have run by the
 * time they return. Pointer methods change the input state first and step afterwards, which lets
 * that same frame see the change. The application owns the clock and the harness keeps a plain
 * pointer to it, valid as long as app_ lives.
 */
#include "engine/testing/Harness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/Camera.h"
#include "engine/SceneRegistry.h"
#include "engine/render/Renderer.h"

namespace engine::testing {

namespace {
std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "delvora-test-XXXXXX").string();
    // mkdtemp replaces the trailing X's in place and creates the folder, so pattern holds the
    // final path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("Cannot create a temporary data folder");
    }
    return pattern;
}
}  // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        dataDir_ = MakeTemporaryFolder();
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
    }
    ApplicationOptions appOptions;
    appOptions.drawing = options_.offscreenDrawing ? DrawingMode::Offscreen : DrawingMode::None;
    appOptions.headlessFrameSeconds = options_.frameSeconds;
    appOptions.width = options_.width;
    appOptions.height = options_.height;
    appOptions.dataDir = dataDir_;
    auto clock = std::make_unique<FakeWallClock>(options_.startTicks);
    // Taken before the move below, which leaves the local pointer empty.
    clock_ = clock.get();
    appOptions.clock = std::move(clock);
    appOptions.advanceClockWithFrames = true;
    appOptions.scriptedAds = !options_.simulatedAds;
    appOptions.adSeed = 1;
    app_ = std::make_unique<Application>(std::move(appOptions));
    if (options_.registerScenes) {
        options_.registerScenes(app_->scenes());
    } else {
        RegisterBuildScenes(app_->scenes());
    }
}

Harness::~Harness() {
    // The application goes first, so its shutdown still finds its data folder. The error code
    // overload keeps a failed removal from throwing out of the destructor.
    app_.reset();
    if (ownsDataDir_) {
        std::error_code error;
        std::filesystem::remove_all(dataDir_, error);
    }
}

void Harness::LoadScene(std::string_view name) {
    if (app_->scenes().BuildIndexOf(name) < 0) {
        throw std::invalid_argument("Unknown scene: " + std::string(name));
    }
    app_->scenes().LoadScene(name);
    // Applies the switch at once instead of leaving it pending; the step after it gives the new
    // scene its first frame.
    app_->scenes().ApplyPendingSwitch();
    Step(1);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        app_->RunFrame();
    }
}

void Harness::RunFor(double seconds) {
    // Rounds to the nearest frame, so a quotient just under a whole number loses none: 1 second at
    // 1/30 is 30 frames, while 0.01 seconds runs none.
    int frames = static_cast<int>(std::llround(seconds / options_.frameSeconds));
    Step(frames);
}

// The predicate is tested before the first frame, so one that already holds runs nothing. The
// limit counts game time, not wall-clock time, and a quit application also ends the wait.
bool Harness::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    const double start = app_->frameTime().time;
    while (!predicate()) {
        if (app_->frameTime().time - start >= maxSeconds || app_->HasQuit()) {
            return predicate();
        }
        app_->RunFrame();
    }
    return true;
}

void Harness::AdvanceWallClock(double seconds) {
    clock_->AdvanceSeconds(seconds);
    // No frame runs here, so the application is told to sample the moved clock at once.
    app_->SampleWallClock();
}

void Harness::Pause(bool paused) {
    app_->SetBackground(paused);
    // On return, the clock is sampled before the pause callback goes out, so the time away is
    // already taken in when handlers run.
    if (!paused) {
        app_->SampleWallClock();
    }
    app_->DeliverPause(paused);
}

void Harness::Focus(bool focused) {
    app_->DeliverFocus(focused);
}

// --- pointer input and screenshots (drawing layer)

void Harness::PressScreen(Vec2 screenPixels) {
    app_->input().SetPointerPosition(screenPixels);
    app_->input().SetPointerHeld(true);
    Step(1);
}

void Harness::MoveScreen(Vec2 screenPixels) {
    app_->input().SetPointerPosition(screenPixels);
    Step(1);
}

void Harness::ReleaseScreen() {
    app_->input().SetPointerHeld(false);
    Step(1);
}

void Harness::TapScreen(Vec2 screenPixels) {
    PressScreen(screenPixels);
    ReleaseScreen();
}

Vec2 Harness::WorldToScreen(Vec3 world) const {
    Camera* camera = Camera::main();
    return camera != nullptr ? camera->WorldToScreenPoint(world).xy() : Vec2{};
}

bool Harness::TapWorld(Vec3 world) {
    // Checked first because WorldToScreen answers {0, 0} without a camera, which would become a
    // tap in the corner.
    if (Camera::main() == nullptr) {
        return false;
    }
    TapScreen(WorldToScreen(world));
    return true;
}

// Runs frames + 2 frames in total. With 4 frames from x = 0 to 100 the pointer moves to 25, 50, 75
// and 100. With 0 it is pressed and released at the start point.
void Harness::DragScreen(Vec2 from, Vec2 to, int frames) {
    PressScreen(from);
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(std::max(1, frames));
        MoveScreen(from + (to - from) * t);
    }
    ReleaseScreen();
}

bool Harness::Screenshot(const std::filesystem::path& path) {
    Renderer* renderer = app_->GetSubsystem<Renderer>();
    return renderer != nullptr && renderer->WriteScreenshot(path);
}

}  // namespace engine::testing
