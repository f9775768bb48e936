#include "engine/platform/FrameLoop.h"

#include <emscripten.h>

#include <cstdint>

namespace engine {

namespace {
struct Loop {
    std::function<bool()> frame;
    bool started = false;
    double busyMs = 0;  // time spent inside frames, for the page's figures
    std::uint64_t frames = 0;
};

void Step(void* data) {
    auto& loop = *static_cast<Loop*>(data);
    if (!loop.started) {
        // Every second animation frame: 30 a second on the usual 60 Hz screen.
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 2);
    }
    const double start = emscripten_get_now();
    if (!loop.frame()) {
        emscripten_cancel_main_loop();
    }
    loop.busyMs += emscripten_get_now() - start;
    ++loop.frames;
    if (!loop.started) {
        loop.started = true;
        // The page's start figures: when the first picture was on the canvas.
        EM_ASM({
            if (typeof window != 'undefined' && window.delvoraTimes) {
                window.delvoraTimes.firstFrame = performance.now();
            }
        });
    }
    if (loop.frames % 30 == 0) {
        EM_ASM(
            {
                if (typeof window != 'undefined' && window.delvoraTimes) {
                    window.delvoraTimes.frameBusyMs = $0;
                    window.delvoraTimes.frames = $1;
                }
            },
            loop.busyMs, static_cast<double>(loop.frames));
    }
}
}  // namespace

void FrameLoop::Run(std::function<bool()> frame) {
    // Lives as long as the page: the loop keeps calling it after this function has "returned".
    auto* loop = new Loop{std::move(frame)};
    // 0 frames per second = the browser's animation frame; pacing to 30 is the platform's.
    // The simulated infinite loop keeps the caller's stack (and the Application on it) alive.
    emscripten_set_main_loop_arg(Step, loop, 0, 1);
}

}  // namespace engine
