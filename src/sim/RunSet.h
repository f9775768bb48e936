#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimOptions.h"

namespace delvora::sim {

class Strategy;

// Every run the options ask for (strategies x balances x seeds), played one after the other or
// in parallel processes, each writing <label>.csv and <label>.summary.txt into the folder.
class RunSet {
public:
    struct Run {
        std::string label;
        std::string strategy;
        std::uint32_t seed = 1;
        std::optional<std::filesystem::path> balance;
    };

    explicit RunSet(SimOptions options);

    const std::vector<Run>& Runs() const { return runs; }
    // Plays every run; returns how many failed.
    int PlayAll();
    // The runs' summaries in order, then the plots (or why there are none). Returns the text
    // also written to summary.txt.
    std::string Finish();

    std::unique_ptr<Strategy> MakeStrategy(const std::string& name) const;

private:
    // Plays one run in this process; onPercent is told the share done in whole percents.
    bool PlayOne(const Run& run, int progressFd) const;
    int PlayInParallel();

    SimOptions options;
    std::vector<Run> runs;
};

}  // namespace delvora::sim
