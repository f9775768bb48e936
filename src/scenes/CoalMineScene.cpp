#include "scenes/CoalMineScene.h"

#include "engine/Scene.h"

namespace delvora::scenes {

void BuildCoalMineScene(engine::Scene& scene) {
    // The mine's objects are authored here as the game's subsystems arrive.
    (void)scene;
}

}  // namespace delvora::scenes
