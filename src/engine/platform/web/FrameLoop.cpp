#include "engine/platform/FrameLoop.h"

#include <emscripten.h>

#include <memory>

namespace engine {

namespace {
void Step(void* data) {
    static bool first = true;
    if (first) {
        // Every second animation frame: 30 a second on the usual 60 Hz screen.
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 2);
    }
    auto& frame = *static_cast<std::function<bool()>*>(data);
    if (!frame()) {
        emscripten_cancel_main_loop();
    }
    if (first) {
        first = false;
        // The page's start figures: when the first picture was on the canvas.
        EM_ASM({
            if (typeof window != 'undefined' && window.delvoraTimes) {
                window.delvoraTimes.firstFrame = performance.now();
            }
        });
    }
}
}  // namespace

void FrameLoop::Run(std::function<bool()> frame) {
    // Lives as long as the page: the loop keeps calling it after this function has "returned".
    auto* kept = new std::function<bool()>(std::move(frame));
    // 0 frames per second = the browser's animation frame; pacing to 30 is the platform's.
    // The simulated infinite loop keeps the caller's stack (and the Application on it) alive.
    emscripten_set_main_loop_arg(Step, kept, 0, 1);
}

}  // namespace engine
