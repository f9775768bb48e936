#pragma once

#include <filesystem>

namespace engine {
class Scene;
}

namespace delvora::scenes {

void BuildCoalMineScene(engine::Scene& scene);
// The same mine with its balance read from another data file (a frozen copy, for tests that must
// not move when the game is retuned).
void BuildCoalMineSceneWithBalance(engine::Scene& scene, const std::filesystem::path& balanceFile);

}  // namespace delvora::scenes
