/*
 * Builds the loading screen from back to front: backdrop, logo, plate, caption, progress bar and
 * hint, all on one canvas. The layout constants place everything but the backdrop from the canvas
 * top. The bar and its percentage text are then handed, with the ad manager, to a Splash component
 * on an object of its own, which drives them from there on.
 */
#include "scenes/SplashScene.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "scenes/HudBuilders.h"
#include "scenes/PanelKit.h"
#include "scenes/StartupBuilders.h"
#include "startup/Splash.h"

namespace delvora::scenes {

namespace {
namespace ui = engine::widgets;
using engine::Vec2;
using engine::widgets::Anchor;
using namespace kit;

constexpr float kLogoTopPx = 330;
constexpr Vec2 kLogoSizePx{880, 358};
constexpr float kCaptionTopPx = 1230;
constexpr Vec2 kCaptionSizePx{800, 90};
constexpr float kCaptionFontPx = 56;
constexpr float kBarTopPx = 1330;
constexpr Vec2 kBarSizePx{780, 84};
constexpr float kBarBorder = 12;
constexpr float kPercentFontPx = 48;
// A soft dark plate behind the caption and the bar keeps them apart from the tunnels drawn in
// the backdrop.
constexpr float kPlateTopPx = 1200;
// Must reach below the bar: the plate ends at 1200 + 250 = 1450, the bar at 1330 + 84 = 1414.
// Moving the caption or the bar means checking this again.
constexpr Vec2 kPlateSizePx{880, 250};
constexpr float kPlateCornerPx = 36;
const engine::Color kPlateColour = engine::Color::Hex(0x1b1208, 0.45f);
constexpr float kHintTopPx = 1540;
constexpr Vec2 kHintSizePx{860, 170};
constexpr float kHintFontPx = 40;

// Returns the slider and hands back its label through percent, since the caller needs both for
// Splash.
ui::Slider* MakeProgressBar(engine::Scene& scene, engine::GameObject* canvas, ui::Text*& percent) {
    engine::GameObject* bar =
        MakeWidget(scene, "Progress", canvas, Anchor::Top, {0, kBarTopPx}, kBarSizePx);
    auto* slider = bar->AddComponent<ui::Slider>();
    // The slider only displays progress, so the player can neither drag it nor have it catch
    // touches.
    slider->interactable = false;
    slider->raycastTarget = false;
    slider->backgroundSprite = "ui_slider_bg";
    slider->backgroundColor = engine::Color::White();
    slider->fillSprite = "ui_slider_fill_yellow";
    slider->fillColor = engine::Color::White();
    slider->spriteBorder = {kBarBorder, kBarBorder, kBarBorder, kBarBorder};
    // A child of the bar, so the number moves with it and is drawn over the fill.
    percent = AddText(MakeFill(scene, "Percent", bar, 0, 4, 0, 8), kPercentFontPx,
                      engine::Color::White());
    OutlineText(percent, 4);
    return slider;
}
}  // namespace

void BuildSplashScene(engine::Scene& scene) {
    // Started on its own (--scene) it still has the tables; after "Policy" this copy goes.
    MakeLocalization(scene);
    // May be a manager kept from an earlier scene, so don't assume it belongs to this one.
    AdManager* ads = MakeAdManager(scene);

    engine::GameObject* canvas = scene.CreateObject("SplashCanvas");
    canvas->AddComponent<ui::Canvas>();
    MakeStartupBackdrop(scene, canvas);
    AddIcon(MakeWidget(scene, "Logo", canvas, Anchor::Top, {0, kLogoTopPx}, kLogoSizePx),
            "splash_logo");
    // Created before the caption and the bar so that it lies beneath them; its partly transparent
    // colour lets the backdrop show through.
    auto* plate = MakeWidget(scene, "Plate", canvas, Anchor::Top, {0, kPlateTopPx}, kPlateSizePx)
                      ->AddComponent<ui::Image>();
    plate->color = kPlateColour;
    plate->cornerRadius = kPlateCornerPx;
    plate->raycastTarget = false;
    ui::Text* caption = AddLocalizedText(
        MakeWidget(scene, "Loading", canvas, Anchor::Top, {0, kCaptionTopPx}, kCaptionSizePx),
        "Loading", kCaptionFontPx, engine::Color::White());
    OutlineText(caption, 4);
    ui::Text* percent = nullptr;
    ui::Slider* bar = MakeProgressBar(scene, canvas, percent);

    engine::GameObject* hint =
        MakeWidget(scene, "Hint", canvas, Anchor::Top, {0, kHintTopPx}, kHintSizePx);
    AddSliced(hint, "ui_panel_inset", 16)->raycastTarget = false;
    AddLocalizedText(MakeFill(scene, "Text", hint, 32, 12, 32, 12), "Splash_Hint", kHintFontPx,
                     Ink(), false);

    // The references are set before the first UpdateProgress call, so the bar and the text are in
    // place when the starting value of 0 arrives.
    auto* splash = scene.CreateObject("Splash")->AddComponent<Splash>();
    splash->adManager = ads;
    splash->sliderProgress = bar;
    splash->txtProgressVal = percent;
    splash->UpdateProgress(0);
}

}  // namespace delvora::scenes
