/*
 * Builds the HUD as a tree of widgets under one canvas, along with the touch cursor, the music
 * source and the game manager. MakeHud adds the canvas first, then passes one Hud record through
 * the builders, which parent their pieces to that canvas and store pointers for later code.
 * MakeGameManager comes last: it copies those pointers into the manager and binds the scroll
 * buttons, so it needs a Hud that MakeHud has filled. Positions are set for a wide canvas, and
 * Compact supplies the values that replace them on a narrow one.
 */
#include "scenes/HudBuilders.h"

#include <string>

#include "engine/Scene.h"
#include "engine/audio/MusicSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/GameManager.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"
#include "ui/TopBarSecondRow.h"

namespace delvora::scenes {

namespace {
using engine::widgets::Anchor;

// Layout in reference pixels (1080 x 1920). UI sprites are drawn at half that size at 1x, so a
// slice border of n sprite pixels spans 2n reference pixels.
constexpr float kUiSliceScale = 2;
// The notice's offset and the second row's start are both computed from this height, so they move
// with it.
constexpr float kTopBarHeightPx = 160;
constexpr float kTopBarSliceBorder = 24;
constexpr float kCoinSizePx = 96;
constexpr float kCoinMarginPx = 32;
constexpr float kMoneyPlateWidthPx = 420;
constexpr float kMoneyPlateHeightPx = 96;
constexpr float kMoneyPlateSliceBorder = 20;
constexpr float kMoneyFontPx = 60;
constexpr float kNoticeWidthPx = 760;
constexpr float kNoticeHeightPx = 128;
constexpr float kNoticeBelowTopBarPx = 40;
constexpr float kNoticeSliceBorder = 24;
constexpr float kNoticeIconPx = 88;
constexpr float kNoticeFontPx = 52;
constexpr float kBannerWidthPx = 700;
constexpr float kBannerHeightPx = 120;
constexpr float kBannerBottomPx = 48;
constexpr float kBannerFontPx = 38;
constexpr float kNavButtonSizePx = 128;
constexpr float kNavMarginPx = 40;
constexpr float kNavSpacingPx = 24;
// The top bar's row is laid out across this width; a narrower canvas (a large interface scale)
// splits it in two rows, purse and map above, income, boost and options below, which need this
// much.
constexpr float kTopBarRoomPx = 1080;
constexpr float kTwoRowsRoomPx = 540;
// Must hold the tallest group placed in the second row: the boost is 148 high and starts at 2, so
// it ends at 150.
constexpr float kSecondRowHeightPx = 152;
constexpr float kCompactPlateRightPx = 120;  // room for the map button beside the purse
constexpr float kFitMarginPx = 40;
constexpr int kCursorSortingOrder = 1000;  // above everything in the world

const engine::Color kOutlineColor = engine::Color::Hex(0x3b2a1a);

// Gives every object a RectTransform, which is why callers fetch it again without a null check to
// add a compact layout.
engine::GameObject* MakeWidgetObject(engine::Scene& scene, std::string name,
                                     engine::GameObject* parent, Anchor anchor, engine::Vec2 offset,
                                     engine::Vec2 size) {
    engine::GameObject* object = scene.CreateObject(std::move(name), parent);
    object->AddComponent<engine::widgets::RectTransform>()->Place(anchor, offset, size);
    return object;
}

// The border is in sprite pixels and is the same on all four sides. At scale 2 the top bar's 24
// takes 48 reference pixels per side, and the money plate's 20 takes 40, so its two borders use 80
// of its 96 height. The image is returned so that callers can turn off its touches or hide it.
engine::widgets::Image* AddSlicedImage(engine::GameObject* object, const char* sprite,
                                       float border) {
    auto* image = object->AddComponent<engine::widgets::Image>();
    image->sprite = sprite;
    image->type = engine::widgets::ImageType::Sliced;
    image->sliceBorder = {border, border, border, border};
    image->sliceScale = kUiSliceScale;
    return image;
}

// The font size is an upper limit, because shrinkToFit reduces text that is too long for its
// rectangle, such as a large amount or a long translation. Alignment and outline are left to the
// caller.
engine::widgets::Text* AddLabel(engine::GameObject* object, float fontSize, engine::Color color) {
    auto* text = object->AddComponent<engine::widgets::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->bold = true;
    text->shrinkToFit = true;
    return text;
}

void MakeTopBar(engine::Scene& scene, Hud& hud) {
    engine::GameObject* bar = scene.CreateObject("TopBar", hud.canvas);
    auto* barRect = bar->AddComponent<engine::widgets::RectTransform>();
    barRect->StretchWidth(Anchor::Top, 0, 0, 0, kTopBarHeightPx);
    barRect->fitRoom = {kTopBarRoomPx, 0};
    barRect->Compact(kTopBarRoomPx).fitRoom = {kTwoRowsRoomPx, 0};
    AddSlicedImage(bar, "ui_top_bar", kTopBarSliceBorder);
    hud.topBar = bar;

    // The plate sits behind the coin's right half so the coin overlaps its rounded end.
    const float rowTop = (kTopBarHeightPx - kMoneyPlateHeightPx) / 2;
    // The left edge is 32 + 48 = 80, the middle of the coin, and the top is (160 - 96) / 2 = 32.
    // At its full 420 width the plate ends at 500, before the income group that starts at 612.
    engine::GameObject* plate = MakeWidgetObject(scene, "MoneyPlate", bar, Anchor::TopLeft,
                                                 {kCoinMarginPx + kCoinSizePx / 2, rowTop},
                                                 {kMoneyPlateWidthPx, kMoneyPlateHeightPx});
    // With two rows the plate spans the first, up to the map at its right end.
    plate->GetComponent<engine::widgets::RectTransform>()
        ->Compact(kTopBarRoomPx)
        .StretchWidth(Anchor::Top, kCoinMarginPx + kCoinSizePx / 2, kCompactPlateRightPx, rowTop,
                      kMoneyPlateHeightPx);
    AddSlicedImage(plate, "ui_money_plate", kMoneyPlateSliceBorder);
    // Starts at 48 + 16 = 64 to clear the coin's right half, and is 420 - 48 - 32 = 340 wide, so
    // it ends 16 short of the plate's right end.
    engine::GameObject* money =
        MakeWidgetObject(scene, "Money", plate, Anchor::Left, {kCoinSizePx / 2 + 16, 0},
                         {kMoneyPlateWidthPx - kCoinSizePx / 2 - 32, kMoneyPlateHeightPx});
    // The threshold is the plate's own full width, not the bar's. On a 540 wide bar the plate is
    // 540 - 80 - 120 = 340 wide, so the label stretches with the same insets of 64 and 16 in place
    // of its fixed width.
    money->GetComponent<engine::widgets::RectTransform>()
        ->Compact(kMoneyPlateWidthPx)
        .Stretch(kCoinSizePx / 2 + 16, 0, 16, 0);
    hud.txtMoney = AddLabel(money, kMoneyFontPx, engine::Color::White());
    hud.txtMoney->alignment = engine::TextAlign::Left;
    hud.txtMoney->outlineColor = kOutlineColor;
    hud.txtMoney->outlineWidth = 4;

    const float coinTop = (kTopBarHeightPx - kCoinSizePx) / 2;
    hud.coin = MakeWidgetObject(scene, "Coin", bar, Anchor::TopLeft, {kCoinMarginPx, coinTop},
                                {kCoinSizePx, kCoinSizePx});
    auto* coin = hud.coin->AddComponent<engine::widgets::Image>();
    coin->sprite = "icon_coin";
    coin->preserveAspect = true;
    coin->raycastTarget = false;

    // Fills the bar on a wide canvas, so what is placed in it keeps the bar's coordinates.
    engine::GameObject* controls = scene.CreateObject("Controls", bar);
    auto* controlsRect = controls->AddComponent<engine::widgets::RectTransform>();
    controlsRect->Stretch(0, 0, 0, 0);
    // In the narrow layout the controls start at y 160, the bar's lower edge, and end at 312. They
    // remain children of the bar although they lie below it.
    controlsRect->Compact(kTopBarRoomPx)
        .StretchWidth(Anchor::Top, 0, 0, kTopBarHeightPx, kSecondRowHeightPx);
    auto* row = controls->AddComponent<TopBarSecondRow>();
    row->canvas = hud.canvas->GetComponent<engine::widgets::Canvas>();
    // Has to match the width given to Compact above, so that the row's behaviour and its layout
    // switch together.
    row->compactBelowWidth = kTopBarRoomPx;
    row->group = controls->AddComponent<engine::widgets::PanelGroup>();
    row->plate = AddSlicedImage(controls, "ui_top_bar", kTopBarSliceBorder);
    // On a wide canvas the bar's own background is already behind the controls, so this second
    // plate starts hidden.
    row->plate->SetEnabled(false);
    hud.topBarControls = controls;
}

void MakeInsufficientFundsNotice(engine::Scene& scene, Hud& hud) {
    engine::GameObject* notice = MakeWidgetObject(
        scene, "InsufficientFunds", hud.canvas, Anchor::Top,
        {0, kTopBarHeightPx + kNoticeBelowTopBarPx}, {kNoticeWidthPx, kNoticeHeightPx});
    auto* noticeRect = notice->GetComponent<engine::widgets::RectTransform>();
    noticeRect->fitRoom = {kNoticeWidthPx, 0};
    noticeRect->fitMarginMin = {kFitMarginPx, 0};
    noticeRect->fitMarginMax = {kFitMarginPx, 0};
    // Only the height on screen changes: 160 + 40 = 200 with one row, 160 + 152 + 40 = 352 with
    // two, which keeps the same gap below the controls.
    noticeRect->Compact(kTopBarRoomPx).anchoredPosition.y =
        kTopBarHeightPx + kSecondRowHeightPx + kNoticeBelowTopBarPx;
    // Only its alpha is driven: it never takes a touch.
    hud.insufficientFunds = notice->AddComponent<engine::widgets::PanelGroup>();
    // Starts transparent while its object stays active, so raising the alpha is enough to show it.
    hud.insufficientFunds->alpha = 0;
    hud.insufficientFunds->interactable = false;
    hud.insufficientFunds->blocksTouches = false;
    AddSlicedImage(notice, "ui_notice_plate", kNoticeSliceBorder)->raycastTarget = false;

    // (128 - 88) / 2 = 20 centres the icon vertically. The extra 8 moves it further in from the
    // plate's left end, to 28.
    const float iconMargin = (kNoticeHeightPx - kNoticeIconPx) / 2;
    engine::GameObject* icon = MakeWidgetObject(
        scene, "Icon", notice, Anchor::Left, {iconMargin + 8, 0}, {kNoticeIconPx, kNoticeIconPx});
    auto* iconImage = icon->AddComponent<engine::widgets::Image>();
    iconImage->sprite = "icon_no_money";
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;

    // The icon ends at 28 + 88 = 116, and another margin of 20 puts the label at 136. Its width is
    // 760 - 136 - 20 = 604, leaving 20 free on the right.
    const float labelLeft = 2 * iconMargin + kNoticeIconPx + 8;
    engine::GameObject* label =
        MakeWidgetObject(scene, "Label", notice, Anchor::Left, {labelLeft, 0},
                         {kNoticeWidthPx - labelLeft - iconMargin, kNoticeHeightPx});
    // The plate is the warning colour; the text reads white on it.
    engine::widgets::Text* text = AddLabel(label, kNoticeFontPx, engine::Color::White());
    text->outlineColor = kOutlineColor;
    text->outlineWidth = 3;
    label->AddComponent<LocalizedText>()->key = "Insufficient_Funds";
}

// Shown by the manager only when this run may not save: bottom centre, clear of the nav buttons.
void MakeSaveUnreadableBanner(engine::Scene& scene, Hud& hud) {
    // On a 1080 wide canvas the centred banner leaves (1080 - 700) / 2 = 190 on each side. The
    // navigation panel takes 40 + 128 = 168 on the right, so 22 remain between them.
    hud.saveUnreadable = MakeWidgetObject(scene, "SaveUnreadable", hud.canvas, Anchor::Bottom,
                                          {0, kBannerBottomPx}, {kBannerWidthPx, kBannerHeightPx});
    auto* bannerRect = hud.saveUnreadable->GetComponent<engine::widgets::RectTransform>();
    bannerRect->fitRoom = {kBannerWidthPx, 0};
    bannerRect->fitMarginMin = {kFitMarginPx, 0};
    bannerRect->fitMarginMax = {kFitMarginPx, 0};
    AddSlicedImage(hud.saveUnreadable, "ui_notice_plate", kNoticeSliceBorder)->raycastTarget =
        false;
    // The 64 taken off the width leaves 32 free at each end of the plate.
    engine::GameObject* label = MakeWidgetObject(scene, "Label", hud.saveUnreadable, Anchor::Center,
                                                 {0, 0}, {kBannerWidthPx - 64, kBannerHeightPx});
    engine::widgets::Text* text = AddLabel(label, kBannerFontPx, engine::Color::White());
    text->outlineColor = kOutlineColor;
    text->outlineWidth = 3;
    label->AddComponent<LocalizedText>()->key = "Save_Unreadable";
    hud.saveUnreadable->SetActive(false);
}

// The button is returned without a listener. MakeGameManager adds that once the manager exists.
engine::GameObject* MakeNavButton(engine::Scene& scene, std::string name,
                                  engine::GameObject* parent, engine::Vec2 offset,
                                  const char* sprite) {
    engine::GameObject* object = MakeWidgetObject(scene, std::move(name), parent, Anchor::TopLeft,
                                                  offset, {kNavButtonSizePx, kNavButtonSizePx});
    object->AddComponent<engine::widgets::Image>()->sprite = sprite;
    object->AddComponent<engine::widgets::Button>();
    return object;
}

void MakeNavigationPanel(engine::Scene& scene, Hud& hud) {
    // The height is 2 * 128 + 24 = 280. The lower button starts at 128 + 24 = 152 and ends exactly
    // at the panel's edge.
    const engine::Vec2 size{kNavButtonSizePx, 2 * kNavButtonSizePx + kNavSpacingPx};
    hud.panelNav = MakeWidgetObject(scene, "NavigationPanel", hud.canvas, Anchor::BottomRight,
                                    {kNavMarginPx, kNavMarginPx}, size);
    hud.btnNavUp = MakeNavButton(scene, "ScrollUp", hud.panelNav, {0, 0}, "ui_nav_top");
    hud.btnNavDown = MakeNavButton(scene, "ScrollDown", hud.panelNav,
                                   {0, kNavButtonSizePx + kNavSpacingPx}, "ui_nav_bottom");
    // The scroll actions are bound with the game manager. The camera starts at the surface with
    // one shaft: neither jump makes sense yet.
    hud.btnNavUp->SetActive(false);
    hud.btnNavDown->SetActive(false);
}
}  // namespace

void MakeLocalization(engine::Scene& scene) {
    scene.CreateObject("Localization")->AddComponent<LocalizationManager>();
}

// The Canvas component must be added before MakeTopBar runs, because the second row fetches it
// from hud.canvas. The other builders need only the canvas object as a parent.
Hud MakeHud(engine::Scene& scene) {
    Hud hud;
    hud.canvas = scene.CreateObject("HudCanvas");
    hud.canvas->AddComponent<engine::widgets::Canvas>();
    MakeTopBar(scene, hud);
    MakeInsufficientFundsNotice(scene, hud);
    MakeNavigationPanel(scene, hud);
    MakeSaveUnreadableBanner(scene, hud);
    return hud;
}

engine::SpriteRenderer* MakeTouchCursor(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateObject("TouchCursor");
    auto* cursor = object->AddComponent<engine::SpriteRenderer>();
    cursor->sprite = "ui_touch_cursor";
    cursor->sortingOrder = kCursorSortingOrder;
    // Shown by a touch, faded out by the manager.
    cursor->color = engine::Color::White().WithAlpha(0);
    // Hidden twice over: showing the cursor takes both enabling it and raising its alpha from 0.
    cursor->SetEnabled(false);
    return cursor;
}

engine::MusicSource* MakeMusic(engine::Scene& scene) {
    return scene.CreateObject("Music")->AddComponent<engine::MusicSource>();
}

// Both navigation buttons must be set and carry a Button, since they are used here unchecked. The
// cursor and music pointers are only stored. The purse text is not passed on here: the income
// builder hands it to GameLogic.
GameManager* MakeGameManager(engine::Scene& scene, const Hud& hud, engine::SpriteRenderer* cursor,
                             engine::MusicSource* music) {
    auto* manager = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->goCoin = hud.coin;
    manager->sprCursor = cursor;
    manager->panelNav = hud.panelNav;
    manager->btnNavUp = hud.btnNavUp;
    manager->btnNavDown = hud.btnNavDown;
    // The listeners capture the manager's pointer, not the Hud, which may be a short-lived local
    // of the caller. The manager therefore has to exist for as long as the buttons can be pressed.
    // Binding works although both buttons are still inactive.
    hud.btnNavUp->GetComponent<engine::widgets::Button>()->AddListener(
        [manager] { manager->ScrollCameraUp(); });
    hud.btnNavDown->GetComponent<engine::widgets::Button>()->AddListener(
        [manager] { manager->ScrollCameraDown(); });
    manager->musicAudioSrc = music;
    manager->canvasInsufficientFunds = hud.insufficientFunds;
    manager->goSaveUnreadable = hud.saveUnreadable;
    manager->goTopBar = hud.topBar;
    return manager;
}

}  // namespace delvora::scenes
