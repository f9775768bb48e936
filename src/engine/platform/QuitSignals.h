#pragma once

namespace engine {

// SIGINT and SIGTERM ask the frame loop to quit cleanly (so the game can save first); a second
// SIGINT ends the process at once. The handler only sets a flag.
class QuitSignals {
public:
    static void Install();
    static bool TakeQuitRequest();
};

}  // namespace engine
