#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace delvora {
class AdManager;
}

namespace delvora::scenes {

// The rewarded-video manager, created once per run before the mine needs an ad; the object
// keeps itself across scene loads, so later scenes find it and build no second one. Returns the
// run's manager, new or found.
AdManager* MakeAdManager(engine::Scene& scene);
// The component that waits for the language table before later scenes need it.
void MakeStartupManager(engine::Scene& scene);
// The mine cross-section behind the consent screens and the splash, filling the canvas.
engine::GameObject* MakeStartupBackdrop(engine::Scene& scene, engine::GameObject* canvas);

}  // namespace delvora::scenes
