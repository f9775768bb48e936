#pragma once

namespace engine {
class Scene;
}

namespace delvora::scenes {

struct MineObjects;

// The barrier model under shaft 4: a boarded rock fall across the tunnel and the column, with its
// padlock, buy button and price, lock-timer bar with the time left, ad button with the wait
// until the next ad, unlock button and explosion. The shaft manager lays its nine copies out
// every five shafts and hides the model, so it has to be built in the same scene build as the
// mine's column.
void MakeBarrier(engine::Scene& scene, const MineObjects& mine);

}  // namespace delvora::scenes
