#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace delvora::sim {

// Draws the runs' CSV files as PNG plots with gnuplot, one line per run: purse and income on a
// log scale, the time between purchases, and shafts opened over time.
class Plotter {
public:
    struct Series {
        std::string label;
        std::filesystem::path csv;
    };

    // Writes plots.gp into the folder; returns the script's path.
    static std::filesystem::path WriteScript(const std::filesystem::path& outDir,
                                             const std::vector<Series>& series);
    // Runs gnuplot on the script; false (with the reason in `why`) when it is missing or fails.
    static bool Draw(const std::filesystem::path& script, std::string& why);
};

}  // namespace delvora::sim
