#pragma once

namespace delvora {

// Growth rates per level of one kind of workplace, authored as balance data. Single precision on
// purpose: the level formula widens them to double at a fixed step.
struct WorkplaceStats {
    float moneyGrowthRate = 1;
    float costGrowthRate = 1;
};

}  // namespace delvora
