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
}  // namespace

Turn ActiveStrategy::TakeTurn(Simulation& simulation) {
    simulation.Mine().TapIdleWorkplaces();
    simulation.TendBarrier(WatchesAds());
    if (simulation.Now() >= nextLookSeconds || simulation.CanAffordSavedFor()) {
        simulation.SpendByRule();
        nextLookSeconds =
            simulation.Now() + std::uniform_real_distribution<double>(
                                   kLookEveryMinSeconds, kLookEveryMaxSeconds)(simulation.Random());
    }
    return {Turn::Kind::Play, kTurnSeconds};
}

}  // namespace delvora::sim
