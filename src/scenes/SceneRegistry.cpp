#include "engine/SceneRegistry.h"

#include "engine/SceneManager.h"
#include "scenes/CoalMineScene.h"
#include "scenes/EngineDemoScene.h"

namespace engine {

void RegisterBuildScenes(SceneManager& scenes) {
    // The build order: the game starts in the first scene.
    scenes.AddToBuildOrder({"CoalMine", delvora::scenes::BuildCoalMineScene});
    // Scenes outside the game's flow, reachable with --scene.
    scenes.AddToBuildOrder({"engine-demo", delvora::scenes::BuildEngineDemoScene});
}

}  // namespace engine
