#include "engine/SceneRegistry.h"

#include "engine/SceneManager.h"
#include "scenes/CoalMineScene.h"
#include "scenes/EngineDemoScene.h"
#include "scenes/PolicyScene.h"
#include "scenes/SplashScene.h"

namespace engine {

void RegisterBuildScenes(SceneManager& scenes) {
    // The build order: the game starts in the first scene, and the consent scene hands over to
    // the one after it, so the splash must follow it directly. The mine is loaded by name.
    scenes.AddToBuildOrder({"Policy", delvora::scenes::BuildPolicyScene});
    scenes.AddToBuildOrder({"Splash", delvora::scenes::BuildSplashScene});
    scenes.AddToBuildOrder({"CoalMine", delvora::scenes::BuildCoalMineScene});
    // Scenes outside the game's flow, reachable with --scene.
    scenes.AddToBuildOrder({"engine-demo", delvora::scenes::BuildEngineDemoScene});
}

}  // namespace engine
