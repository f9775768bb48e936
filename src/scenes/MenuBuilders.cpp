/*
 * Builds the workplace upgrade menus, the manager hire menu and the effect menu as widget trees on
 * one canvas, then wires their buttons. MakeWorkplaceMenus creates the canvas, backdrop and menus
 * and returns pointers to them. BindWorkplaceMenus turns those pointers into callbacks that the
 * mine builder can call for its level signs and manager buttons, so the menus have to exist first.
 * A tap then hands the workplace to a menu through InitMenu and opens it with Show. Widgets are
 * placed for the full panel, and many get a second, compact placement through kit::CompactOf.
 */
#include "scenes/MenuBuilders.h"

#include <array>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VerticalLayout.h"
#include "localization/LocalizedText.h"
#include "mine/Elevator.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "mine/Warehouse.h"
#include "scenes/PanelKit.h"
#include "ui/EffectMenuEntry.h"
#include "ui/MenuBackdrop.h"
#include "ui/MenuEffectManager.h"
#include "ui/MenuElevatorUpdate.h"
#include "ui/MenuHireManager.h"
#include "ui/MenuShaftUpdate.h"
#include "ui/MenuWarehouseUpdate.h"
#include "ui/UIButton.h"
#include "ui/UpdateMenuStatEntry.h"

