#pragma once

namespace delvora {

// One level threshold of a workplace, authored in ascending requiredLevel: a money boost
// multiplies capacity (and, one level later, cost) by value; a worker boost adds value workers.
struct WorkplaceBoost {
    int requiredLevel = 1;
    float value = 1;
    // Not authored: GetNextBoost points it at the entry before the one it found.
    const WorkplaceBoost* previousBoost = nullptr;
};

}  // namespace delvora
