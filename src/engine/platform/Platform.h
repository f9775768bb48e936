#pragma once

#include "engine/Input.h"

struct SDL_Window;

namespace engine {

// What the platform reported since the last frame, besides input.
struct PlatformEvents {
    bool quitRequested = false;
    bool wentToBackground = false;  // minimised or hidden: the game freezes
    bool cameToForeground = false;
};

// The window (or its absence) and the frame clock.
class Platform {
public:
    virtual ~Platform() = default;

    virtual void PollEvents(PlatformEvents& events, InputState& input) = 0;
    // PollEvents, but first sleeping until an event arrives or maxSeconds passed: for the
    // background, where no frame runs and polling would spin a core.
    virtual void WaitForEvents(PlatformEvents& events, InputState& input, double maxSeconds) {
        (void)maxSeconds;
        PollEvents(events, input);
    }
    // Seconds of this frame: paced real time in a window, a fixed step headless.
    virtual double NextFrameSeconds() = 0;
    virtual bool IsHeadless() const = 0;
    // Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The window to draw into; null when headless.
    virtual SDL_Window* window() const { return nullptr; }
};

}  // namespace engine
