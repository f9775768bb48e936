#pragma once

#include <functional>

namespace engine {

// Runs the game's frames for as long as `frame` answers true. A desktop loops here; a browser
// hands the frames to its animation callback and never returns.
class FrameLoop {
public:
    static void Run(std::function<bool()> frame);
};

}  // namespace engine
