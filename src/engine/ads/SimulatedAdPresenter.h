#pragma once

#include <memory>

#include "engine/ads/RewardedVideoAd.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct TextTexture;

// The simulated network's full-screen ad: a title, a countdown to the reward and a progress bar,
// a close button from the start (closing early pays nothing) and a big close button once the
// reward is earned. It reads the pointer itself because the game's frames, and so the widget
// event system, are held while it shows.
class SimulatedAdPresenter final : public AdPresenter {
public:
    SimulatedAdPresenter();
    ~SimulatedAdPresenter() override;

    bool Tick(Application& app, double secondsShown, bool rewardEarned) override;
    void Draw(Application& app, double secondsShown, bool rewardEarned) override;
    void SetTexts(AdOverlayTexts texts) override { texts_ = std::move(texts); }

    // Layout in screen pixels for a screen of the given size (public for tests).
    struct Layout {
        PixelRect closeCorner;
        PixelRect closeButton;
        PixelRect progressBar;
        float scale = 1;
    };
    static Layout LayoutFor(int width, int height);

private:
    AdOverlayTexts texts_;
    std::unique_ptr<TextTexture> title_;
    std::unique_ptr<TextTexture> countdown_;
    std::unique_ptr<TextTexture> closeLabel_;
    std::unique_ptr<TextTexture> cornerLabel_;
};

}  // namespace engine
