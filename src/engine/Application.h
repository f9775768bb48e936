#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "engine/Subsystem.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/platform/Platform.h"

namespace engine {

enum class DrawingMode {
    None,       // headless, nothing drawn (the state is still kept)
    Offscreen,  // headless, drawn into memory for screenshots
    Window,     // a real window
};

struct ApplicationOptions {
    DrawingMode drawing = DrawingMode::Window;
    double headlessFrameSeconds = 1.0 / 30.0;
    int width = 0;  // 0 = choose (window) or 1080 x 1920 (headless)
    int height = 0;
    std::filesystem::path dataDir;     // empty = the user's data and config folders
    std::unique_ptr<WallClock> clock;  // null = the system clock
    // A fake clock moves with the frames (headless runs and tests).
    bool advanceClockWithFrames = false;
    // The rewarded-video ad stand-in: simulated network (desktop) or scripted by tests.
    bool scriptedAds = false;
    double adFillRate = 0.9;
    std::uint32_t adSeed = 0;  // 0 = seeded from the clock
};

// Owns the platform, the scenes, the task scheduler, the clocks, input and the services, and runs
// the frame. One instance at a time; Current() reaches it.
class Application {
public:
    explicit Application(ApplicationOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    // One frame, in the fixed order of the engine.
    void RunFrame();
    // Runs frames until quit, or for at most maxFrames / maxSeconds of game time when given.
    void Run(std::optional<std::uint64_t> maxFrames = {}, std::optional<double> maxSeconds = {});
    // Asks the loop to quit after this frame; the background pair and OnApplicationQuit come first.
    void RequestQuit() { quitRequested_ = true; }
    bool IsQuitting() const { return quitting_; }
    bool HasQuit() const { return hasQuit_; }

    // Lifecycle delivery, as the platform (or a stand-in) reports it. Delivered between frames,
    // the calls belong to the frame that comes next, as the platform's own events do.
    void DeliverPause(bool paused);
    void DeliverFocus(bool focused);
    // Background, foreground or quit reported outside a frame (a browser tab hidden or shown):
    // delivered at once, as the next frame's poll would have.
    void ApplyLifecycle(const PlatformEvents& events);
    // Going to the background freezes the frames; coming back resumes them.
    void SetBackground(bool inBackground) { inBackground_ = inBackground; }
    bool IsInBackground() const { return inBackground_; }

    // Subsystems are pumped at fixed frame points in registration order.
    Subsystem& AddSubsystem(std::unique_ptr<Subsystem> subsystem);
    template <typename T>
    T* GetSubsystem() const {
        for (const auto& subsystem : subsystems_) {
            if (auto* typed = dynamic_cast<T*>(subsystem.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    SceneManager& scenes() { return *scenes_; }
    TaskScheduler& tasks() { return tasks_; }
    InputState& input() { return input_; }
    const FrameTime& frameTime() const { return frameTime_; }
    FrameTime& mutableFrameTime() { return frameTime_; }
    WallClock& clock() { return *clock_; }
    Platform& platform() { return *platform_; }
    Preferences& preferences() { return *preferences_; }
    DataFolder& dataFolder() { return *dataFolder_; }
    const ApplicationOptions& options() const { return options_; }
    bool IsHeadless() const { return platform_->IsHeadless(); }

    // Re-reads the wall clock now (after a test moved it between frames).
    void SampleWallClock();

private:
    void InstallSubsystems();
    void HandlePlatformEvents(const PlatformEvents& events);
    void AdvanceTime();
    void TakeNextFrameSerial();
    bool IsFrameHeld() const;

    ApplicationOptions options_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<WallClock> clock_;
    std::unique_ptr<DataFolder> dataFolder_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<SceneManager> scenes_;
    TaskScheduler tasks_;
    InputState input_;
    FrameTime frameTime_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool hasQuit_ = false;
    bool inBackground_ = false;
    bool inFrame_ = false;
    bool nextFrameSerialTaken_ = false;  // events delivered between frames opened the next one
};

// Finds a component of the type on an active object of the active or the persistent scene.
template <typename T>
T* FindObjectOfType() {
    Application* app = Application::Current();
    return app != nullptr ? app->scenes().FindObjectOfType<T>() : nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType() {
    Application* app = Application::Current();
    return app != nullptr ? app->scenes().FindObjectsOfType<T>() : std::vector<T*>{};
}

void DontDestroyOnLoad(GameObject& object);
// Deferred to the end of the frame.
void Destroy(GameObject* object);
GameObject* Instantiate(const GameObject& templateObject, GameObject* parent);

}  // namespace engine
