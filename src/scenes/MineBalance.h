#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "mine/WorkplaceBoost.h"
#include "mine/WorkplaceStats.h"

namespace delvora::scenes {

// The authored balance of one kind of workplace.
struct WorkplaceBalance {
    WorkplaceStats stats;
    std::vector<WorkplaceBoost> moneyBoost;
    std::vector<WorkplaceBoost> workerBoost;
};

// The balance of a mine, read from its data file by the scene builders.
struct MineBalance {
    WorkplaceBalance shaft;
    WorkplaceBalance elevator;
    WorkplaceBalance warehouse;
};

// Most workers a shaft or the warehouse has objects for; a worker table may not promise more.
inline constexpr int kMaxWorkersPerWorkplace = 5;

// Reads and checks a balance document. Throws std::runtime_error naming the source and the
// member at fault: a mine with a hole in its tables must not start.
MineBalance ParseMineBalance(std::string_view json, std::string_view sourceName);
MineBalance LoadMineBalance(const std::filesystem::path& file);
// The data file of a mine by name, e.g. "coal_mine.json", in the built assets (or the source
// assets when the build folder has none).
std::filesystem::path MineDataPath(std::string_view fileName);

}  // namespace delvora::scenes
