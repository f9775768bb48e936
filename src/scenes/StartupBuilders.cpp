#include "scenes/StartupBuilders.h"

#include "ads/AdManager.h"
#include "engine/Application.h"
#include "engine/Scene.h"

namespace delvora::scenes {

void MakeAdManager(engine::Scene& scene) {
    if (engine::FindObjectOfType<AdManager>() != nullptr) {
        return;
    }
    // A root object: only roots can be kept across scene loads.
    scene.CreateObject("AdManager")->AddComponent<AdManager>();
}

}  // namespace delvora::scenes