namespace delvora::scenes {

namespace {

using engine::Color;
using engine::Vec2;
using engine::widgets::Anchor;
namespace ui = engine::widgets;

// --- Layout, in reference pixels (1080 x 1920, y down). UI sprites are drawn at half the
// reference size at 1x, so a slice border of n sprite pixels spans 2n reference pixels.
constexpr int kMenuCanvasSortingOrder = -10;  // over the mine, under the top bar
constexpr float kBackdropAlpha = 0.55f;

constexpr float kPanelInnerWidthPx = 852;  // less the panel's rim
// The four borders are in sprite pixels, unlike the constants ending in Px: 16 here covers 32
// reference pixels along each edge, and 20 covers 40.
constexpr float kInsetBorder = 16;
constexpr float kButtonBorder = 20;
constexpr float kStepBorder = 16;
constexpr float kSliderBorder = 12;

// In the full layout the tops are typed in, so each block has to end above the next one by hand.
// The rows end at 280 + 4 * 124 + 3 * 14 = 818, before the milestone text at 840; the bar ends at
// 952, before the steps at 984; the price ends at 1222, before the button at 1238. The button ends
// at 1374 of the 1400 available.
constexpr float kUpgradePanelHeightPx = 1400;
constexpr float kLevelTopPx = 170;
constexpr float kLevelFontPx = 76;
constexpr float kRowsTopPx = 280;
constexpr float kStatRowHeightPx = 124;
constexpr float kStatRowSpacingPx = 14;
constexpr float kRowFontPx = 46;
constexpr float kRowIconPx = 84;
constexpr float kMilestoneTopPx = 840;
constexpr float kMilestoneFontPx = 38;
constexpr float kMilestoneBarTopPx = 900;
constexpr float kMilestoneBarWidthPx = 780;
constexpr float kMilestoneBarHeightPx = 52;
constexpr float kStepsTopPx = 984;
// Four steps and three gaps make 4 * 198 + 3 * 20 = 852, exactly kPanelInnerWidthPx. A wider step
// or gap pushes the strip past the inner width.
constexpr float kStepWidthPx = 198;
constexpr float kStepHeightPx = 116;
constexpr float kStepSpacingPx = 20;
constexpr float kStepFontPx = 52;
constexpr float kPriceTopPx = 1126;
constexpr float kPriceWidthPx = 620;
constexpr float kPriceHeightPx = 96;
constexpr float kPriceFontPx = 60;
constexpr float kUpgradeButtonTopPx = 1238;
constexpr float kBigButtonWidthPx = 660;
constexpr float kBigButtonHeightPx = 136;
constexpr float kBigButtonFontPx = 64;

// The upgrade menu in the compact panel (kit::kCompactPanelWidthPx wide): the stat rows on two
// lines, name above amounts, and the price beside the upgrade button.
constexpr float kCompactRowsWidthPx = kit::kCompactPanelInnerWidthPx - 40;
// The level text runs from 150 to 248 and has to end before the rows at 252. These two tops are
// typed in; the ones below the rows are derived.
constexpr float kCompactLevelTopPx = 150;
constexpr float kCompactLevelHeightPx = 98;
constexpr float kCompactRowsTopPx = 252;
constexpr float kCompactStatRowHeightPx = 132;
constexpr float kCompactStatLineHeightPx = 56;
// From here down each top follows from the block above it, so a taller row moves the rest and
// grows the panel. The text lands at 252 + 528 + 42 + 14 = 836, the bar at 888, the steps at 948
// and the buttons at 1074, which gives a panel height of 1238.
constexpr float kCompactMilestoneTopPx =
    kCompactRowsTopPx + 4 * kCompactStatRowHeightPx + 3 * kStatRowSpacingPx + 14;
// The 52 is the compact height that MakeUpgradeMenu gives the NextBoost text; change both together
// or the text and bar overlap.
constexpr float kCompactMilestoneBarTopPx = kCompactMilestoneTopPx + 52;
constexpr float kCompactMilestoneBarWidthPx = 640;
constexpr float kCompactMilestoneBarHeightPx = 44;
constexpr float kCompactStepsTopPx = kCompactMilestoneBarTopPx + kCompactMilestoneBarHeightPx + 16;
constexpr float kCompactStepWidthPx = 150;
constexpr float kCompactStepHeightPx = 108;
constexpr float kCompactStepSpacingPx = 16;
constexpr float kCompactButtonsTopPx = kCompactStepsTopPx + kCompactStepHeightPx + 18;
constexpr float kCompactSideMarginPx = 44;
// The price hangs from the left margin and the upgrade button from the right one. Together they
// need 44 + 340 + 316 + 44 = 744, so a compact panel narrower than that makes them overlap.
constexpr float kCompactPriceWidthPx = 340;
constexpr float kCompactPriceHeightPx = 112;
constexpr float kCompactUpgradeWidthPx = 316;
constexpr float kCompactUpgradePanelHeightPx = kCompactButtonsTopPx + kBigButtonHeightPx + 28;

// Typed-in tops again: the portrait ends at 384, before the text at 404; the text at 684, before
// the price at 708; the price at 804, before the button at 836.
constexpr float kHirePanelHeightPx = 1080;
constexpr float kPortraitTopPx = 176;
constexpr float kPortraitPx = 208;
constexpr float kHireTextTopPx = 404;
constexpr float kHireTextHeightPx = 280;
constexpr float kBodyFontPx = 44;
constexpr float kHirePriceTopPx = 708;
constexpr float kHireButtonTopPx = 836;
// The hire menu in a compact panel.
constexpr float kCompactHirePanelWidthPx = kit::kCompactPanelWidthPx;
// Chained like the compact upgrade menu: the text starts at 150 + 208 + 12 = 370, the price at 690
// and the button at 810, for a panel 978 high.
constexpr float kCompactPortraitTopPx = 150;
constexpr float kCompactHireTextTopPx = kCompactPortraitTopPx + kPortraitPx + 12;
constexpr float kCompactHireTextWidthPx = kCompactHirePanelWidthPx - 108;
constexpr float kCompactHireTextHeightPx = 300;
constexpr float kCompactHirePriceTopPx = kCompactHireTextTopPx + kCompactHireTextHeightPx + 20;
constexpr float kCompactHireButtonTopPx = kCompactHirePriceTopPx + kPriceHeightPx + 24;
constexpr float kCompactHirePanelHeightPx = kCompactHireButtonTopPx + kBigButtonHeightPx + 32;

// Sized for three effect rows: they end at 176 + 3 * 312 + 2 * 20 = 1152, and the hint takes 1176
// to 1256. A fourth row would need 332 more and would cover the hint.
constexpr float kEffectPanelHeightPx = 1330;
constexpr float kEffectRowsTopPx = 176;
constexpr float kEffectRowHeightPx = 312;
constexpr float kEffectRowSpacingPx = 20;
constexpr float kEffectIconPx = 96;
constexpr float kEffectDescFontPx = 44;
constexpr float kEffectSmallFontPx = 34;
constexpr float kEffectButtonWidthPx = 270;
constexpr float kEffectButtonHeightPx = 112;
constexpr float kEffectHintFontPx = 36;

const Color kInk = Color::Hex(0x3b2a1a);
const Color kChangeGreen = Color::Hex(0x2e9a4a);
// Both milestone bars use the same fill sprite, so only these two tints tell the reached progress
// from the preview.
const Color kMilestoneFill = Color::Hex(0x41c86a);
const Color kMilestonePreview = Color::Hex(0xffd34d);

// --- Widget pieces

using kit::AddIcon;
using kit::AddLocalizedText;
using kit::AddSliced;
using kit::AddText;
using kit::MakeMenuFrame;
using kit::MakeWidget;
using kit::MenuFrame;
using kit::OutlineText;

// Returns the button without a click listener and with its full-size placement only. The caller
// adds the listener and the compact rectangle, since that differs between menus.
ui::Button* MakeBigButton(engine::Scene& scene, engine::GameObject* parent, const char* name,
                          float top, const char* labelKey) {
    engine::GameObject* object = MakeWidget(scene, name, parent, Anchor::Top, {0, top},
                                            {kBigButtonWidthPx, kBigButtonHeightPx});
    AddSliced(object, "ui_button_green", kButtonBorder);
    auto* button = object->AddComponent<ui::Button>();
    engine::GameObject* label = scene.CreateObject("Label", object);
    // The label is stretched rather than sized, so it follows the button when a compact placement
    // narrows it: at 316 wide it keeps 268. The deeper bottom inset, 20 against 8, lifts the text
    // 6 pixels above the middle.
    label->AddComponent<ui::RectTransform>()->Stretch(24, 8, 24, 20);
    OutlineText(AddLocalizedText(label, labelKey, kBigButtonFontPx, Color::White()), 4);
    return button;
}

// A cream plate with a coin and the amount beside it, centred together.
ui::Text* MakePricePlate(engine::Scene& scene, engine::GameObject* parent, float top) {
    // The function returns the amount text, not this plate. Callers that move the plate reach it
    // through the text's parent, so the amount has to stay a direct child.
    engine::GameObject* plate =
        MakeWidget(scene, "Price", parent, Anchor::Top, {0, top}, {kPriceWidthPx, kPriceHeightPx});
    AddSliced(plate, "ui_panel_inset", kInsetBorder)->raycastTarget = false;
    constexpr float kCoinPx = 72;
    constexpr float kGapPx = 16;
    AddIcon(MakeWidget(scene, "Coin", plate, Anchor::Left, {28, 0}, {kCoinPx, kCoinPx}),
            "icon_coin");
    // The same 116 pixels (28 + 72 + 16) are kept free on both sides. That leaves the amount 388
    // wide with its middle at 310, the middle of the 620 plate.
    engine::GameObject* amount =
        MakeWidget(scene, "Amount", plate, Anchor::Left, {28 + kCoinPx + kGapPx, 0},
                   {kPriceWidthPx - 2 * (28 + kCoinPx + kGapPx), kPriceHeightPx});
    // A narrower plate: the amount takes what the coin leaves.
    kit::CompactOf(amount, kPriceWidthPx).Stretch(28 + kCoinPx + kGapPx, 0, kGapPx, 0);
    ui::Text* text = AddText(amount, kPriceFontPx, Color::Black());
    // An amount shrinks to fit rather than break over two lines.
    text->wrap = false;
    return text;
}

// --- Upgrade menus

// The row template: inactive; each clone builds its own widgets through the prefab.
void BuildStatRow(engine::GameObject& row) {
    // This function runs once per row object, so it takes what it needs from the row itself and
    // keeps no pointer between calls. State shared here would tie the clones together.
    engine::Scene& scene = *row.scene();
    auto* rect = row.AddComponent<ui::RectTransform>();
    rect->sizeDelta = {kPanelInnerWidthPx - 40, kStatRowHeightPx};
    AddSliced(&row, "ui_panel_inset", kInsetBorder)->raycastTarget = false;
    auto* entry = row.AddComponent<UpdateMenuStatEntry>();

    // Across the row: icon, name, value and change, none overlapping the next.
    constexpr float kIconLeftPx = 16;
    constexpr float kNameLeftPx = kIconLeftPx + kRowIconPx + 12;
    constexpr float kEdgePx = 20;
    constexpr float kChangeWidthPx = 250;
    constexpr float kValueWidthPx = 190;
    constexpr float kColumnGapPx = 12;
    constexpr float kValueRightPx = kEdgePx + kChangeWidthPx + kColumnGapPx;
    // The name gets what the fixed columns leave: 812 - 112 - 282 - 190 - 12 = 216. Across the row
    // that puts the name at 112 to 328, the value at 340 to 530 and the change at 542 to 792.
    // Widening a column shortens the name.
    constexpr float kNameWidthPx =
        kPanelInnerWidthPx - 40 - kNameLeftPx - kValueRightPx - kValueWidthPx - kColumnGapPx;
    constexpr float kTextHeightPx = kStatRowHeightPx - 20;
    entry->imgIcon = AddIcon(
        MakeWidget(scene, "Icon", &row, Anchor::Left, {kIconLeftPx, 0}, {kRowIconPx, kRowIconPx}),
        "icon_info");
    entry->txtStatName = AddText(MakeWidget(scene, "Name", &row, Anchor::Left, {kNameLeftPx, 0},
                                            {kNameWidthPx, kTextHeightPx}),
                                 kRowFontPx, kInk, false, engine::TextAlign::Left);
    entry->txtStatValue = AddText(MakeWidget(scene, "Value", &row, Anchor::Right,
                                             {kValueRightPx, 0}, {kValueWidthPx, kTextHeightPx}),
                                  kRowFontPx, kInk, true, engine::TextAlign::Right);
    entry->txtStatChange = AddText(MakeWidget(scene, "Change", &row, Anchor::Right, {kEdgePx, 0},
                                              {kChangeWidthPx, kTextHeightPx}),
                                   kRowFontPx, kChangeGreen, true, engine::TextAlign::Right);
    // In a narrow row: the name on the first line, the amounts under it at the right.
    constexpr float kRowWidthPx = kPanelInnerWidthPx - 40;
    // CompactOf takes the full width of the container being measured, here the row's 812, so
    // kRowWidthPx has to match the sizeDelta set above. The compact height has to match the one
    // used for the Rows box in MakeUpgradeMenu: 4 * 132 + 3 * 14 = 570.
    kit::CompactOf(&row, kRowWidthPx).sizeDelta.y = kCompactStatRowHeightPx;
    // Two lines of 56 in a row of 132 leave 10 above and below. The name's bottom inset is
    // therefore 66, which keeps it on the upper line.
    constexpr float kLinePadPx = (kCompactStatRowHeightPx - 2 * kCompactStatLineHeightPx) / 2;
    kit::CompactOf(entry->txtStatName->gameObject(), kRowWidthPx)
        .Stretch(kNameLeftPx, kLinePadPx, kEdgePx, kLinePadPx + kCompactStatLineHeightPx);
    // With no name beside it the value can be 40 wider, 230 in all. Its right offset stays at 282,
    // clear of the change column, which ends 270 from the right edge.
    kit::CompactOf(entry->txtStatValue->gameObject(), kRowWidthPx)
        .Place(Anchor::BottomRight, {kValueRightPx, kLinePadPx},
               {kValueWidthPx + 40, kCompactStatLineHeightPx});
    kit::CompactOf(entry->txtStatChange->gameObject(), kRowWidthPx)
        .Place(Anchor::BottomRight, {kEdgePx, kLinePadPx},
               {kChangeWidthPx, kCompactStatLineHeightPx});
    // Amounts shrink to fit rather than break over two lines.
    entry->txtStatValue->wrap = false;
    entry->txtStatChange->wrap = false;
}

// Makes one of two bars that lie exactly on top of each other, in both layouts. They share one set
// of constants because any offset between them would show as a second edge.
ui::Slider* MakeMilestoneSlider(engine::Scene& scene, engine::GameObject* parent, const char* name,
                                bool front) {
    engine::GameObject* object =
        MakeWidget(scene, name, parent, Anchor::Top, {0, kMilestoneBarTopPx},
                   {kMilestoneBarWidthPx, kMilestoneBarHeightPx});
    kit::CompactOf(object).Place(Anchor::Top, {0, kCompactMilestoneBarTopPx},
                                 {kCompactMilestoneBarWidthPx, kCompactMilestoneBarHeightPx});
    auto* slider = object->AddComponent<ui::Slider>();
    // The bar only displays a value: it can't be dragged, and it takes no touches.
    slider->interactable = false;
    slider->raycastTarget = false;
    slider->fillSprite = "ui_slider_fill_white";
    slider->spriteBorder = {kSliderBorder, kSliderBorder, kSliderBorder, kSliderBorder};
    if (front) {
        // The bar behind shows through where this one ends.
        slider->backgroundColor = Color::White().WithAlpha(0);
        // With progress at 40% and the preview at 60%, green covers the first 40%, yellow from the
        // bar behind shows up to 60%, and that bar's background fills the rest.
        slider->fillColor = kMilestoneFill;
    } else {
        slider->backgroundSprite = "ui_slider_bg";
        slider->backgroundColor = Color::White();
        slider->fillColor = kMilestonePreview;
    }
    return slider;
}

// Carries what a caller may still need once the menu is wired. The shaft menu uses it to reach the
// title text; the other two calls ignore it.
struct UpgradeMenuParts {
    MenuFrame frame;
    ui::Text* txtUpgradeCost = nullptr;
    ui::Button* btnUpgrade = nullptr;
};

// MenuType is deduced from the pointer passed as menuOut, so the variable the caller hands in
// decides which menu component is added. The four icons go to the menu in the order given. A null
// titleKey is for a menu whose title is set elsewhere, as with the shaft.
template <typename MenuType>
UpgradeMenuParts MakeUpgradeMenu(engine::Scene& scene, engine::GameObject* canvas, const char* name,
                                 const char* titleKey, MenuType*& menuOut,
                                 std::array<std::string, 4> icons) {
    UpgradeMenuParts parts;
    parts.frame = MakeMenuFrame(scene, canvas, name, kUpgradePanelHeightPx, titleKey);
    // The frame alone isn't enough for a narrow screen: each block below also gets its own compact
    // rectangle. A new block needs both placements, and room in both panel heights.
    kit::ReflowWhenNarrow(parts.frame, kCompactUpgradePanelHeightPx);
    engine::GameObject* panel = parts.frame.object;

    engine::GameObject* levelObject =
        MakeWidget(scene, "Level", panel, Anchor::Top, {0, kLevelTopPx}, {kPanelInnerWidthPx, 100});
    kit::CompactOf(levelObject)
        .Place(Anchor::Top, {0, kCompactLevelTopPx},
               {kit::kCompactPanelInnerWidthPx, kCompactLevelHeightPx});
    ui::Text* level = AddText(levelObject, kLevelFontPx, kInk);

    engine::GameObject* rows =
        MakeWidget(scene, "Rows", panel, Anchor::Top, {0, kRowsTopPx},
                   {kPanelInnerWidthPx - 40, 4 * kStatRowHeightPx + 3 * kStatRowSpacingPx});
    kit::CompactOf(rows).Place(
        Anchor::Top, {0, kCompactRowsTopPx},
        {kCompactRowsWidthPx, 4 * kCompactStatRowHeightPx + 3 * kStatRowSpacingPx});
    auto* layout = rows->AddComponent<ui::VerticalLayout>();
    layout->spacing = kStatRowSpacingPx;
    // The template is only a source for copies, so it is switched off at once; the menu receives
    // its entry component further down. The Rows box has room for four rows, the same number as
    // the icons.
    engine::GameObject* rowTemplate = scene.CreateFromPrefab("StatRow", BuildStatRow, rows);
    rowTemplate->SetActive(false);

    engine::GameObject* nextBoostObject =
        MakeWidget(scene, "NextBoost", panel, Anchor::Top, {0, kMilestoneTopPx},
                   {kPanelInnerWidthPx - 24, 56});
    kit::CompactOf(nextBoostObject)
        .Place(Anchor::Top, {0, kCompactMilestoneTopPx}, {kit::kCompactPanelInnerWidthPx - 24, 52});
    ui::Text* nextBoost = AddText(nextBoostObject, kMilestoneFontPx, kInk, false);
    // Drawn in creation order: the preview behind, the current progress over it.
    ui::Slider* preview = MakeMilestoneSlider(scene, panel, "BoostPreview", false);
    ui::Slider* current = MakeMilestoneSlider(scene, panel, "Boost", true);

    engine::GameObject* steps = MakeWidget(scene, "Steps", panel, Anchor::Top, {0, kStepsTopPx},
                                           {4 * kStepWidthPx + 3 * kStepSpacingPx, kStepHeightPx});
    constexpr float kStepsWidthPx = 4 * kStepWidthPx + 3 * kStepSpacingPx;
    kit::CompactOf(steps).Place(
        Anchor::Top, {0, kCompactStepsTopPx},
        {4 * kCompactStepWidthPx + 3 * kCompactStepSpacingPx, kCompactStepHeightPx});
    std::array<MenuWorkplaceUpdate::StepButton, 4> stepButtons{};
    // The buttons are kept apart from stepButtons because their listeners call the menu, which
    // doesn't exist until the end of this function. The menu itself is given only the plates and
    // labels.
    std::array<ui::Button*, 4> stepClicks{};
    // A null entry marks the step whose label is a word and goes through localization. The
    // multipliers are set as they stand.
    const std::array<const char*, 4> stepTexts = {"x1", "x10", "x50", nullptr};
    for (std::size_t i = 0; i < stepTexts.size(); ++i) {
        engine::GameObject* step =
            MakeWidget(scene, "Step" + std::to_string(i), steps, Anchor::Left,
                       {static_cast<float>(i) * (kStepWidthPx + kStepSpacingPx), 0},
                       {kStepWidthPx, kStepHeightPx});
        // Each step sits at its index times width plus gap, so the third starts at 2 * 218 = 436,
        // or at 2 * 166 = 332 when compact. The width passed here is that of the full steps strip,
        // the direct parent, not of the panel.
        kit::CompactOf(step, kStepsWidthPx)
            .Place(Anchor::Left,
                   {static_cast<float>(i) * (kCompactStepWidthPx + kCompactStepSpacingPx), 0},
                   {kCompactStepWidthPx, kCompactStepHeightPx});
        stepButtons[i].plate = AddSliced(step, "ui_step_button", kStepBorder);
        stepClicks[i] = step->AddComponent<ui::Button>();
        engine::GameObject* label = scene.CreateObject("Label", step);
        label->AddComponent<ui::RectTransform>()->Stretch(12, 6, 12, 16);
        stepButtons[i].label = stepTexts[i] != nullptr
                                   ? AddText(label, kStepFontPx, kInk)
                                   : AddLocalizedText(label, "Max", kStepFontPx, kInk);
        if (stepTexts[i] != nullptr) {
            stepButtons[i].label->SetText(stepTexts[i]);
        }
    }

    parts.txtUpgradeCost = MakePricePlate(scene, panel, kPriceTopPx);
    // The plate is the parent of the returned text. It is 24 lower in height than the button
    // beside it, so it starts 12 further down, at 1086, and both share a middle line.
    kit::CompactOf(parts.txtUpgradeCost->gameObject()->parent())
        .Place(Anchor::TopLeft,
               {kCompactSideMarginPx,
                kCompactButtonsTopPx + (kBigButtonHeightPx - kCompactPriceHeightPx) / 2},
               {kCompactPriceWidthPx, kCompactPriceHeightPx});
    parts.btnUpgrade = MakeBigButton(scene, panel, "Upgrade", kUpgradeButtonTopPx, "Upgrade");
    kit::CompactOf(parts.btnUpgrade->gameObject())
        .Place(Anchor::TopRight, {kCompactSideMarginPx, kCompactButtonsTopPx},
               {kCompactUpgradeWidthPx, kBigButtonHeightPx});

    // Last, so that the rows it creates on waking find every widget in place.
    auto* menu = panel->AddComponent<MenuType>();
    menu->entryTemplate = rowTemplate->GetComponent<UpdateMenuStatEntry>();
    menu->txtLevel = level;
    // The front bar has to be the current progress and the back one the preview. Swapped, the
    // longer preview would hide the progress it is meant to extend.
    menu->sliderBoost = current;
    menu->sliderBoostUpdated = preview;
    menu->txtNextBoostLevel = nextBoost;
    menu->stepButtons = stepButtons;
    menu->sprStep = "ui_step_button";
    menu->sprStepSelected = "ui_step_button_selected";
    menu->colorStepLabel = kInk;
    menu->colorStepLabelSelected = kInk;  // the plate's colour is the highlight
    menu->statIcons = std::move(icons);
    menu->txtUpgradeCost = parts.txtUpgradeCost;
    menu->btnUpgrade = parts.btnUpgrade;

    // The indexes follow stepTexts, so reordering the texts means reordering these calls. The
    // listeners hold the menu as a plain pointer, which fits because the buttons are children of
    // the panel that carries it.
    stepClicks[0]->AddListener([menu] { menu->SetUpgradeStep_x1(); });
    stepClicks[1]->AddListener([menu] { menu->SetUpgradeStep_x10(); });
    stepClicks[2]->AddListener([menu] { menu->SetUpgradeStep_x50(); });
    stepClicks[3]->AddListener([menu] { menu->SetUpgradeStep_Max(); });
    parts.btnUpgrade->AddListener([menu] { menu->Upgrade(); });
    parts.frame.close->AddListener([menu] { menu->Close(); });
    menuOut = menu;
    return parts;
}

// --- Manager menus

MenuHireManager* MakeHireMenu(engine::Scene& scene, engine::GameObject* canvas,
                              MenuEffectManager* effectMenu) {
    MenuFrame frame =
        MakeMenuFrame(scene, canvas, "MenuHireManager", kHirePanelHeightPx, "Hire_Title");
    // The compact width is passed explicitly here, and kCompactHireTextWidthPx is derived from the
    // same constant, so the text follows if the panel is resized.
    kit::ReflowWhenNarrow(frame, kCompactHirePanelHeightPx, kCompactHirePanelWidthPx);
    engine::GameObject* panel = frame.object;

    engine::GameObject* portrait = MakeWidget(scene, "Portrait", panel, Anchor::Top,
                                              {0, kPortraitTopPx}, {kPortraitPx, kPortraitPx});
    // The portrait keeps its 208 pixels and only moves up by 26, to leave the taller compact text
    // its room.
    kit::CompactOf(portrait).Place(Anchor::Top, {0, kCompactPortraitTopPx},
                                   {kPortraitPx, kPortraitPx});
    AddIcon(portrait, "ui_frame_portrait");
    AddIcon(MakeWidget(scene, "Icon", portrait, Anchor::Center, {0, 0}, {128, 128}), "icon_hire");

    engine::GameObject* text = MakeWidget(scene, "Text", panel, Anchor::Top, {0, kHireTextTopPx},
                                          {kPanelInnerWidthPx - 100, kHireTextHeightPx});
    kit::CompactOf(text).Place(Anchor::Top, {0, kCompactHireTextTopPx},
                               {kCompactHireTextWidthPx, kCompactHireTextHeightPx});
    AddLocalizedText(text, "Hire_Text", kBodyFontPx, kInk, false);

    auto* menu = panel->AddComponent<MenuHireManager>();
    // The hire menu holds a pointer to the effect menu, which is why the effect menu is built
    // before it.
    menu->menuEffect = effectMenu;
    menu->txtHireCost = MakePricePlate(scene, panel, kHirePriceTopPx);
    kit::CompactOf(menu->txtHireCost->gameObject()->parent())
        .Place(Anchor::Top, {0, kCompactHirePriceTopPx}, {kPriceWidthPx, kPriceHeightPx});
    menu->btnHire = MakeBigButton(scene, panel, "Hire", kHireButtonTopPx, "Hire");
    // Unlike in the upgrade menu, price and button keep their full sizes here and stay stacked, so
    // the compact panel has to hold a button 660 wide.
    kit::CompactOf(menu->btnHire->gameObject())
        .Place(Anchor::Top, {0, kCompactHireButtonTopPx}, {kBigButtonWidthPx, kBigButtonHeightPx});
    menu->btnHire->AddListener([menu] { menu->Hire(); });
    frame.close->AddListener([menu] { menu->Close(); });
    return menu;
}

// Builds one effect row on a bare object, as BuildStatRow does for stats: icon and texts at the
// left, button and price at the right, and the time bar with its text along the bottom. It runs
// for the template and again for each copy made through the prefab.
void BuildEffectRow(engine::GameObject& row) {
    engine::Scene& scene = *row.scene();
    auto* rect = row.AddComponent<ui::RectTransform>();
    rect->sizeDelta = {kPanelInnerWidthPx - 40, kEffectRowHeightPx};
    AddSliced(&row, "ui_panel_inset", kInsetBorder)->raycastTarget = false;
    auto* entry = row.AddComponent<EffectMenuEntry>();

    constexpr float kEdgePx = 24;
    constexpr float kTextLeftPx = kEdgePx + kEffectIconPx + 20;
    constexpr float kRightColumnPx = kEffectButtonWidthPx + 2 * kEdgePx;
    // The text column is what remains between icon and button: 812 - 140 - 318 = 354. A wider
    // button takes its space from the description and the duration.
    constexpr float kTextWidthPx = kPanelInnerWidthPx - 40 - kTextLeftPx - kRightColumnPx;
    entry->imgIcon = AddIcon(MakeWidget(scene, "Icon", &row, Anchor::TopLeft, {kEdgePx, kEdgePx},
                                        {kEffectIconPx, kEffectIconPx}),
                             "icon_effect");
    entry->txtDesc = AddText(
        MakeWidget(scene, "Desc", &row, Anchor::TopLeft, {kTextLeftPx, 18}, {kTextWidthPx, 112}),
        kEffectDescFontPx, kInk, true, engine::TextAlign::Left);
    entry->txtDuration = AddText(MakeWidget(scene, "Duration", &row, Anchor::TopLeft,
                                            {kTextLeftPx, 136}, {kTextWidthPx, 92}),
                                 kEffectSmallFontPx, kInk, false, engine::TextAlign::Left);

    engine::GameObject* buy = MakeWidget(scene, "Buy", &row, Anchor::TopRight, {kEdgePx, 22},
                                         {kEffectButtonWidthPx, kEffectButtonHeightPx});
    AddSliced(buy, "ui_button_green", kButtonBorder);
    entry->btnBuy = buy->AddComponent<ui::Button>();
    // Connected inside the prefab function so that the button of each built row calls its own
    // entry. A listener added to the template alone would act on the template's entry.
    entry->btnBuy->AddListener([entry] { entry->Buy(); });
    engine::GameObject* buyLabel = scene.CreateObject("Label", buy);
    buyLabel->AddComponent<ui::RectTransform>()->Stretch(16, 6, 16, 18);
    OutlineText(AddLocalizedText(buyLabel, "Activate", 40, Color::White()), 3);

    engine::GameObject* cost = MakeWidget(scene, "Cost", &row, Anchor::TopRight, {kEdgePx, 146},
                                          {kEffectButtonWidthPx, 70});
    AddIcon(MakeWidget(scene, "Coin", cost, Anchor::Left, {0, 0}, {56, 56}), "icon_coin");
    entry->txtCost = AddText(
        MakeWidget(scene, "Amount", cost, Anchor::Right, {0, 0}, {kEffectButtonWidthPx - 66, 70}),
        44, Color::Black(), true, engine::TextAlign::Left);

    // The bar comes out 470 wide and runs from 24 to 494. The remaining time starts at 812 - 24 -
    // 270 = 518, so one edge width of 24 lies between them.
    entry->sliderTime =
        MakeWidget(scene, "Time", &row, Anchor::BottomLeft, {kEdgePx, 26},
                   {kPanelInnerWidthPx - 40 - 2 * kEdgePx - kRightColumnPx + kEdgePx, 40})
            ->AddComponent<ui::Slider>();
    entry->sliderTime->interactable = false;
    entry->sliderTime->raycastTarget = false;
    entry->sliderTime->backgroundSprite = "ui_slider_bg";
    entry->sliderTime->backgroundColor = Color::White();
    entry->sliderTime->fillSprite = "ui_slider_fill_white";
    entry->sliderTime->spriteBorder = {kSliderBorder, kSliderBorder, kSliderBorder, kSliderBorder};
    // Set 14 from the bottom at a height of 64, the text has its middle at 46, the same as the bar
    // with 26 and 40. Changing one height means adjusting its offset too.
    entry->txtTime = AddText(MakeWidget(scene, "TimeLeft", &row, Anchor::BottomRight, {kEdgePx, 14},
                                        {kEffectButtonWidthPx, 64}),
                             40, kInk, true);
}

// Returns the menu with its row template and close button connected. The rows need no wiring here,
// because BuildEffectRow connects each buy button itself.
MenuEffectManager* MakeEffectMenu(engine::Scene& scene, engine::GameObject* canvas) {
    MenuFrame frame =
        MakeMenuFrame(scene, canvas, "MenuEffectManager", kEffectPanelHeightPx, "Effects_Title");
    engine::GameObject* panel = frame.object;

    engine::GameObject* rows =
        MakeWidget(scene, "Rows", panel, Anchor::Top, {0, kEffectRowsTopPx},
                   {kPanelInnerWidthPx - 40, 3 * kEffectRowHeightPx + 2 * kEffectRowSpacingPx});
    rows->AddComponent<ui::VerticalLayout>()->spacing = kEffectRowSpacingPx;
    engine::GameObject* rowTemplate = scene.CreateFromPrefab("EffectRow", BuildEffectRow, rows);
    // Switched off because it serves only as the pattern. The menu gets the whole object, where
    // the upgrade menus are given the entry component.
    rowTemplate->SetActive(false);

    // Derived from the row constants, so the hint moves with the rows; the panel height doesn't
    // and has to be checked by hand.
    const float hintTop = kEffectRowsTopPx + 3 * kEffectRowHeightPx + 2 * kEffectRowSpacingPx + 24;
    AddLocalizedText(
        MakeWidget(scene, "Hint", panel, Anchor::Top, {0, hintTop}, {kPanelInnerWidthPx - 80, 80}),
        "Effects_Hint", kEffectHintFontPx, kInk, false);

    auto* menu = panel->AddComponent<MenuEffectManager>();
    menu->templateEntryEffect = rowTemplate;
    // Pairs effect descriptions with sprites. BuildEffectRow gives a row icon_effect to start
    // with.
    menu->iconByEffectDesc = {
        {"x2 capacity", "icon_capacity"},
        {"Reduce upgrade cost by 70%", "icon_cost_down"},
        {"x2 worker speed", "icon_speed"},
        {"Speed", "icon_elevator_speed"},
    };
    frame.close->AddListener([menu] { menu->Close(); });
    return menu;
}

// Makes the dark layer that lies behind the open menus. It is stretched over the canvas without
// insets, so it needs no compact placement.
void MakeBackdrop(engine::Scene& scene, engine::GameObject* canvas) {
    engine::GameObject* object = scene.CreateObject("MenuBackdrop", canvas);
    object->AddComponent<ui::RectTransform>()->Stretch(0, 0, 0, 0);
    auto* group = object->AddComponent<ui::PanelGroup>();
    // It starts fully transparent and lets touches through. Otherwise it would darken the mine or
    // swallow taps before a menu is opened.
    group->alpha = 0;
    group->interactable = false;
    group->blocksTouches = false;
    object->AddComponent<ui::Image>()->color = Color::Hex(0x1b1208);
    auto* backdrop = object->AddComponent<MenuBackdrop>();
    backdrop->panel = group;
    backdrop->shownAlpha = kBackdropAlpha;
}

}  // namespace

// Builds everything on one canvas and returns plain pointers into the scene, so the result is
// usable only while those objects exist. The backdrop comes first because drawing follows creation
// order: made later, it would lie over the menus.
WorkplaceMenus MakeWorkplaceMenus(engine::Scene& scene) {
    WorkplaceMenus menus;
    menus.canvas = scene.CreateObject("MenuCanvas");
    menus.canvas->AddComponent<ui::Canvas>()->sortingOrder = kMenuCanvasSortingOrder;
    MakeBackdrop(scene, menus.canvas);

    // The scope lasts until the function returns, so it spans the building of all five menus and
    // the title assignment below; the canvas and backdrop are made before it.
    engine::Scene::ConstructionScope scope(scene);
    const UpgradeMenuParts shaft =
        MakeUpgradeMenu(scene, menus.canvas, "MenuShaftUpdate", nullptr, menus.shaft,
                        {"icon_capacity", "icon_worker", "icon_speed", "icon_pickaxe"});
    // The shaft menu was built with a null title key, so its frame's title is handed to the menu
    // to carry the shaft number instead of a fixed word.
    menus.shaft->txtShaftNum = shaft.frame.title;
    MakeUpgradeMenu(scene, menus.canvas, "MenuElevatorUpdate", "Elevator", menus.elevator,
                    {"icon_capacity", "icon_new_shaft", "icon_speed", "icon_elevator"});
    MakeUpgradeMenu(scene, menus.canvas, "MenuWarehouseUpdate", "Warehouse", menus.warehouse,
                    {"icon_capacity", "icon_worker", "icon_speed", "icon_warehouse"});
    menus.effect = MakeEffectMenu(scene, menus.canvas);
    menus.hire = MakeHireMenu(scene, menus.canvas, menus.effect);
    return menus;
}

// Makes the callbacks only; nothing is connected until the mine builder calls them with a
// workplace or a manager. The menu pointers should be filled in by then, as the tap handlers use
// them without a null check.
MineBindings BindWorkplaceMenus(const WorkplaceMenus& menus) {
    MineBindings bindings;
    // The set of menu pointers is copied into the callback, so the callback doesn't depend on the
    // caller's WorkplaceMenus staying alive. The workplace is held by address and has to outlive
    // the sign's listener.
    bindings.bindLevelSign = [menus](Workplace& workplace, UIButton& levelSign) {
        Workplace* target = &workplace;
        MenuWorkplaceUpdate* menu = nullptr;
        // The sign arrives with a plain Workplace, so its actual type picks the menu once, at
        // binding time, rather than on each tap.
        if (dynamic_cast<Shaft*>(target) != nullptr) {
            menu = menus.shaft;
        } else if (dynamic_cast<Elevator*>(target) != nullptr) {
            menu = menus.elevator;
        } else if (dynamic_cast<Warehouse*>(target) != nullptr) {
            menu = menus.warehouse;
        }
        // A workplace that is none of the three types gets no listener, so its sign opens nothing.
        if (menu == nullptr) {
            return;
        }
        levelSign.AddListener([menu, target] {
            // InitMenu comes before Show so that the menu already has this workplace when it
            // opens. One menu serves several shafts, and without the call it could still hold the
            // one tapped before.
            menu->InitMenu(target);
            menu->Show();
        });
    };
    bindings.bindManagerButtons = [menus](Manager& manager, UIButton& hire, UIButton& effect) {
        Manager* owner = &manager;
        // The manager finds its workplace when the scene starts, before any tap.
        hire.AddListener([hireMenu = menus.hire, owner] {
            // The workplace is asked for inside the listener, at the tap. Reading it while binding
            // would be too early, since the manager hasn't found it yet.
            hireMenu->InitMenu(owner->GetWorkplace());
            hireMenu->Show();
        });
        effect.AddListener([effectMenu = menus.effect, owner] {
            effectMenu->InitMenu(owner->GetWorkplace());
            effectMenu->Show();
        });
    };
    return bindings;
}

}  // namespace delvora::scenes
