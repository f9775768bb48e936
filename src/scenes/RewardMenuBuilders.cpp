/*
 * Builds the boost and idle-earnings menus and the two reward menus on a given canvas, then lets
 * outside buttons open the boost menu. Each builder makes a frame, fills it from top to bottom,
 * adds the menu component to the panel, hands it the widgets it has to update and connects the
 * buttons to its methods. The idle and boost menus also get a compact placement beside the normal
 * one, used when the canvas is narrow. The creation order matters, since later objects are drawn
 * over earlier ones.
 */
#include "scenes/RewardMenuBuilders.h"

#include <string>
#include <utility>

#include "boosts/BoostManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "localization/LocalizedText.h"
#include "scenes/PanelKit.h"
#include "ui/MenuBoost.h"
#include "ui/MenuBoostReward.h"
#include "ui/MenuIdleMoney.h"
#include "ui/MenuIdleReward.h"

namespace delvora::scenes {

namespace {

using engine::Color;
using engine::Vec2;
using engine::widgets::Anchor;
namespace ui = engine::widgets;

// --- Layout, in reference pixels (1080 x 1920, y down), matching the workplace menus: 900 px
// panels with a title bar, slice borders doubled from the 1x sprite pixels.
constexpr float kPanelInnerWidthPx = 852;
constexpr float kInsetBorder = 16;
constexpr float kButtonBorder = 20;
constexpr float kSliderBorder = 12;
constexpr float kCaptionFontPx = 44;
constexpr float kBodyFontPx = 40;

// The idle-earnings menu.
constexpr float kIdlePanelHeightPx = 1084;
// The tops of this column are written out by hand, so a change to one block has to be carried
// down. The last one, the collect button, ends at 902 + 136 = 1038 of the panel's 1084 px.
constexpr float kAwayTopPx = 170;
constexpr float kAwayTimePlateTopPx = 236;
constexpr float kAwayTimeFontPx = 92;
constexpr float kEarnedTopPx = 404;
constexpr float kAmountPlateTopPx = 470;
constexpr Vec2 kAmountPlateSize{720, 150};
constexpr float kAmountFontPx = 84;
constexpr float kAdButtonTopPx = 664;
constexpr Vec2 kAdButtonSize{720, 196};
constexpr float kCollectTopPx = 902;
constexpr Vec2 kCollectSize{560, 136};
constexpr float kButtonFontPx = 60;
// The idle-earnings menu in a compact panel: the same column, narrower and closer together.
constexpr float kCompactIdleWidthPx = 720;
constexpr float kCompactAwayTopPx = 150;
constexpr float kCompactCaptionHeightPx = 56;
constexpr float kCompactPlateWidthPx = 660;
// From here each top is worked out from the block above, so a changed height moves the rest and
// the panel with it. The time plate comes to 150 + 56 + 4 = 210, the earned caption to 372, the
// amount plate to 432, the ad button to 606, the collect button to 862, and the panel's height to
// 862 + 136 + 32 = 1030.
constexpr float kCompactAwayTimePlateTopPx = kCompactAwayTopPx + kCompactCaptionHeightPx + 4;
constexpr float kCompactEarnedTopPx = kCompactAwayTimePlateTopPx + kAmountPlateSize.y + 12;
constexpr float kCompactAmountPlateTopPx = kCompactEarnedTopPx + kCompactCaptionHeightPx + 4;
constexpr float kCompactAdButtonTopPx = kCompactAmountPlateTopPx + kAmountPlateSize.y + 24;
// Taller, so what the ad does may take two lines.
constexpr float kCompactAdButtonHeightPx = 232;
// Inside the compact ad button the label runs from 18 to 18 + 112 = 130 and the doubled amount
// from 138 to 138 + 76 = 214, which leaves 18 px below, the same as above.
constexpr float kCompactAdLabelHeightPx = 112;
constexpr float kCompactCollectTopPx = kCompactAdButtonTopPx + kCompactAdButtonHeightPx + 24;
constexpr float kCompactIdlePanelHeightPx = kCompactCollectTopPx + kCollectSize.y + 32;

// The reward menus.
// Taller than the boost menu, which stays open underneath: nothing of it shows or takes a tap.
constexpr float kRewardPanelHeightPx = 1060;
// The rays end at 150 + 400 = 550, the text runs from 560 to 680, the plate from 690 to 840 and
// the collect button from 876 to 1012, leaving 48 px of the panel.
constexpr float kShineTopPx = 150;
constexpr float kShinePx = 400;
constexpr float kRewardIconPx = 220;
constexpr float kRewardTextTopPx = 560;
constexpr float kRewardTextHeightPx = 120;
constexpr float kRewardPlateTopPx = 690;
constexpr float kRewardCollectTopPx = 876;

// The boost menu.
constexpr float kBoostPanelHeightPx = 1010;
constexpr float kBoostIconTopPx = 166;
constexpr float kBoostIconPx = 170;
constexpr float kBoostTextTopPx = 350;
constexpr float kBoostTextHeightPx = 150;
constexpr float kBoostMaxTopPx = 524;
constexpr float kBoostBarTopPx = 584;
constexpr Vec2 kBoostBarSize{760, 72};
// This has to agree with the boost's real limits, since the marks are placed by it alone: 32 / 8 =
// 4 hours a part. Eight parts need seven marks, as the bar's ends are not marked.
constexpr int kBoostBarTicks = 8;  // one mark for every ad's 4 hours of the 32
constexpr float kBoostTimeTopPx = 672;
constexpr float kBoostTimeFontPx = 60;
constexpr float kBoostButtonTopPx = 800;
constexpr Vec2 kBoostButtonSize{660, 150};

// The boost menu in a compact panel.
constexpr float kCompactBoostPanelWidthPx = 720;
constexpr float kCompactBoostIconTopPx = 150;
// The compact tops follow from one another: text at 150 + 170 + 10 = 330, maximum at 488, bar at
// 548, time at 630 and button at 740, which makes the panel 740 + 150 + 32 = 922 px high.
constexpr float kCompactBoostTextTopPx = kCompactBoostIconTopPx + kBoostIconPx + 10;
constexpr float kCompactBoostTextWidthPx = kCompactBoostPanelWidthPx - 108;
constexpr float kCompactBoostMaxTopPx = kCompactBoostTextTopPx + kBoostTextHeightPx + 8;
constexpr float kCompactBoostBarTopPx = kCompactBoostMaxTopPx + 60;
constexpr Vec2 kCompactBoostBarSize{640, 72};
constexpr float kCompactBoostTimeTopPx = kCompactBoostBarTopPx + kCompactBoostBarSize.y + 10;
constexpr float kCompactBoostButtonTopPx = kCompactBoostTimeTopPx + 92 + 18;
constexpr Vec2 kCompactBoostButtonSize{600, 150};
constexpr float kCompactBoostPanelHeightPx =
    kCompactBoostButtonTopPx + kCompactBoostButtonSize.y + 32;

const Color kInk = Color::Hex(0x3b2a1a);
const Color kBoostFill = Color::Hex(0xff9a2e);
const Color kBoostPreview = Color::Hex(0xffd9a8);  // the same orange, lighter: what one ad adds

// --- Widget pieces

using kit::AddIcon;
using kit::AddSliced;
using kit::MakeWidget;

// These menus' labels let taps through to the plates under them.
ui::Text* AddText(engine::GameObject* object, float fontSize, Color color, bool bold = true) {
    ui::Text* text = kit::AddText(object, fontSize, color, bold);
    text->raycastTarget = false;
    return text;
}

// Repeats the kit's function of the same name so that the text is made by this file's AddText; the
// kit's own would leave the label's raycastTarget as it was.
ui::Text* AddLocalizedText(engine::GameObject* object, const char* key, float fontSize, Color color,
                           bool bold = true) {
    ui::Text* text = AddText(object, fontSize, color, bold);
    object->AddComponent<LocalizedText>()->key = key;
    return text;
}

// White with the panel's dark outline, for labels on coloured plates; amounts do not wrap.
ui::Text* OnPlate(ui::Text* text, float width) {
    // Returns the text it was given, so that a label can be made and outlined in one expression.
    // Wrapping is not touched here; the builders turn it off on the amounts themselves.
    text->outlineColor = kInk;
    text->outlineWidth = width;
    return text;
}

// The menu's own panel and title; the menus that can be closed add the button themselves.
kit::MenuFrame MakeFrame(engine::Scene& scene, engine::GameObject* canvas, std::string name,
                         float height, const char* titleKey) {
    kit::MenuFrame frame =
        kit::MakeMenuFrame(scene, canvas, std::move(name), height, titleKey, false);
    frame.title->raycastTarget = false;
    return frame;
}
engine::GameObject* MakePanel(engine::Scene& scene, engine::GameObject* canvas, std::string name,
                              float height, const char* titleKey) {
    return MakeFrame(scene, canvas, std::move(name), height, titleKey).object;
}

// Where a widget goes in the compact panel: its own size, or the compact plates' width.
void PlaceCompact(engine::GameObject* object, float top, Vec2 size) {
    // Meant for direct children of the panel: the default threshold is the panel's full 900 px.
    // For anything deeper the threshold has to be the full width of its own parent, or it would
    // count as narrow even in the normal layout.
    kit::CompactOf(object).Place(Anchor::Top, {0, top}, size);
}

// Makes the plate without a label, because the callers differ in what they lay on it: one word for
// collecting, or a video icon with text beside it for the ads.
ui::Button* MakeButton(engine::Scene& scene, engine::GameObject* parent, const char* name,
                       const char* sprite, float top, Vec2 size) {
    engine::GameObject* object = MakeWidget(scene, name, parent, Anchor::Top, {0, top}, size);
    AddSliced(object, sprite, kButtonBorder);
    return object->AddComponent<ui::Button>();
}

// A plain collect button: green, one word.
ui::Button* MakeCollectButton(engine::Scene& scene, engine::GameObject* panel, float top) {
    ui::Button* button = MakeButton(scene, panel, "Collect", "ui_button_green", top, kCollectSize);
    engine::GameObject* label = scene.CreateObject("Label", button->gameObject());
    label->AddComponent<ui::RectTransform>()->Stretch(24, 8, 24, 20);
    OnPlate(AddLocalizedText(label, "Collect", kButtonFontPx, Color::White()), 4);
    return button;
}

// A cream plate with an icon and a big figure beside it.
ui::Text* MakeAmountPlate(engine::Scene& scene, engine::GameObject* panel, float top,
                          const char* name = "AmountPlate", const char* icon = "icon_coin",
                          float fontSize = kAmountFontPx) {
    engine::GameObject* plate =
        MakeWidget(scene, name, panel, Anchor::Top, {0, top}, kAmountPlateSize);
    AddSliced(plate, "ui_panel_inset", kInsetBorder)->raycastTarget = false;
    constexpr float kCoinPx = 104;
    constexpr float kEdgePx = 32;
    AddIcon(MakeWidget(scene, "Icon", plate, Anchor::Left, {kEdgePx, 0}, {kCoinPx, kCoinPx}), icon);
    // The figure leaves the same room on the right as the icon takes on the left, so its text is
    // centred on the plate: it starts at 32 + 104 + 12 = 148, is 720 - 2 * 148 = 424 px wide, and
    // has its middle at 148 + 212 = 360, half of 720.
    engine::GameObject* amount =
        MakeWidget(scene, "Amount", plate, Anchor::Left, {kEdgePx + kCoinPx + 12, 0},
                   {kAmountPlateSize.x - 2 * (kEdgePx + kCoinPx + 12), kAmountPlateSize.y - 20});
    ui::Text* text = AddText(amount, fontSize, Color::Black());
    // An amount stays on one line; a long one is made smaller by the kit's shrinkToFit instead of
    // being broken in two.
    text->wrap = false;
    // The text's parent is the plate itself, which is how MakeIdleMenu reaches the plate to place
    // it in the compact panel.
    return text;
}

// Rays behind a big icon: what a reward looks like.
void MakeRewardBurst(engine::Scene& scene, engine::GameObject* panel, const char* icon) {
    engine::GameObject* shine =
        MakeWidget(scene, "Shine", panel, Anchor::Top, {0, kShineTopPx}, {kShinePx, kShinePx});
    AddIcon(shine, "ui_shine")->color = Color::White().WithAlpha(0.8f);
    // The icon is a child of the rays and centred on them, so both move together. At 220 px
    // against 400 it leaves 90 px of rays showing on each side.
    AddIcon(
        MakeWidget(scene, "Icon", shine, Anchor::Center, {0, 0}, {kRewardIconPx, kRewardIconPx}),
        icon);
}

// --- The menus

MenuIdleMoney* MakeIdleMenu(engine::Scene& scene, engine::GameObject* canvas) {
    const kit::MenuFrame frame =
        MakeFrame(scene, canvas, "MenuIdleMoney", kIdlePanelHeightPx, "Idle_Title");
    // No close button is found here, so the compact title takes the small 40 px margins: the bar
    // is 720 - 48 = 672 px wide and the title 592.
    kit::ReflowWhenNarrow(frame, kCompactIdlePanelHeightPx, kCompactIdleWidthPx);
    engine::GameObject* panel = frame.object;
    constexpr float kCaptionWidthPx = kCompactIdleWidthPx - 108;

    // No close button: the earnings of an absence are offered once, so leaving the menu collects.
    engine::GameObject* away = MakeWidget(scene, "Away", panel, Anchor::Top, {0, kAwayTopPx},
                                          {kPanelInnerWidthPx - 60, 60});
    PlaceCompact(away, kCompactAwayTopPx, {kCaptionWidthPx, kCompactCaptionHeightPx});
    AddLocalizedText(away, "Idle_Away", kCaptionFontPx, kInk, false);
    ui::Text* time = MakeAmountPlate(scene, panel, kAwayTimePlateTopPx, "TimePlate", "icon_clock",
                                     kAwayTimeFontPx);
    // Only the plate gets narrower. The icon and the figure keep their places inside it, and the
    // figure's box, ending at 148 + 424 = 572, still fits in the 660 px.
    PlaceCompact(time->gameObject()->parent(), kCompactAwayTimePlateTopPx,
                 {kCompactPlateWidthPx, kAmountPlateSize.y});
    time->color = kInk;

    engine::GameObject* earned = MakeWidget(scene, "Earned", panel, Anchor::Top, {0, kEarnedTopPx},
                                            {kPanelInnerWidthPx - 60, 60});
    PlaceCompact(earned, kCompactEarnedTopPx, {kCaptionWidthPx, kCompactCaptionHeightPx});
    AddLocalizedText(earned, "Idle_Earned", kCaptionFontPx, kInk, false);
    ui::Text* amount = MakeAmountPlate(scene, panel, kAmountPlateTopPx);
    PlaceCompact(amount->gameObject()->parent(), kCompactAmountPlateTopPx,
                 {kCompactPlateWidthPx, kAmountPlateSize.y});

    // The ad button: a video icon, what it does, and the doubled amount it pays.
    ui::Button* ad =
        MakeButton(scene, panel, "WatchAd", "ui_button_orange", kAdButtonTopPx, kAdButtonSize);
    engine::GameObject* adObject = ad->gameObject();
    PlaceCompact(adObject, kCompactAdButtonTopPx, {kCompactPlateWidthPx, kCompactAdButtonHeightPx});
    constexpr float kVideoPx = 120;
    AddIcon(MakeWidget(scene, "Video", adObject, Anchor::Left, {36, -6}, {kVideoPx, kVideoPx}),
            "icon_video");
    constexpr float kAdTextLeftPx = 36 + kVideoPx + 20;
    // The text starts after the video icon at 36 + 120 + 20 = 176 and stops 36 px before the end:
    // 720 - 176 - 36 = 508 px, or 660 - 176 - 36 = 448 px on the compact button.
    constexpr float kAdTextWidthPx = kAdButtonSize.x - kAdTextLeftPx - 36;
    constexpr float kCompactAdTextWidthPx = kCompactPlateWidthPx - kAdTextLeftPx - 36;
    engine::GameObject* adLabel = MakeWidget(scene, "Label", adObject, Anchor::TopLeft,
                                             {kAdTextLeftPx, 22}, {kAdTextWidthPx, 66});
    // The label's parent is the button, so the threshold is the button's full 720 px: at 660 it
    // changes, at 720 it does not. With the default of 900 the compact place would be taken on the
    // full-size button as well.
    kit::CompactOf(adLabel, kAdButtonSize.x)
        .Place(Anchor::TopLeft, {kAdTextLeftPx, 18},
               {kCompactAdTextWidthPx, kCompactAdLabelHeightPx});
    OnPlate(AddLocalizedText(adLabel, "Idle_Double", 48, Color::White()), 3);
    engine::GameObject* doubled = MakeWidget(scene, "Doubled", adObject, Anchor::TopLeft,
                                             {kAdTextLeftPx, 94}, {kAdTextWidthPx, 76});
    kit::CompactOf(doubled, kAdButtonSize.x)
        .Place(Anchor::TopLeft, {kAdTextLeftPx, 18 + kCompactAdLabelHeightPx + 8},
               {kCompactAdTextWidthPx, 76});
    AddIcon(MakeWidget(scene, "Coin", doubled, Anchor::Left, {0, 0}, {64, 64}), "icon_coin");
    engine::GameObject* doubledObject =
        MakeWidget(scene, "Amount", doubled, Anchor::Left, {76, 0}, {kAdTextWidthPx - 76, 76});
    // One level deeper again: the parent is the doubled row, 508 px wide normally and 448 px in
    // the compact button, so its full width is the threshold here. The figure goes from 432 to 372
    // px.
    kit::CompactOf(doubledObject, kAdTextWidthPx)
        .Place(Anchor::Left, {76, 0}, {kCompactAdTextWidthPx - 76, 76});
    ui::Text* doubledAmount = AddText(doubledObject, 64, Color::White());
    // The figure follows its coin directly; the kit's default would centre it in the row and open
    // a gap between the two.
    doubledAmount->alignment = engine::TextAlign::Left;
    doubledAmount->wrap = false;
    OnPlate(doubledAmount, 4);

    ui::Button* collect = MakeCollectButton(scene, panel, kCollectTopPx);
    PlaceCompact(collect->gameObject(), kCompactCollectTopPx, kCollectSize);

    auto* menu = panel->AddComponent<MenuIdleMoney>();
    menu->txtIdleTime = time;
    menu->txtIdleMoney = amount;
    menu->txtDoubledMoney = doubledAmount;
    // This field takes the orange ad button. The green one is not handed to the menu and is tied
    // to it only by its listener.
    menu->btnCollect = ad;
    // Both buttons end in the same method and differ in the factor alone: 1 for the plain amount,
    // 2 for the doubled one.
    collect->AddListener([menu] { menu->Collect(1); });
    ad->AddListener([menu] { menu->Collect(2); });
    return menu;
}

MenuIdleReward* MakeIdleRewardMenu(engine::Scene& scene, engine::GameObject* canvas) {
    engine::GameObject* panel =
        MakePanel(scene, canvas, "MenuIdleReward", kRewardPanelHeightPx, "Idle_Reward_Title");
    MakeRewardBurst(scene, panel, "icon_x2");
    AddLocalizedText(MakeWidget(scene, "Text", panel, Anchor::Top, {0, kRewardTextTopPx},
                                {kPanelInnerWidthPx - 100, kRewardTextHeightPx}),
                     "Idle_Reward_Text", kCaptionFontPx, kInk, false);
    // The default plate, with its coin, is used here at its normal size: unlike the idle menu,
    // this one is given no compact placement.
    ui::Text* amount = MakeAmountPlate(scene, panel, kRewardPlateTopPx);
    ui::Button* collect = MakeCollectButton(scene, panel, kRewardCollectTopPx);

    auto* menu = panel->AddComponent<MenuIdleReward>();
    menu->txtMoney = amount;
    collect->AddListener([menu] { menu->Collect(); });
    return menu;
}

// Makes one of two sliders that fill the same bar exactly, one upon the other. They only display:
// neither takes input, so a drag cannot change the boost. The one at the back brings the bar's
// background, the front one just its fill. Neither range nor value is set here; MenuBoost holds
// both sliders.
ui::Slider* MakeBoostBar(engine::Scene& scene, engine::GameObject* bar, const char* name,
                         bool front) {
    engine::GameObject* object = scene.CreateObject(name, bar);
    object->AddComponent<ui::RectTransform>()->Stretch(0, 0, 0, 0);
    auto* slider = object->AddComponent<ui::Slider>();
    slider->interactable = false;
    slider->raycastTarget = false;
    slider->fillSprite = "ui_slider_fill_white";
    slider->spriteBorder = {kSliderBorder, kSliderBorder, kSliderBorder, kSliderBorder};
    if (front) {
        // The preview behind shows through where this one ends.
        slider->backgroundColor = Color::White().WithAlpha(0);
        slider->fillColor = kBoostFill;
    } else {
        slider->backgroundSprite = "ui_slider_bg";
        slider->backgroundColor = Color::White();
        slider->fillColor = kBoostPreview;
    }
    return slider;
}

MenuBoost* MakeBoostMenu(engine::Scene& scene, engine::GameObject* canvas) {
    const kit::MenuFrame frame =
        MakeFrame(scene, canvas, "MenuBoost", kBoostPanelHeightPx, "Boost_Title");
    engine::GameObject* panel = frame.object;
    // This has to come before the reflow below, which then finds the button and keeps the compact
    // title 84 px from the bar's ends.
    ui::Button* close = kit::AddCloseButton(scene, panel);
    kit::ReflowWhenNarrow(frame, kCompactBoostPanelHeightPx, kCompactBoostPanelWidthPx);

    engine::GameObject* icon = MakeWidget(scene, "Icon", panel, Anchor::Top, {0, kBoostIconTopPx},
                                          {kBoostIconPx, kBoostIconPx});
    PlaceCompact(icon, kCompactBoostIconTopPx, {kBoostIconPx, kBoostIconPx});
    AddIcon(icon, "icon_boost");
    engine::GameObject* text = MakeWidget(scene, "Text", panel, Anchor::Top, {0, kBoostTextTopPx},
                                          {kPanelInnerWidthPx - 100, kBoostTextHeightPx});
    PlaceCompact(text, kCompactBoostTextTopPx, {kCompactBoostTextWidthPx, kBoostTextHeightPx});
    AddLocalizedText(text, "Boost_Text", kBodyFontPx, kInk, false);

    // The 32-hour maximum over the bar's right end.
    constexpr float kMaxWidthPx = 440;
    // Shifting the box by half the difference in width lines up the right ends: (760 - 440) / 2 =
    // 160, and 160 + 220 = 380 is half the bar. On the compact bar the shift is (640 - 440) / 2 =
    // 100, and 100 + 220 = 320. The right alignment then puts the text's end at the bar's end.
    engine::GameObject* max =
        MakeWidget(scene, "Max", panel, Anchor::Top,
                   {(kBoostBarSize.x - kMaxWidthPx) / 2, kBoostMaxTopPx}, {kMaxWidthPx, 56});
    kit::CompactOf(max).Place(Anchor::Top,
                              {(kCompactBoostBarSize.x - kMaxWidthPx) / 2, kCompactBoostMaxTopPx},
                              {kMaxWidthPx, 56});
    AddLocalizedText(max, "Boost_Max", 36, kInk)->alignment = engine::TextAlign::Right;

    engine::GameObject* bar =
        MakeWidget(scene, "Bar", panel, Anchor::Top, {0, kBoostBarTopPx}, kBoostBarSize);
    PlaceCompact(bar, kCompactBoostBarTopPx, kCompactBoostBarSize);
    // Drawn in creation order: the preview behind, the remaining time over it, the marks on top.
    ui::Slider* preview = MakeBoostBar(scene, bar, "BoostPreview", false);
    ui::Slider* current = MakeBoostBar(scene, bar, "Boost", true);
    for (int i = 1; i < kBoostBarTicks; ++i) {
        // Steps of 760 / 8 = 95 px: the first mark is at 95, the last at 665. Each is 4 px wide,
        // so it starts 2 px earlier to have its middle on the step.
        const float x = kBoostBarSize.x * static_cast<float>(i) / kBoostBarTicks;
        engine::GameObject* tick = MakeWidget(scene, "Mark" + std::to_string(i), bar, Anchor::Left,
                                              {x - 2, 0}, {4, kBoostBarSize.y - 24});
        // On a shorter bar the marks keep their share of it.
        ui::RectPlacement& compact = kit::CompactOf(tick, kBoostBarSize.x);
        // Anchoring to a fraction instead of a distance makes the mark follow the bar's real
        // width. The third one sits at 3 / 8: 285 px on the full bar, 240 px on the 640 px one.
        // The centred pivot takes the place of the 2 px correction used above.
        compact.anchorMin = compact.anchorMax = {static_cast<float>(i) / kBoostBarTicks, 0.5f};
        compact.pivot = {0.5f, 0.5f};
        compact.anchoredPosition = {0, 0};
        auto* image = tick->AddComponent<ui::Image>();
        image->color = kInk.WithAlpha(0.35f);
        image->raycastTarget = false;
    }

    engine::GameObject* timeObject = MakeWidget(
        scene, "Time", panel, Anchor::Top, {0, kBoostTimeTopPx}, {kPanelInnerWidthPx - 100, 92});
    PlaceCompact(timeObject, kCompactBoostTimeTopPx, {kCompactBoostTextWidthPx, 92});
    ui::Text* time = AddText(timeObject, kBoostTimeFontPx, kInk);
    time->wrap = false;

    ui::Button* ad = MakeButton(scene, panel, "WatchAd", "ui_button_orange", kBoostButtonTopPx,
                                kBoostButtonSize);
    PlaceCompact(ad->gameObject(), kCompactBoostButtonTopPx, kCompactBoostButtonSize);
    constexpr float kVideoPx = 104;
    AddIcon(
        MakeWidget(scene, "Video", ad->gameObject(), Anchor::Left, {36, -6}, {kVideoPx, kVideoPx}),
        "icon_video");
    engine::GameObject* label = scene.CreateObject("Label", ad->gameObject());
    // Stretched between margins, the label follows the button without a compact placement of its
    // own. It starts past the icon at 36 + 104 + 16 = 156 and gets 660 - 156 - 36 = 468 px, or 408
    // px on the 600 px button.
    label->AddComponent<ui::RectTransform>()->Stretch(36 + kVideoPx + 16, 8, 36, 20);
    OnPlate(AddLocalizedText(label, "Boost_Watch_Ad", kButtonFontPx, Color::White()), 4);

    auto* menu = panel->AddComponent<MenuBoost>();
    menu->btnBoost = ad;
    // The two sliders must not be swapped: pbBoost is the one in front, with the clear background,
    // and pbBoostUpdated the paler one behind it, which is seen only where it reaches further.
    menu->pbBoost = current;
    menu->pbBoostUpdated = preview;
    menu->txtBoostTime = time;
    ad->AddListener([menu] { menu->Boost(); });
    close->AddListener([menu] { menu->Close(); });
    return menu;
}

MenuBoostReward* MakeBoostRewardMenu(engine::Scene& scene, engine::GameObject* canvas) {
    engine::GameObject* panel =
        MakePanel(scene, canvas, "MenuBoostReward", kRewardPanelHeightPx, "Boost_Reward_Title");
    MakeRewardBurst(scene, panel, "icon_boost");
    AddLocalizedText(MakeWidget(scene, "Text", panel, Anchor::Top, {0, kRewardTextTopPx},
                                {kPanelInnerWidthPx - 100, kRewardTextHeightPx}),
                     "Boost_Reward_Text", kCaptionFontPx, kInk, false);
    // A plate of its own, since a few hours need less room than a sum of money: the clock takes 36
    // to 132, the figure 144 to 384, and 36 px remain of the 420.
    engine::GameObject* plate = MakeWidget(scene, "Hours", panel, Anchor::Top,
                                           {0, kRewardPlateTopPx}, {420, kAmountPlateSize.y});
    AddSliced(plate, "ui_panel_inset", kInsetBorder)->raycastTarget = false;
    AddIcon(MakeWidget(scene, "Clock", plate, Anchor::Left, {36, 0}, {96, 96}), "icon_clock");
    ui::Text* hours = AddText(
        MakeWidget(scene, "Amount", plate, Anchor::Left, {144, 0}, {240, kAmountPlateSize.y - 20}),
        kAmountFontPx, Color::Black());
    hours->wrap = false;
    ui::Button* collect = MakeCollectButton(scene, panel, kRewardCollectTopPx);

    auto* menu = panel->AddComponent<MenuBoostReward>();
    menu->txtHours = hours;
    collect->AddListener([menu] { menu->Collect(); });
    return menu;
}

}  // namespace

RewardMenus MakeRewardMenus(engine::Scene& scene, engine::GameObject* canvas) {
    // The scope needs a name to last until the function returns; an unnamed one would already end
    // on this line, before the first menu is built.
    engine::Scene::ConstructionScope scope(scene);
    RewardMenus menus;
    menus.boost = MakeBoostMenu(scene, canvas);
    // Made after the boost menu so that it is drawn over it, as the boost menu stays open
    // underneath. The idle pair below keeps the same order.
    menus.boostReward = MakeBoostRewardMenu(scene, canvas);
    menus.idle = MakeIdleMenu(scene, canvas);
    menus.idleReward = MakeIdleRewardMenu(scene, canvas);
    return menus;
}

void BindBoostButtons(const RewardMenus& menus, engine::GameObject* btnBoost,
                      engine::GameObject* btnBoostBadge) {
    MenuBoost* boost = menus.boost;
    for (engine::GameObject* object : {btnBoost, btnBoostBadge}) {
        if (object == nullptr) {
            continue;
        }
        if (auto* button = object->GetComponent<ui::Button>()) {
            button->AddListener([boost] { boost->Show(); });
        }
    }
}

}  // namespace delvora::scenes
