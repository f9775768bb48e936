#pragma once

#include "sim/Strategy.h"

namespace delvora::sim {

// Keeps the game in front: taps every idle workplace that has no manager, spends by the
// purchase rule, opens barriers as soon as they allow it and watches every ad on offer.
class ActiveStrategy : public Strategy {
public:
    std::string Name() const override { return "active"; }
    bool WatchesAds() const override { return true; }
    Turn TakeTurn(Simulation& simulation) override;

private:
    double nextLookSeconds = 0;
};

}  // namespace delvora::sim
