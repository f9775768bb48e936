#include "sim/ActiveStrategy.h"

#include "sim/Simulation.h"

namespace delvora::sim {

namespace {
constexpr double kTurnSeconds = 1;
// Between purchases the player looks over the whole mine this often, and at once when what it
// saves for becomes affordable.
constexpr double kLookEverySeconds = 20;
}  // namespace

Turn ActiveStrategy::TakeTurn(Simulation& simulation) {
    simulation.Mine().TapIdleWorkplaces();
    simulation.TendBarrier(WatchesAds());
    if (simulation.Now() >= nextLookSeconds || simulation.CanAffordSavedFor()) {
        simulation.SpendByRule();
        nextLookSeconds = simulation.Now() + kLookEverySeconds;
    }
    return {Turn::Kind::Play, kTurnSeconds};
}

}  // namespace delvora::sim
