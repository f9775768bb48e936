#include "engine/Application.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/ads/RewardedVideoAd.h"
#include "engine/ads/SimulatedAdPresenter.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/EventSystem.h"

namespace engine {

namespace {
Application* currentApplication = nullptr;

// A debugger pause or a stalled machine must not become one giant step.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;
// Short enough that a quit signal while minimised still saves and ends promptly.
constexpr double kBackgroundWaitSeconds = 0.2;
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;

std::unique_ptr<Platform> MakePlatform(const ApplicationOptions& options, const DataFolder& data) {
    if (options.drawing == DrawingMode::Window) {
        return std::make_unique<SdlPlatform>(options.width, options.height,
                                             data.ConfigPath("window-size.txt"));
    }
    int width = options.width > 0 ? options.width : kHeadlessWidth;
    int height = options.height > 0 ? options.height : kHeadlessHeight;
    return std::make_unique<HeadlessPlatform>(options.headlessFrameSeconds, width, height);
}
}  // namespace

Application* Application::Current() {
    return currentApplication;
}

Application::Application(ApplicationOptions options) : options_(std::move(options)) {
    if (currentApplication != nullptr) {
        throw std::logic_error("Only one Application may run at a time");
    }
    currentApplication = this;
    Time::frame_ = &frameTime_;
    clock_ = options_.clock ? std::move(options_.clock) : std::make_unique<SystemWallClock>();
    dataFolder_ = std::make_unique<DataFolder>(options_.dataDir);
    preferences_ = std::make_unique<Preferences>(dataFolder_->ConfigPath("preferences.json"));
    platform_ = MakePlatform(options_, *dataFolder_);
    scenes_ = std::make_unique<SceneManager>();
    SampleWallClock();
    InstallSubsystems();
}

Application::~Application() {
    // Scenes go first, while the scene manager is still reachable: their OnDestroy may still
    // look objects up or use the services.
    scenes_->UnloadEverything();
    scenes_.reset();
    subsystems_.clear();
    platform_.reset();
    Time::frame_ = nullptr;
    currentApplication = nullptr;
}

void Application::InstallSubsystems() {
    // Each platform service registers itself here, in the order its frame hooks must run.
    std::uint32_t adSeed = options_.adSeed != 0
                               ? options_.adSeed
                               : static_cast<std::uint32_t>(clock_->UtcTicks() & 0xffffffffu);
    auto& ads = static_cast<RewardedVideoAd&>(AddSubsystem(std::make_unique<RewardedVideoAd>(
        options_.scriptedAds ? RewardedVideoAd::Backend::Scripted
                             : RewardedVideoAd::Backend::Simulated,
        options_.adFillRate, adSeed)));
    if (!options_.scriptedAds) {
        ads.SetPresenter(std::make_unique<SimulatedAdPresenter>());
    }
    AddSubsystem(std::make_unique<HttpClient>());
    AddSubsystem(std::make_unique<SoundPlayer>(IsHeadless() ? SoundPlayer::Output::Silent
                                                            : SoundPlayer::Output::Device));
    // Widgets take the pointer before any Update; the renderer draws after the other subsystems
    // queued their overlays.
    AddSubsystem(std::make_unique<widgets::EventSystem>());
    AddSubsystem(std::make_unique<Renderer>(options_.drawing, *platform_));
}

Subsystem& Application::AddSubsystem(std::unique_ptr<Subsystem> subsystem) {
    subsystems_.push_back(std::move(subsystem));
    return *subsystems_.back();
}

void Application::SampleWallClock() {
    frameTime_.utcTicks = clock_->UtcTicks();
    frameTime_.localOffsetTicks = clock_->LocalOffsetTicks(frameTime_.utcTicks);
}

void Application::TakeNextFrameSerial() {
    if (!inFrame_ && !nextFrameSerialTaken_) {
        ++frameTime_.frameSerial;
        nextFrameSerialTaken_ = true;
    }
}

void Application::DeliverPause(bool paused) {
    TakeNextFrameSerial();
    scenes_->ForEachScene([paused](Scene& scene) { scene.BroadcastPause(paused); });
}

void Application::DeliverFocus(bool focused) {
    TakeNextFrameSerial();
    scenes_->ForEachScene([focused](Scene& scene) { scene.BroadcastFocus(focused); });
}

void Application::HandlePlatformEvents(const PlatformEvents& events) {
    // The phone's order: focus goes before pause on the way out, and comes back after it.
    if (events.wentToBackground && !inBackground_) {
        inBackground_ = true;
        DeliverFocus(false);
        DeliverPause(true);
    }
    if (events.cameToForeground && inBackground_) {
        inBackground_ = false;
        SampleWallClock();
        DeliverPause(false);
        DeliverFocus(true);
    }
    if (events.quitRequested || quitRequested_) {
        quitting_ = true;
        // A phone always backgrounds a game before closing it, and the game saves then.
        if (!inBackground_) {
            DeliverFocus(false);
            DeliverPause(true);
        }
        scenes_->ForEachScene([](Scene& scene) { scene.BroadcastQuit(); });
        hasQuit_ = true;
    }
}

bool Application::IsFrameHeld() const {
    return inBackground_ ||
           std::any_of(subsystems_.begin(), subsystems_.end(),
                       [](const auto& subsystem) { return subsystem->IsHoldingFrames(); });
}

void Application::AdvanceTime() {
    double seconds = std::min(platform_->NextFrameSeconds(), kMaxFrameSeconds);
    frameTime_.unscaledDeltaTime = static_cast<float>(seconds);
    frameTime_.deltaTime = static_cast<float>(seconds * frameTime_.timeScale);
    frameTime_.time += seconds * frameTime_.timeScale;
    frameTime_.realtimeSinceStartup += seconds;
    ++frameTime_.frameCount;
    if (options_.advanceClockWithFrames) {
        if (auto* fake = dynamic_cast<FakeWallClock*>(clock_.get())) {
            fake->AdvanceSeconds(seconds);
        }
    }
    SampleWallClock();
    tasks_.SetClock(frameTime_.frameCount, frameTime_.time);
}

void Application::RunFrame() {
    if (hasQuit_) {
        return;
    }
    struct FrameScope {
        bool& inFrame;
        explicit FrameScope(bool& flag) : inFrame(flag) { inFrame = true; }
        ~FrameScope() { inFrame = false; }
    } frameScope(inFrame_);
    if (!nextFrameSerialTaken_) {
        ++frameTime_.frameSerial;
    }
    nextFrameSerialTaken_ = false;
    // 1. Platform events: pointer, keys, window state, quit; pause and focus are delivered here.
    //    In the background no frame runs: sleep on the event queue instead of spinning a core.
    PlatformEvents events;
    if (inBackground_) {
        platform_->WaitForEvents(events, input_, kBackgroundWaitSeconds);
    } else {
        platform_->PollEvents(events, input_);
    }
    input_.BeginFrame();
    HandlePlatformEvents(events);
    if (hasQuit_) {
        return;
    }
    for (auto& subsystem : subsystems_) {
        subsystem->OnEventsPolled(*this);
    }
    if (IsFrameHeld()) {
        // Frozen (background, or a full-screen ad): time stands still; an overlay still draws.
        if (!inBackground_) {
            platform_->NextFrameSeconds();
            for (auto& subsystem : subsystems_) {
                subsystem->OnDraw(*this);
            }
        }
        return;
    }
    AdvanceTime();

    // 2. Start for components that became active since the last frame.
    scenes_->ForEachScene([](Scene& scene) { scene.StartPending(); });

    // 3. Update (the widget event system dispatches clicks first).
    for (auto& subsystem : subsystems_) {
        subsystem->OnBeforeUpdate(*this);
    }
    scenes_->ForEachScene([](Scene& scene) { scene.UpdateAll(); });

    // 4. Resume tasks waiting for the next frame, seconds, a condition or an HTTP answer.
    for (auto& subsystem : subsystems_) {
        subsystem->OnBeforeTasks(*this);
    }
    tasks_.ResumeFrameWaits(frameTime_.frameCount, frameTime_.time);

    // 5. LateUpdate (the game's central frame pass lives here).
    scenes_->ForEachScene([](Scene& scene) { scene.LateUpdateAll(); });

    // 6. Draw.
    for (auto& subsystem : subsystems_) {
        subsystem->OnDraw(*this);
    }

    // 7. Resume tasks waiting for the end of the frame.
    tasks_.ResumeEndOfFrameWaits(frameTime_.frameCount);

    // 8. Deferred destroys, then a pending scene switch.
    scenes_->ForEachScene([](Scene& scene) { scene.FlushDestroyed(); });
    scenes_->ApplyPendingSwitch();
    for (auto& subsystem : subsystems_) {
        subsystem->OnFrameEnd(*this);
    }
}

void Application::Run(std::optional<std::uint64_t> maxFrames, std::optional<double> maxSeconds) {
    QuitSignals::Install();
    const std::uint64_t startFrame = frameTime_.frameCount;
    const double startTime = frameTime_.time;
    FrameLoop::Run([this, startFrame, startTime, maxFrames, maxSeconds] {
        if (hasQuit_) {
            return false;
        }
        if (maxFrames && frameTime_.frameCount - startFrame >= *maxFrames) {
            return false;
        }
        if (maxSeconds && frameTime_.time - startTime >= *maxSeconds - 1e-9) {
            return false;
        }
        RunFrame();
        return true;
    });
}

void Application::ApplyLifecycle(const PlatformEvents& events) {
    HandlePlatformEvents(events);
}

void DontDestroyOnLoad(GameObject& object) {
    if (Application* app = Application::Current()) {
        app->scenes().DontDestroyOnLoad(object);
    }
}

void Destroy(GameObject* object) {
    if (object != nullptr) {
        object->scene()->Destroy(object);
    }
}

GameObject* Instantiate(const GameObject& templateObject, GameObject* parent) {
    Scene* scene = parent != nullptr ? parent->scene() : templateObject.scene();
    return scene->Instantiate(templateObject, parent);
}

// --- Time: the running application's frame values (the system clock when none runs).

namespace {
const FrameTime* CurrentFrameTime() {
    return currentApplication != nullptr ? &currentApplication->frameTime() : nullptr;
}
}  // namespace

float Time::unscaledDeltaTime() {
    return CurrentFrameTime() ? CurrentFrameTime()->unscaledDeltaTime : 0.0f;
}
float Time::timeScale() {
    return CurrentFrameTime() ? CurrentFrameTime()->timeScale : 1.0f;
}
void Time::SetTimeScale(float scale) {
    if (currentApplication != nullptr) {
        currentApplication->mutableFrameTime().timeScale = std::max(0.0f, scale);
    }
}
double Time::time() {
    return CurrentFrameTime() ? CurrentFrameTime()->time : 0.0;
}
double Time::realtimeSinceStartup() {
    return CurrentFrameTime() ? CurrentFrameTime()->realtimeSinceStartup : 0.0;
}
std::uint64_t Time::frameCount() {
    return CurrentFrameTime() ? CurrentFrameTime()->frameCount : 0;
}
std::uint64_t Time::frameSerial() {
    return CurrentFrameTime() ? CurrentFrameTime()->frameSerial : 0;
}

std::int64_t Time::UtcNowTicks() {
    if (const FrameTime* frame = CurrentFrameTime()) {
        return frame->utcTicks;
    }
    return SystemWallClock().UtcTicks();
}

std::int64_t Time::LocalNowTicks() {
    if (const FrameTime* frame = CurrentFrameTime()) {
        return frame->utcTicks + frame->localOffsetTicks;
    }
    SystemWallClock clock;
    std::int64_t utc = clock.UtcTicks();
    return utc + clock.LocalOffsetTicks(utc);
}

// --- Input: the running application's pointer and keys.

namespace {
const InputState* CurrentInput() {
    return currentApplication != nullptr ? &currentApplication->input() : nullptr;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && CurrentInput() && CurrentInput()->down();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && CurrentInput() && CurrentInput()->up();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && CurrentInput() && CurrentInput()->held();
}
Vec3 Input::mousePosition() {
    if (!CurrentInput()) {
        return {};
    }
    Vec2 p = CurrentInput()->position();
    return {p.x, p.y, 0};
}
float Input::mouseScrollDelta() {
    return CurrentInput() ? CurrentInput()->scroll() : 0.0f;
}
bool Input::GetKeyDown(Key key) {
    return CurrentInput() && CurrentInput()->keyDown(key);
}

}  // namespace engine
