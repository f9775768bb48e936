/*
 * Runs the simulator from the command line: reads the options, prepares the process for playing
 * without window or sound, then plays the runs and prints their report. The environment and the
 * log sink are set before the RunSet is made, so they hold for its runs. The exit code is 0 on
 * success, 1 when a run failed or threw, and 2 for bad options.
 */
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "sim/RunSet.h"
#include "sim/SimOptions.h"

int main(int argc, char** argv) {
    using namespace delvora::sim;
    SimOptions options;
    try {
        options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "delvora-sim: %s\n", error.what());
        return 2;
    }
    if (options.help) {
        std::fputs(SimUsage().c_str(), stdout);
        return 0;
    }
    // The hand-play money would make every run start rich.
    unsetenv("DELVORA_DEBUG_MONEY");
    // The final 0 keeps a driver the caller has already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The game's chatter (ad loads, saves) would bury the progress bar; its warnings stay.
    engine::Log::SetQuiet(true);
    engine::Log::SetSink([](engine::Log::Level level, std::string_view text) {
        if (level != engine::Log::Level::Message) {
            std::fprintf(stderr, "\ngame: %.*s\n", static_cast<int>(text.size()), text.data());
        }
    });
    try {
        RunSet runs(options);
        const int failed = runs.PlayAll();
        std::fputs(runs.Finish().c_str(), stdout);
        return failed == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "delvora-sim: %s\n", error.what());
        return 1;
    }
}
