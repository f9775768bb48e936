#include "sim/CasualStrategy.h"

#include <random>

#include "sim/Simulation.h"

namespace delvora::sim {

namespace {
constexpr double kTurnSeconds = 1;
// Visits come a little early or late, as a person's do.
constexpr double kVisitJitterShare = 0.1;
}  // namespace

Turn CasualStrategy::TakeTurn(Simulation& simulation) {
    if (visitEndSeconds < 0) {
        visitEndSeconds = simulation.Now() + minutesPerVisit * 60;
        simulation.CollectIdleEarnings(WatchesAds());
        if (WatchesAds()) {
            // Enough boost to cover the time until the next visit, as far as it goes.
            simulation.TendBoost(hoursBetweenVisits * 3600);
        }
    }
    simulation.Mine().TapIdleWorkplaces();
    simulation.TendBarrier(WatchesAds());
    simulation.SpendByRule();
    if (simulation.Now() < visitEndSeconds) {
        return {Turn::Kind::Play, kTurnSeconds};
    }
    visitEndSeconds = -1;
    std::uniform_real_distribution<double> jitter(1 - kVisitJitterShare, 1 + kVisitJitterShare);
    return {Turn::Kind::Away, hoursBetweenVisits * 3600 * jitter(simulation.Random())};
}

}  // namespace delvora::sim
