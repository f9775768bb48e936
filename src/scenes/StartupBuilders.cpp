#include "scenes/StartupBuilders.h"

#include "ads/AdManager.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/widgets/Image.h"
#include "scenes/PanelKit.h"
#include "startup/StartupManager.h"

namespace delvora::scenes {

AdManager* MakeAdManager(engine::Scene& scene) {
    if (auto* existing = engine::FindObjectOfType<AdManager>()) {
        return existing;
    }
    // A root object: only roots can be kept across scene loads.
    return scene.CreateObject("AdManager")->AddComponent<AdManager>();
}

void MakeStartupManager(engine::Scene& scene) {
    scene.CreateObject("StartupManager")->AddComponent<StartupManager>();
}

engine::GameObject* MakeStartupBackdrop(engine::Scene& scene, engine::GameObject* canvas) {
    engine::GameObject* backdrop = kit::MakeFill(scene, "Backdrop", canvas);
    // It takes touches, so that a tap beside a panel does nothing at all.
    backdrop->AddComponent<engine::widgets::Image>()->sprite = "splash_background";
    return backdrop;
}

}  // namespace delvora::scenes
