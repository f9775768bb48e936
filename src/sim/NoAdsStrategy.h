#pragma once

#include "sim/ActiveStrategy.h"

namespace delvora::sim {

// The active player who never watches an ad.
class NoAdsStrategy : public ActiveStrategy {
public:
    std::string Name() const override { return "noads"; }
    bool WatchesAds() const override { return false; }
};

}  // namespace delvora::sim
