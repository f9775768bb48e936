/*
 * Opens a resizable SDL window, feeds its events into the game and paces frames by the performance
 * counter. The constructor picks a size, creates the window and starts the frame clock; the
 * destructor saves the size while the window still exists. Both polling and waiting pass events
 * through HandleEvent, which offers them to SdlInput::Feed first and turns what is left into
 * PlatformEvents flags. Those flags are set here but not cleared, so the caller has to reset them
 * between frames.
 */
#include "engine/platform/SdlPlatform.h"

#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/platform/QuitSignals.h"

namespace engine {

namespace {
constexpr int kFallbackWidth = 540;
constexpr int kFallbackHeight = 960;
constexpr int kMinimumWidth = 270;
constexpr int kMinimumHeight = 480;

}  // namespace

SdlPlatform::SdlPlatform(int requestedWidth, int requestedHeight,
                         std::filesystem::path windowStateFile)
    : windowStateFile_(std::move(windowStateFile)) {
    // SDL reads this when the video system starts, so it has to precede SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Keeps SDL from making finger events out of mouse events, which Feed would handle a second
    // time.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    }
    int width = requestedWidth;
    int height = requestedHeight;
    // One non-positive dimension is enough to discard both requested values.
    if (width <= 0 || height <= 0) {
        ChooseInitialSize(width, height);
    }
    window_ = SDL_CreateWindow("Delvora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    // An unattended desktop must still lock; a phone build keeps the screen on instead.
    SDL_EnableScreenSaver();
    // Without this the first frame's elapsed time would be counted from zero rather than from
    // here.
    lastFrameCounter_ = SDL_GetPerformanceCounter();
}

SdlPlatform::~SdlPlatform() {
    if (window_ != nullptr) {
        RememberSize();
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::ChooseInitialSize(int& width, int& height) const {
    std::ifstream in(windowStateFile_);
    int savedWidth = 0;
    int savedHeight = 0;
    // A missing file, unreadable numbers or a size outside the limits all fall through to the
    // display-based choice.
    if (in >> savedWidth >> savedHeight && savedWidth >= kMinimumWidth &&
        savedHeight >= kMinimumHeight && savedWidth <= 16384 && savedHeight <= 16384) {
        width = savedWidth;
        height = savedHeight;
        return;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        width = kFallbackWidth;
        height = kFallbackHeight;
        return;
    }
    // Portrait 9:16, a little short of the usable height to leave room for decorations.
    height = std::max(kMinimumHeight, usable.h * 9 / 10);
    // A usable height of 1040 gives 936 above and a width of 526 here, the fraction being cut off.
    width = height * 9 / 16;
    if (width > usable.w) {
        // On a narrow display the width leads instead: 500 by 1000 usable first gives 506 by 900,
        // then 450 by 800.
        width = std::max(kMinimumWidth, usable.w * 9 / 10);
        height = width * 16 / 9;
    }
}

void SdlPlatform::RememberSize() const {
    if (windowStateFile_.empty()) {
        return;
    }
    Uint32 flags = SDL_GetWindowFlags(window_);
    // In these states the size is not one to reopen with, so the file keeps the last ordinary
    // size.
    if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) {
        return;
    }
    int w = 0;
    int h = 0;
    // Window units, the same that SDL_CreateWindow takes; saving pixels would enlarge the window
    // at each start on a high-density screen.
    SDL_GetWindowSize(window_, &w, &h);
    std::error_code error;
    // Failure goes into `error` instead of being thrown, which matters because the destructor also
    // comes through here.
    std::filesystem::create_directories(windowStateFile_.parent_path(), error);
    std::ofstream out(windowStateFile_, std::ios::trunc);
    out << w << ' ' << h << '\n';
}

void SdlPlatform::PollEvents(PlatformEvents& events, InputState& input) {
    if (QuitSignals::TakeQuitRequest()) {
        events.quitRequested = true;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event, events, input);
    }
}

void SdlPlatform::WaitForEvents(PlatformEvents& events, InputState& input, double maxSeconds) {
    // A quit signal may not wake the wait; the timeout bounds how late it is seen.
    const int timeoutMs = std::max(1, static_cast<int>(maxSeconds * 1000.0));
    SDL_Event event;
    // Takes one event at most; the PollEvents below drains the rest of the queue and checks the
    // quit signal, also after a timeout.
    if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) {
        HandleEvent(event, events, input);
    }
    PollEvents(events, input);
}

void SdlPlatform::HandleEvent(const SDL_Event& event, PlatformEvents& events, InputState& input) {
    if (SdlInput::Feed(event, window_, input)) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            events.quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    events.wentToBackground = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    events.cameToForeground = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    RememberSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            events.wentToBackground = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            events.cameToForeground = true;
            break;
        default:
            break;
    }
}

double SdlPlatform::NextFrameSeconds() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = 1.0 / kTargetFramesPerSecond;
    double elapsed =
        static_cast<double>(SDL_GetPerformanceCounter() - lastFrameCounter_) / frequency;
    if (elapsed < target) {
        // The delay is cut to whole milliseconds: 10 ms into a 33.3 ms frame it asks for 23 and
        // leaves about 0.3 to the loop below, whose condition also refreshes `elapsed` for the
        // return value.
        SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
        // Spin the last fraction of a millisecond for even frame times.
        while ((elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastFrameCounter_) /
                          frequency) < target) {
        }
    }
    lastFrameCounter_ = SDL_GetPerformanceCounter();
    return elapsed;
}

int SdlPlatform::width() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w;
}

int SdlPlatform::height() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return h;
}

}  // namespace engine
