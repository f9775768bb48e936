#include "engine/ads/SimulatedAdPresenter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

namespace {
// Sizes and offsets below are written for a screen of this size and multiplied by the layout's
// scale.
constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;
const Color kBackdrop = Color::Hex(0x1b1410, 0.97f);
const Color kPanel = Color::Hex(0x3b2a1a);
const Color kAccent = Color::Hex(0xe8a33d);
const Color kGold = Color::Hex(0xffcc33);
const Color kGreen = Color::Hex(0x41c86a);

bool Contains(const PixelRect& rect, Vec2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.w && point.y >= rect.y &&
           point.y <= rect.y + rect.h;
}

TextRequest Label(std::string text, float pixels, bool bold, Color color) {
    TextRequest request;
    request.text = std::move(text);
    // Rounded to whole pixels and held at 8 or more, so labels on tiny windows don't shrink to
    // nothing.
    request.pixelSize = std::max(8, static_cast<int>(std::lround(pixels)));
    request.bold = bold;
    request.color = color;
    return request;
}
}  // namespace

SimulatedAdPresenter::SimulatedAdPresenter() = default;
SimulatedAdPresenter::~SimulatedAdPresenter() = default;

// The smaller ratio wins, so the layout fits both ways: 1080 by 2400 gives min(1, 1.25) = 1. At
// 1080 by 1920 the close button is at x 240, y 1380, 600 wide and 150 high.
SimulatedAdPresenter::Layout SimulatedAdPresenter::LayoutFor(int width, int height) {
    Layout layout;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    layout.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    const float s = layout.scale;
    layout.closeCorner = {w - 150 * s, 40 * s, 110 * s, 110 * s};
    layout.closeButton = {w / 2 - 300 * s, h / 2 + 420 * s, 600 * s, 150 * s};
    layout.progressBar = {w / 2 - 400 * s, h / 2 + 300 * s, 800 * s, 36 * s};
    return layout;
}

// Acts on the release, at the pointer's position in that frame. The corner closes the ad at any
// time, before the reward is due as well, in which case the caller records it as unearned. The
// large button counts only once the reward is earned, the same condition under which Draw shows
// it.
bool SimulatedAdPresenter::Tick(Application& app, double, bool rewardEarned) {
    const InputState& input = app.input();
    if (!input.up()) {
        return false;
    }
    Layout layout = LayoutFor(app.platform().width(), app.platform().height());
    Vec2 pointer = input.position();
    return Contains(layout.closeCorner, pointer) ||
           (rewardEarned && Contains(layout.closeButton, pointer));
}

void SimulatedAdPresenter::Draw(Application&, double secondsShown, bool rewardEarned) {
    Renderer* renderer = Renderer::Current();
    if (renderer == nullptr || !renderer->IsDrawing()) {
        return;
    }
    // The closure holds this, so the presenter must live until the overlay has been painted. The
    // time and the reward flag are copied.
    renderer->QueueOverlay([this, secondsShown, rewardEarned](ScreenPainter& painter) {
        const Layout layout = LayoutFor(painter.width(), painter.height());
        const float s = layout.scale;
        const float w = static_cast<float>(painter.width());
        const float h = static_cast<float>(painter.height());
        painter.FillRect({0, 0, w, h}, kBackdrop);

        // The "video": a coin that spins while the countdown runs.
        const float spin = static_cast<float>(std::abs(std::cos(secondsShown * 2.2)));
        const float coinRadius = 170 * s;
        const Vec2 centre{w / 2, h / 2 - 180 * s};
        painter.FillCircle(centre, coinRadius * 1.35f, kPanel);
        // Narrowing the width by the cosine makes the coin seem to turn. The 0.08 floor keeps a
        // sliver when it is edge-on: a radius of 170 leaves a half width of 13.6.
        const float halfWidth = coinRadius * std::max(0.08f, spin);
        const PixelRect coin{centre.x - halfWidth, centre.y - coinRadius, 2 * halfWidth,
                             2 * coinRadius};
        // A plain gold shape takes the coin's place when DrawSprite returns false.
        if (!painter.DrawSprite("ui_coin", coin, Color::White())) {
            painter.FillRect(coin, kGold, halfWidth);
        }

        painter.DrawLabel(title_, Label(texts_.title, 72 * s, true, Color::White()),
                          {0, 120 * s, w, 120 * s}, 0.5f, 0.5f, 1);
        // Rounded up, so 3.2 s shown leaves 1.8 and reads 2, and 0 is not reached before the full
        // time has passed.
        const int secondsLeft = static_cast<int>(
            std::ceil(std::max(0.0, RewardedVideoAd::kRewardSeconds - secondsShown)));
        std::string status = rewardEarned       ? texts_.rewardEarned
                             : texts_.countdown ? texts_.countdown(secondsLeft)
                                                : "Reward in " + std::to_string(secondsLeft) + " s";
        painter.DrawLabel(countdown_, Label(status, 56 * s, false, rewardEarned ? kGreen : kAccent),
                          {0, h / 2 + 170 * s, w, 100 * s}, 0.5f, 0.5f, 1);

        // Clamped because the ad may stay open long after the reward is earned.
        const float progress = static_cast<float>(
            std::clamp(secondsShown / RewardedVideoAd::kRewardSeconds, 0.0, 1.0));
        PixelRect bar = layout.progressBar;
        painter.FillRect(bar, kPanel, bar.h / 2);
        // Never narrower than the bar is high, which keeps the rounded ends whole. At scale 1 the
        // fill starts 36 wide and is 400 of 800 after 2.5 s.
        painter.FillRect({bar.x, bar.y, std::max(bar.h, bar.w * progress), bar.h},
                         rewardEarned ? kGreen : kAccent, bar.h / 2);

        PixelRect corner = layout.closeCorner;
        painter.FillCircle({corner.x + corner.w / 2, corner.y + corner.h / 2}, corner.w / 2,
                           kPanel);
        painter.DrawLabel(cornerLabel_, Label("x", 64 * s, true, Color::White()), corner, 0.5f,
                          0.45f, 1);

        if (rewardEarned) {
            PixelRect button = layout.closeButton;
            painter.FillFramedRect(button, kGreen, Color::Hex(0x2a7a43), 6 * s, 40 * s);
            painter.DrawLabel(closeLabel_, Label(texts_.close, 64 * s, true, Color::White()),
                              button, 0.5f, 0.5f, 1);
        }
    });
}

}  // namespace engine
