#pragma once

namespace engine {
class Scene;
}

namespace delvora::scenes {

// The splash: the word mark over the mine backdrop, a progress bar with its percentage and a
// hint line, while the mine loads behind it. It starts the ad manager of the run.
void BuildSplashScene(engine::Scene& scene);

}  // namespace delvora::scenes
