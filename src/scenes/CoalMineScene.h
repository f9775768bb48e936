#pragma once

namespace engine {
class Scene;
}

namespace delvora::scenes {

void BuildCoalMineScene(engine::Scene& scene);

}  // namespace delvora::scenes
