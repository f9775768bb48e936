/*
 * Plays the simulated ad in an offscreen harness and taps it as a user would, checking rewards,
 * closings and what reaches the game below. SimulatedAd puts a full-screen button under the ad and
 * counts clicks on it, so a tap that leaks through becomes visible. Ad time comes from a number
 * the test advances, while harness steps deliver the results. LoadAndShow must succeed before a
 * test may tap anything.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ads/RewardedVideoAd.h"
#include "engine/ads/SimulatedAdPresenter.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"

using engine::RewardedVideoAd;
using engine::SimulatedAdPresenter;

namespace {

// The simulated network in an offscreen harness, with a clock the test moves.
struct SimulatedAd {
    // The ad reads this through SetRealClock, so adding to it moves loading and the countdown on
    // without real waiting.
    double realSeconds = 100;
    int rewards = 0;
    int closes = 0;
    int gameClicks = 0;
    engine::testing::Harness harness{Options()};
    RewardedVideoAd* ad = nullptr;

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.offscreenDrawing = true;
        options.simulatedAds = true;
        options.width = 540;
        options.height = 960;
        return options;
    }

    SimulatedAd() {
        harness.App().scenes().AddToBuildOrder(
            {"under-the-ad", [this](engine::Scene& scene) {
                 // A full-screen game button under the ad: it must never see the ad's taps.
                 auto* canvas = scene.CreateObject("canvas");
                 canvas->AddComponent<engine::widgets::Canvas>();
                 auto* object = scene.CreateObject("button", canvas);
                 object->AddComponent<engine::widgets::RectTransform>()->Stretch(0, 0, 0, 0);
                 object->AddComponent<engine::widgets::Button>()->AddListener(
                     [this] { ++gameClicks; });
             }});
        harness.LoadScene("under-the-ad");
        ad = RewardedVideoAd::GetInstance();
        ad->SetRealClock([this] { return realSeconds; });
        // A rate of 1.0 keeps the outcome of a load from depending on chance.
        ad->SetFillRate(1.0);
        ad->OnAdRewarded.Subscribe([this](const engine::AdReward&) { ++rewards; });
        ad->OnAdClosed.Subscribe([this] { ++closes; });
    }

    // A failed ASSERT here leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void LoadAndShow() {
        ad->LoadAd(engine::AdRequestBuilder().AddKeyword("game").Build(), "unit");
        realSeconds += 2.5;  // past the longest simulated load
        harness.Step();
        ASSERT_TRUE(ad->IsLoaded()) << "a simulated load ends within 2 s";
        ad->Show();
        harness.Step();
    }

    engine::Vec2 Centre(const engine::PixelRect& rect) const {
        return {rect.x + rect.w / 2, rect.y + rect.h / 2};
    }
    SimulatedAdPresenter::Layout Layout() const {
        // The size must equal the one in Options, or the computed tap points would miss the drawn
        // buttons.
        return SimulatedAdPresenter::LayoutFor(540, 960);
    }
};

}  // namespace

TEST(SimulatedAd, ClosingBeforeTheCountdownEndsPaysNothing) {
    SimulatedAd f;
    ASSERT_NO_FATAL_FAILURE(f.LoadAndShow());
    ASSERT_TRUE(f.ad->IsShowing());
    f.realSeconds += 2;
    f.harness.TapScreen(f.Centre(f.Layout().closeButton));
    EXPECT_TRUE(f.ad->IsShowing()) << "the big close button appears only once the reward is earned";
    f.harness.TapScreen(f.Centre(f.Layout().closeCorner));
    f.harness.Step(3);
    EXPECT_FALSE(f.ad->IsShowing());
    EXPECT_EQ(f.rewards, 0);
    EXPECT_EQ(f.closes, 1);
    EXPECT_EQ(f.gameClicks, 0) << "the tap that closed the ad does not reach the game";
}

TEST(SimulatedAd, WatchingToTheEndPaysOnceAndTheOverlayCoversTheGame) {
    SimulatedAd f;
    ASSERT_NO_FATAL_FAILURE(f.LoadAndShow());
    // The extra 0.1 s puts the clock clearly past the end of the countdown.
    f.realSeconds += RewardedVideoAd::kRewardSeconds + 0.1;
    f.harness.Step();
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(engine::Renderer::Current()->ReadFrame(pixels, width, height));
    // The backdrop is the overlay's near-black brown, opaque enough to hide the game.
    std::uint32_t corner =
        pixels[static_cast<std::size_t>(height - 5) * static_cast<std::size_t>(width) + 5];
    // Bits 16 to 23 hold one colour channel, which must stay below 64 of 255.
    EXPECT_LT((corner >> 16) & 0xff, 0x40u);
    f.harness.TapScreen(f.Centre(f.Layout().closeButton));
    f.harness.Step(3);
    // Three more frames pass after the tap, so a reward paid again on a later frame would show up
    // here.
    EXPECT_EQ(f.rewards, 1);
    EXPECT_EQ(f.closes, 1);
    EXPECT_EQ(f.gameClicks, 0);
}
