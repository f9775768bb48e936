#pragma once

#include <cstdint>

#include "engine/Task.h"
#include "ui/Menu.h"

namespace engine {
struct AdReward;
namespace widgets {
class Button;
class Slider;
class Text;
}  // namespace widgets
}  // namespace engine

namespace delvora {

// Shows the ad boost against its maximum and how far one more ad would fill it; its button plays
// a rewarded video, and the reward is collected in the boost-reward menu.
class MenuBoost : public Menu {
public:
    // Set by the scene.
    engine::widgets::Button* btnBoost = nullptr;        // watch an ad; follows ad readiness
    engine::widgets::Slider* pbBoost = nullptr;         // remaining time / maximum
    engine::widgets::Slider* pbBoostUpdated = nullptr;  // the same after one more ad
    engine::widgets::Text* txtBoostTime = nullptr;

    void OnStart() override;
    void OnDestroy() override;
    void OnVideoAdStateChange(bool state);
    void Boost();
    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
    void OnUpdateFrame() override;
    // Fresh figures before the first visible frame.
    void UpdateMenuContent() override { OnUpdateFrame(); }

    // The shares as computed; the preview may pass 1, which its slider shows full.
    float GetBoostShare() const { return boostShare; }
    float GetPreviewShare() const { return previewShare; }

private:
    engine::Task CoShowReward();

    float boostShare = 0;
    float previewShare = 0;
    engine::TaskHandle coShowReward;
    std::uint64_t rewardToken = 0;
};

}  // namespace delvora
