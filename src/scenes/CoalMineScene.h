#pragma once

namespace engine {
class Scene;
}

namespace delvora::scenes {

struct MineBalance;

void BuildCoalMineScene(engine::Scene& scene);
// The same scene on another balance table than assets/data/coal_mine.json.
void BuildCoalMineSceneWithBalance(engine::Scene& scene, const MineBalance& balance);

}  // namespace delvora::scenes
