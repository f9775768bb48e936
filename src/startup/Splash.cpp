#include "startup/Splash.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdManager.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

namespace delvora {

void Splash::Awake() {
    if (adManager != nullptr) {
        adManager->Init();
    }
}

void Splash::Start() {
    StartTask(AsyncLoad());
}

bool Splash::IsActivationAllowed() const {
    return loading != nullptr && loading->allowSceneActivation;
}

engine::Task Splash::AsyncLoad() {
    engine::Application* app = engine::Application::Current();
    if (app == nullptr) {
        co_return;
    }
    // 1.
    loading = app->scenes().LoadSceneAsync(MineScene);
    loading->allowSceneActivation = false;
    // 2.
    while (true) {
        if (AdManager::IsVideoAdReady()) {
            UpdateProgress(MaxShownProgress);
            co_await waitEndOfFrame;
            break;
        }
        timeLeft += engine::Time::deltaTime();
        UpdateProgress(timeLeft / SplashTime);
        if (timeLeft >= SplashTime) {
            UpdateProgress(MaxShownProgress);
            co_await waitEndOfFrame;
            break;
        }
        co_await waitEndOfFrame;
    }
    // 3. The mine replaces the splash as soon as it is built.
    loading->allowSceneActivation = true;
}

std::string Splash::ProgressLabel(float f) {
    // lrint rounds in the default mode, to nearest with ties to even (12.5 -> 12), where
    // std::round would go away from zero.
    return std::to_string(std::lrint(f * 100.0f)) + "%";
}

void Splash::UpdateProgress(float f) {
    // 1. NaN compares false both ways and would slip through a clamp.
    f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, MaxShownProgress);
    // 2.
    if (sliderProgress != nullptr) {
        sliderProgress->SetValue(f);
    }
    // 3.
    if (txtProgressVal != nullptr) {
        txtProgressVal->SetText(ProgressLabel(f));
    }
}

}  // namespace delvora
