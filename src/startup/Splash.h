#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Task.h"

namespace engine {
class AsyncOperation;
namespace widgets {
class Slider;
class Text;
}  // namespace widgets
}  // namespace engine

namespace delvora {

class AdManager;

// Starts the ad manager and loads the mine behind a progress bar, letting it in as soon as a
// rewarded video is ready or after SplashTime seconds, whichever comes first.
class Splash : public engine::Component {
public:
    static constexpr float SplashTime = 5.0f;
    static constexpr float MaxShownProgress = 0.9f;
    static constexpr const char* MineScene = "CoalMine";

    // Set by the scene.
    AdManager* adManager = nullptr;  // may be empty
    engine::widgets::Slider* sliderProgress = nullptr;
    engine::widgets::Text* txtProgressVal = nullptr;

    void Awake() override;
    void Start() override;

    engine::Task AsyncLoad();
    void UpdateProgress(float f);

    // Seconds since the loading task began, despite the name.
    float GetTimeLeft() const { return timeLeft; }
    bool IsActivationAllowed() const;

    // "50%": the share in whole percent, a half going to the even neighbour.
    static std::string ProgressLabel(float f);

private:
    float timeLeft = 0;
    engine::EndOfFrame waitEndOfFrame;
    std::shared_ptr<engine::AsyncOperation> loading;
};

}  // namespace delvora
