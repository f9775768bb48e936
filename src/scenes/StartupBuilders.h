#pragma once

namespace engine {
class Scene;
}

namespace delvora::scenes {

// The rewarded-video manager, created once per run before the mine needs an ad; the object
// keeps itself across scene loads, so later scenes find it and build no second one.
void MakeAdManager(engine::Scene& scene);

}  // namespace delvora::scenes
