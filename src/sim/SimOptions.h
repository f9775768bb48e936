#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace delvora::sim {

// The simulator's command line.
struct SimOptions {
    std::vector<std::string> strategies{"active"};
    double hours = 48;
    std::uint32_t seed = 1;
    int seeds = 1;
    double visitHours = 4;
    double visitMinutes = 5;
    std::vector<std::filesystem::path> balances;  // empty: the game's own table
    std::filesystem::path outDir = "sim-out";
    int jobs = 1;
    double sampleSeconds = 60;
    bool plots = true;
    bool help = false;
};

// Throws std::invalid_argument with a message for the user on a bad or unknown option.
SimOptions ParseSimOptions(const std::vector<std::string>& args);
std::string SimUsage();

}  // namespace delvora::sim
