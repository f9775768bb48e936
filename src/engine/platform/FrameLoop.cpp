/*
 * Blocks the caller, running frames until `frame` first returns false.
 */
#include "engine/platform/FrameLoop.h"

namespace engine {

void FrameLoop::Run(std::function<bool()> frame) {
    while (frame()) {
    }
}

}  // namespace engine
