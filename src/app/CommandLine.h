#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace delvora {

// What the player or a script asked for on the command line.
struct CommandLine {
    bool showHelp = false;
    bool showVersion = false;
    bool headless = false;
    std::string dataDir;
    int windowWidth = 0;
    int windowHeight = 0;
    std::optional<double> seconds;
    std::optional<std::uint64_t> frames;
    std::string scene;
    std::string screenshot;
    std::string language;
    std::string settingsFile;
    std::vector<std::pair<std::string, std::string>> settingOverrides;  // --set key=value
    std::string exportSave;
    std::string importSave;
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // non-empty: the command line was not understood
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string CommandLineUsage();

}  // namespace delvora
