#pragma once

#include <cstdint>

namespace delvora {

// How many levels one purchase buys. Stored as its integer, so a value outside the four named
// ones can arrive (from a menu binding); it buys one level.
enum class UpgradeStep : std::int32_t {
    x1 = 0,
    x10 = 1,
    x50 = 2,
    Max = 3,  // as many as the purse allows, at least one
};

// Levels asked for by a step: 1, 10, 50, or -1 for Max.
constexpr int LevelCountOf(UpgradeStep step) {
    switch (step) {
        case UpgradeStep::x10:
            return 10;
        case UpgradeStep::x50:
            return 50;
        case UpgradeStep::Max:
            return -1;
        case UpgradeStep::x1:
        default:
            return 1;
    }
}

}  // namespace delvora
