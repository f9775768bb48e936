#pragma once

#include "core/LargeNumber.h"

namespace delvora {

// The figures of one level, built fresh by every query; the caller owns the record.
struct WorkplaceUpgradeStats {
    virtual ~WorkplaceUpgradeStats() = default;

    int upgradeLevel = 1;
    int workerCount = 0;
    // One level: the price of reaching upgradeLevel from the level below. Accumulated queries:
    // the sum over every level bought.
    LargeNumber upgradeCost;
};

struct ShaftUpgradeStats : WorkplaceUpgradeStats {
    LargeNumber workerCapacity;  // one digger's load
    LargeNumber workerSpeed;     // half the capacity, the menus' speed figure
    LargeNumber idleCapacity;    // production per second while the player is away
};

struct ElevatorUpgradeStats : WorkplaceUpgradeStats {
    LargeNumber workerCapacity;  // one trip's load
    LargeNumber workerSpeed;
    LargeNumber idleCapacity;
};

struct WarehouseUpgradeStats : WorkplaceUpgradeStats {
    LargeNumber workerCapacity;  // one collector's fill
    LargeNumber workerSpeed;
    LargeNumber idleCapacity;
};

}  // namespace delvora
