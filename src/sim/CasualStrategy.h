#pragma once

#include "sim/Strategy.h"

namespace delvora::sim {

// Comes back every few hours: collects the idle earnings, plays a short visit spending by the
// purchase rule, and closes the game again.
class CasualStrategy : public Strategy {
public:
    CasualStrategy(double hoursBetweenVisits, double minutesPerVisit)
        : hoursBetweenVisits(hoursBetweenVisits), minutesPerVisit(minutesPerVisit) {}

    std::string Name() const override { return "casual"; }
    bool WatchesAds() const override { return true; }
    Turn TakeTurn(Simulation& simulation) override;

private:
    double hoursBetweenVisits;
    double minutesPerVisit;
    double visitEndSeconds = -1;  // below 0: not visiting
};

}  // namespace delvora::sim
