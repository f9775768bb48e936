#pragma once

namespace engine {

class SceneManager;

// Provided by the game (src/scenes/): fills the build order with the game's scenes. The engine
// and its test harness call it; the engine itself knows no scene.
void RegisterBuildScenes(SceneManager& scenes);

}  // namespace engine
