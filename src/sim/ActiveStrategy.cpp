#include "sim/ActiveStrategy.h"

#include <random>

#include "sim/Simulation.h"

namespace delvora::sim {

namespace {
constexpr double kTurnSeconds = 1;
// Between purchases the player looks over the whole mine every so often (a person's rhythm, drawn
// from the run's seed), and at once when what it saves for becomes affordable.
constexpr double kLookEveryMinSeconds = 10;
constexpr double kLookEveryMaxSeconds = 30;
// The boost is topped up with one more ad when it has less than an hour left.
constexpr double kBoostTopUpBelowSeconds = 3600;
}  // namespace

Turn ActiveStrategy::TakeTurn(Simulation& simulation) {
    simulation.Mine().TapIdleWorkplaces();
    simulation.TendBarrier(WatchesAds());
    if (WatchesAds()) {
        simulation.TendBoost(kBoostTopUpBelowSeconds);
    }
    if (simulation.Now() >= nextLookSeconds || simulation.CanAffordSavedFor()) {
        simulation.SpendByRule();
        nextLookSeconds =
            simulation.Now() + std::uniform_real_distribution<double>(
                                   kLookEveryMinSeconds, kLookEveryMaxSeconds)(simulation.Random());
    }
    return {Turn::Kind::Play, kTurnSeconds};
}

}  // namespace delvora::sim
