#include "engine/platform/SdlPlatform.h"

#include "engine/platform/SdlInput.h"

#include <SDL.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/StorageSync.h"

// The browser tab as the platform: the page sizes the canvas (9:16, centred, at the device's
// pixel density) and SDL follows it; a hidden tab is the phone's background.
namespace engine {

namespace {
constexpr const char* kCanvas = "#canvas";
constexpr int kFallbackWidth = 540;
constexpr int kFallbackHeight = 960;

// A hidden tab gets no animation frames, so waiting for the next poll would mean never: the
// game goes to the background (and saves) inside the browser's own event.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Application* app = Application::Current();
    if (app == nullptr) {
        return EM_FALSE;
    }
    PlatformEvents events;
    if (event->hidden != 0) {
        events.wentToBackground = true;
    } else {
        events.cameToForeground = true;
    }
    app->ApplyLifecycle(events);
    Log::Message(event->hidden != 0 ? "Page hidden: the game is in the background"
                                    : "Page shown: the game is back");
    StorageSync::Flush();
    return EM_FALSE;
}
}  // namespace

SdlPlatform::SdlPlatform(int requestedWidth, int requestedHeight,
                         std::filesystem::path windowStateFile)
    : windowStateFile_(std::move(windowStateFile)) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, kCanvas);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    }
    int width = requestedWidth;
    int height = requestedHeight;
    if (width <= 0 || height <= 0) {
        ChooseInitialSize(width, height);
    }
    // Resizable: SDL then follows the size the page gives the canvas. OpenGL from the start:
    // otherwise the WebGL renderer makes SDL recreate the window, which drops every
    // visibilitychange handler of the page, ours included.
    window_ =
        SDL_CreateWindow("Delvora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    if (window_ == nullptr) {
        throw std::runtime_error(std::string("Cannot open the canvas: ") + SDL_GetError());
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    lastFrameCounter_ = SDL_GetPerformanceCounter();
}

SdlPlatform::~SdlPlatform() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::ChooseInitialSize(int& width, int& height) const {
    double cssWidth = 0;
    double cssHeight = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) !=
            EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth < 1 || cssHeight < 1) {
        width = kFallbackWidth;
        height = kFallbackHeight;
        return;
    }
    width = static_cast<int>(cssWidth);
    height = static_cast<int>(cssHeight);
}

void SdlPlatform::RememberSize() const {
    // The page owns the canvas size; there is nothing to remember.
}

void SdlPlatform::PollEvents(PlatformEvents& events, InputState& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event, events, input);
    }
}

void SdlPlatform::WaitForEvents(PlatformEvents& events, InputState& input, double) {
    // A page cannot sleep; a hidden tab runs no frames anyway, so there is nothing to wait for.
    PollEvents(events, input);
}

void SdlPlatform::HandleEvent(const SDL_Event& event, PlatformEvents&, InputState& input) {
    // Only input: shown and hidden come through OnVisibilityChange at once, and SDL's late
    // copies of them are left out so that the lifecycle is not delivered twice.
    SdlInput::Feed(event, window_, input);
}

double SdlPlatform::NextFrameSeconds() {
    // The browser paces the frames; this only measures them.
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - lastFrameCounter_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrameCounter_ = now;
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
