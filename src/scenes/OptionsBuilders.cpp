/*
 * Builds three menus under the menu canvas (options, world map and keys), the top-bar buttons that
 * open the first two, and a sign in the mine that also opens the map. MakeOptionsMenus has to run
 * first: the menu pointers it returns are captured by the listeners set up in MakeWorldmapSign and
 * MakeOptionsControls. Much of the layout exists twice, a wide placement and a compact one for
 * narrow canvases, so a panel's vertical position is tracked in two running values. The code here
 * creates and wires objects; the menu components carry out what a tap or a changed value asks for.
 */
#include "scenes/OptionsBuilders.h"

#include <array>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "game/GameOptions.h"
#include "localization/LocalizedText.h"
#include "mine/ShaftManager.h"
#include "scenes/HudBuilders.h"
#include "scenes/MineBuilders.h"
#include "scenes/PanelKit.h"
#include "ui/DesktopShortcuts.h"
#include "ui/MenuOptions.h"
#include "ui/MenuWorldmap.h"
#include "ui/UIButton.h"

namespace delvora::scenes {

namespace {

using engine::Color;
using engine::Vec2;
using engine::widgets::Anchor;
namespace ui = engine::widgets;

// Reference pixels (1080 x 1920, y down), matching the other menus' panel and title bar.
constexpr float kPanelWidthPx = 900;
constexpr float kPanelInnerWidthPx = 852;
constexpr float kInsetBorder = 16;
constexpr float kButtonBorder = 20;

// Fits the wide layout of MakeOptionsMenu, whose last row starts at 994 and ends at 1106, leaving
// 134 px below it. This height is fixed, so a taller or additional row needs a larger value here;
// the compact height is computed from the rows instead.
constexpr float kOptionsPanelHeightPx = 1240;
constexpr float kRowsTopPx = 176;
constexpr float kRowHeightPx = 112;
constexpr float kRowSpacingPx = 16;
// 852 - 40 = 812, which leaves 44 px on each side of the 900 px panel. Two link buttons with their
// gap, 2 * 396 + 20, also make 812, so their outer edges line up with the rows. Change these
// widths together.
constexpr float kRowWidthPx = kPanelInnerWidthPx - 40;
constexpr float kRowIconPx = 80;
constexpr float kRowFontPx = 46;
constexpr float kToggleWidthPx = 160;
constexpr float kToggleHeightPx = 80;
constexpr float kDropdownWidthPx = 380;
constexpr float kDropdownHeightPx = 88;
constexpr float kScaleDropdownWidthPx = 240;
constexpr float kLegendHeightPx = 118;
constexpr float kLegendFontPx = 34;
constexpr float kLinkButtonWidthPx = 396;
constexpr float kLinkButtonHeightPx = 128;
constexpr float kLinkButtonGapPx = 20;
constexpr float kLinkFontPx = 42;
constexpr float kLinkIconPx = 72;

// The options in the compact panel (kit::kCompactPanelWidthPx wide): the number format's
// drop-down under its label, the links in two narrower columns.
constexpr float kCompactRowWidthPx = kit::kCompactPanelInnerWidthPx - 40;
constexpr float kCompactRowsTopPx = 156;
// Holds the label line and the drop-down below it: the label takes 8 to 96 from the row's top, and
// the drop-down, 88 px high and 14 px above the bottom edge, starts at 98.
constexpr float kCompactTwoLineRowHeightPx = 200;
constexpr float kCompactLegendHeightPx = 130;
constexpr float kCompactLinkButtonWidthPx = 326;

constexpr float kWorldmapPanelHeightPx = 1180;
constexpr float kMineRowHeightPx = 176;
constexpr float kMineRowSpacingPx = 20;
constexpr float kMineFontPx = 50;
constexpr float kMineStateFontPx = 36;

// The world map in a compact panel.
constexpr float kCompactWorldmapWidthPx = 720;
constexpr float kCompactMineRowWidthPx = kCompactWorldmapWidthPx - 88;
constexpr float kCompactMineRowSpacingPx = 16;
constexpr float kCompactWorldmapTextHeightPx = 200;

constexpr float kKeysPanelHeightPx = 760;

// The top bar holds, left to right: coin and purse (to x 500), the idle income (from 612), the
// boost (836 to 968). The map goes in the gap after the purse, the options at the right end.
constexpr float kTopButtonPx = 96;
// With the 96 px button this covers 508 to 604, ending 8 px before the idle income.
constexpr float kMapButtonLeftPx = 508;
// On a bar 1080 px wide the button covers 976 to 1072, starting 8 px after the boost ends.
constexpr float kOptionsButtonRightPx = 8;
constexpr float kTopBarHeightPx = 160;
// On a narrow canvas the bar has two rows and its controls the second: the options sit at that
// row's right end, the map at the right end of the first, beside the purse.
constexpr float kCompactBelowPx = 1080;
constexpr float kCompactEdgePx = 12;
constexpr float kCompactButtonTopPx = 28;
// (160 - 96) / 2 - 160 = -128. The offset is negative because the button's parent is the second
// row on a narrow canvas: it lifts the button one bar height, to 32 px below the top of the first
// row.
constexpr float kCompactMapTopPx = (kTopBarHeightPx - kTopButtonPx) / 2 - kTopBarHeightPx;

const Color kInk = Color::Hex(0x3b2a1a);
const Color kLockedInk = Color::Hex(0x7a6a5a);

using kit::AddIcon;
using kit::AddSliced;
using kit::MakeWidget;

// The text is created without a string of its own; the key on the LocalizedText component beside
// it says which one it shows. Passing a key rather than a finished text keeps the builders
// independent of the language.
ui::Text* AddLocalizedText(engine::GameObject* object, const char* key, float fontSize, Color color,
                           bool bold, engine::TextAlign alignment = engine::TextAlign::Center) {
    ui::Text* text = kit::AddText(object, fontSize, color, bold, alignment);
    object->AddComponent<LocalizedText>()->key = key;
    return text;
}

// An inset row with an icon and a label at the left; the control goes at its right end. In the
// compact panel the row is at compactTop and, with twoLines, the control goes under the label.
struct RowPlace {
    // Both tops are measured from the panel's top edge, and the caller advances them together.
    float top;
    float compactTop;
    // Affects the compact layout only. Give AddRowDropdown the same value for the same row, or the
    // label and the drop-down are laid out for different row heights and can overlap.
    bool twoLines = false;
};
// Builds the plate, icon and label but not the control: controlWidth merely reserves room for it.
// The returned row is the parent to which AddToggle or AddRowDropdown then attaches the control.
engine::GameObject* MakeOptionRow(engine::Scene& scene, engine::GameObject* panel, std::string name,
                                  RowPlace place, const char* icon, const char* labelKey,
                                  float controlWidth) {
    engine::GameObject* row = MakeWidget(scene, std::move(name), panel, Anchor::Top, {0, place.top},
                                         {kRowWidthPx, kRowHeightPx});
    const float compactHeight = place.twoLines ? kCompactTwoLineRowHeightPx : kRowHeightPx;
    kit::CompactOf(row).Place(Anchor::Top, {0, place.compactTop},
                              {kCompactRowWidthPx, compactHeight});
    // The plate is decoration, so it does not take part in touch hits; the control in the row
    // does.
    AddSliced(row, "ui_panel_inset", kInsetBorder)->raycastTarget = false;
    engine::GameObject* iconObject =
        MakeWidget(scene, "Icon", row, Anchor::Left, {16, 0}, {kRowIconPx, kRowIconPx});
    AddIcon(iconObject, icon);
    constexpr float kLabelLeftPx = 16 + kRowIconPx + 16;
    // The label gets what the icon and the control leave over. For a toggle that is 812 - 112 -
    // 160 - 48 = 492 px, so it ends at 604, while the toggle, 24 px from the right edge, starts at
    // 628.
    engine::GameObject* label =
        MakeWidget(scene, "Label", row, Anchor::Left, {kLabelLeftPx, 0},
                   {kRowWidthPx - kLabelLeftPx - controlWidth - 48, kRowHeightPx - 16});
    constexpr float kLineTopPx = (kRowHeightPx - kRowIconPx) / 2;
    // In a two-line row the icon and label are pinned to the top, since centring them in 200 px
    // would run them into the control. With kLineTopPx = (112 - 80) / 2 = 16 the icon keeps the
    // height it has in a one-line row.
    if (place.twoLines) {
        kit::CompactOf(iconObject, kRowWidthPx)
            .Place(Anchor::TopLeft, {16, kLineTopPx}, {kRowIconPx, kRowIconPx});
        kit::CompactOf(label, kRowWidthPx)
            .Place(Anchor::TopLeft, {kLabelLeftPx, 8},
                   {kCompactRowWidthPx - kLabelLeftPx - 16, kRowHeightPx - 24});
    } else {
        // The row stays one line high, so the icon needs no compact place; just the label gives up
        // the width that the row loses.
        kit::CompactOf(label, kRowWidthPx)
            .Place(Anchor::Left, {kLabelLeftPx, 0},
                   {kCompactRowWidthPx - kLabelLeftPx - controlWidth - 48, kRowHeightPx - 16});
    }
    AddLocalizedText(label, labelKey, kRowFontPx, kInk, false, engine::TextAlign::Left);
    return row;
}

// A drop-down at the row's right end; under the label in a two-line compact row.
ui::Dropdown* AddRowDropdown(engine::Scene& scene, engine::GameObject* row, float width,
                             bool twoLines) {
    // The width has to be the controlWidth given to MakeOptionRow, which shortened the label by
    // that amount. The list of options is left empty for the caller to fill.
    engine::GameObject* object =
        MakeWidget(scene, "Dropdown", row, Anchor::Right, {16, 0}, {width, kDropdownHeightPx});
    if (twoLines) {
        kit::CompactOf(object, kRowWidthPx)
            .Place(Anchor::BottomRight, {16, 14}, {width, kDropdownHeightPx});
    }
    auto* dropdown = object->AddComponent<ui::Dropdown>();
    dropdown->fontSize = 40;
    dropdown->boxSprite = "ui_dropdown";
    dropdown->listSprite = "ui_dropdown_list";
    dropdown->selectedItemSprite = "ui_dropdown_item_selected";
    dropdown->arrowSprite = "ui_dropdown_arrow";
    return dropdown;
}

// Needs no compact placement: anchored to the row's right edge, it moves with that edge when the
// row narrows.
ui::Toggle* AddToggle(engine::Scene& scene, engine::GameObject* row) {
    engine::GameObject* object =
        MakeWidget(scene, "Toggle", row, Anchor::Right, {24, 0}, {kToggleWidthPx, kToggleHeightPx});
    auto* toggle = object->AddComponent<ui::Toggle>();
    toggle->onSprite = "ui_toggle_on";
    toggle->offSprite = "ui_toggle_off";
    return toggle;
}

// Offsets are measured from the panel's top left corner, one for each layout. Only the width
// differs between the layouts (396 or 326 px); the height is shared, so both advance by the same
// step per button row.
ui::Button* MakeLinkButton(engine::Scene& scene, engine::GameObject* panel, const char* name,
                           Vec2 offset, Vec2 compactOffset, const char* sprite, const char* icon,
                           const char* labelKey) {
    engine::GameObject* object = MakeWidget(scene, name, panel, Anchor::TopLeft, offset,
                                            {kLinkButtonWidthPx, kLinkButtonHeightPx});
    kit::CompactOf(object).Place(Anchor::TopLeft, compactOffset,
                                 {kCompactLinkButtonWidthPx, kLinkButtonHeightPx});
    AddSliced(object, sprite, kButtonBorder);
    auto* button = object->AddComponent<ui::Button>();
    AddIcon(MakeWidget(scene, "Icon", object, Anchor::Left, {20, -4}, {kLinkIconPx, kLinkIconPx}),
            icon);
    engine::GameObject* label = scene.CreateObject("Label", object);
    // Stretched between margins instead of given a size, so the label follows the button's width
    // without a compact placement: 396 - 100 - 16 = 280 px wide, or 326 - 116 = 210 px in the
    // compact layout.
    label->AddComponent<ui::RectTransform>()->Stretch(20 + kLinkIconPx + 8, 8, 16, 20);
    ui::Text* text = AddLocalizedText(label, labelKey, kLinkFontPx, Color::White(), true);
    text->outlineColor = kInk;
    text->outlineWidth = 3;
    return button;
}

// Lays the panel out from top to bottom, then attaches the menu component and wires the controls
// to it. Besides returning the menu it writes the free link slot into out, in both layouts.
MenuOptions* MakeOptionsMenu(engine::Scene& scene, engine::GameObject* canvas, OptionsMenus& out) {
    kit::MenuFrame frame =
        kit::MakeMenuFrame(scene, canvas, "MenuOptions", kOptionsPanelHeightPx, "Options_Title");
    engine::GameObject* panel = frame.object;

    float top = kRowsTopPx;
    float compactTop = kCompactRowsTopPx;
    // Advances both layouts at once. Call it after each row with that row's height plus the gap,
    // because everything below takes its place from these two values.
    auto nextRow = [&](float height, float compactHeight) {
        top += height;
        compactTop += compactHeight;
    };
    ui::Toggle* music = AddToggle(scene, MakeOptionRow(scene, panel, "MusicRow", {top, compactTop},
                                                       "icon_music", "Music", kToggleWidthPx));
    nextRow(kRowHeightPx + kRowSpacingPx, kRowHeightPx + kRowSpacingPx);
    ui::Toggle* sound = AddToggle(scene, MakeOptionRow(scene, panel, "SoundRow", {top, compactTop},
                                                       "icon_sound", "Sound", kToggleWidthPx));
    nextRow(kRowHeightPx + kRowSpacingPx, kRowHeightPx + kRowSpacingPx);
    engine::GameObject* formatRow =
        MakeOptionRow(scene, panel, "NumberFormatRow", {top, compactTop, true}, "icon_coin",
                      "Number_Format", kDropdownWidthPx);
    ui::Dropdown* dropdown = AddRowDropdown(scene, formatRow, kDropdownWidthPx, true);
    // Filled in the player's language by the menu when the scene starts.
    const std::vector<std::string> formatKeys = {"Number_Format_Letters",
                                                 "Number_Format_Scientific"};
    // The keys stand in as entries until the menu replaces them with translations, which is why it
    // also receives the same list in numberFormatKeys. The order matters: the chosen index is what
    // reaches SetNumberFormat.
    dropdown->options = formatKeys;
    // The gap is 8 px instead of the usual 16, which keeps the legend close to the format row it
    // explains. The wide layout moves from 432 to 552, the compact one from 412 to 620.
    nextRow(kRowHeightPx + 8, kCompactTwoLineRowHeightPx + 8);
    // Players meet "10 mq" with no word of what the letters stand for.
    engine::GameObject* legend = MakeWidget(scene, "Legend", panel, Anchor::Top, {0, top},
                                            {kRowWidthPx - 32, kLegendHeightPx});
    kit::CompactOf(legend).Place(Anchor::Top, {0, compactTop},
                                 {kCompactRowWidthPx - 32, kCompactLegendHeightPx});
    AddLocalizedText(legend, "Number_Format_Legend", kLegendFontPx, kInk, false);
    nextRow(kLegendHeightPx + 24, kCompactLegendHeightPx + 24);

    // Two columns of link buttons; the second row keeps a place free for one more.
    const float left = (kPanelWidthPx - 2 * kLinkButtonWidthPx - kLinkButtonGapPx) / 2;
    // In the wide layout left is (900 - 792 - 20) / 2 = 44 and right is 44 + 396 + 20 = 460.
    const float right = left + kLinkButtonWidthPx + kLinkButtonGapPx;
    const float compactLeft =
        (kit::kCompactPanelWidthPx - 2 * kCompactLinkButtonWidthPx - kLinkButtonGapPx) / 2;
    const float compactRight = compactLeft + kCompactLinkButtonWidthPx + kLinkButtonGapPx;
    ui::Button* mail =
        MakeLinkButton(scene, panel, "Support", {left, top}, {compactLeft, compactTop},
                       "ui_button_blue", "icon_mail", "Support");
    ui::Button* rate =
        MakeLinkButton(scene, panel, "Rate", {right, top}, {compactRight, compactTop},
                       "ui_button_orange", "icon_star", "Rate");
    nextRow(kLinkButtonHeightPx + kLinkButtonGapPx, kLinkButtonHeightPx + kLinkButtonGapPx);
    ui::Button* community =
        MakeLinkButton(scene, panel, "Community", {left, top}, {compactLeft, compactTop},
                       "ui_button_green", "icon_community", "Community");
    // The place beside the community button, {460, 842} in the wide layout. It has to be read
    // before nextRow moves on to the scale row.
    out.freeLinkSlot = {right, top};
    out.compactFreeLinkSlot = {compactRight, compactTop};
    nextRow(kLinkButtonHeightPx + 24, kLinkButtonHeightPx + 24);

    // Under the links so that the rows above keep their places.
    engine::GameObject* scaleRow =
        MakeOptionRow(scene, panel, "InterfaceScaleRow", {top, compactTop, true}, "icon_options",
                      "Interface_Scale", kScaleDropdownWidthPx);
    ui::Dropdown* scaleDropdown = AddRowDropdown(scene, scaleRow, kScaleDropdownWidthPx, true);
    // Entries are added in the order of kInterfaceScales, so the index passed to SetInterfaceScale
    // is a position in that array and not a percentage.
    for (int percent : GameOptions::kInterfaceScales) {
        scaleDropdown->options.push_back(std::to_string(percent) + " %");
    }
    // Has to follow the last nextRow, since the compact panel height comes from the final
    // position: 1074 + 200 + 40 = 1314 px.
    kit::ReflowWhenNarrow(frame, compactTop + kCompactTwoLineRowHeightPx + 40);

    auto* menu = panel->AddComponent<MenuOptions>();
    menu->toggleMusic = music;
    menu->toggleSound = sound;
    menu->dropdownNumberFormat = dropdown;
    menu->numberFormatKeys = formatKeys;
    menu->dropdownInterfaceScale = scaleDropdown;
    // The listeners keep a plain pointer to the menu, so the menu component has to live as long as
    // the controls can fire.
    music->onValueChanged.Subscribe([menu](bool on) { menu->ToggleMusic(on); });
    sound->onValueChanged.Subscribe([menu](bool on) { menu->ToggleSounds(on); });
    dropdown->onValueChanged.Subscribe([menu](int format) { menu->SetNumberFormat(format); });
    scaleDropdown->onValueChanged.Subscribe([menu](int index) { menu->SetInterfaceScale(index); });
    mail->AddListener([menu] { menu->SendMail(); });
    rate->AddListener([menu] { menu->RateApp(); });
    community->AddListener([menu] { menu->VisitReddit(); });
    frame.close->AddListener([menu] { menu->Close(); });
    return menu;
}

// One mine of the map: its picture, its name and whether it is the one in play.
void MakeMineRow(engine::Scene& scene, engine::GameObject* panel, int index, const char* nameKey,
                 bool current) {
    // Rows are placed by index alone, 176 + 20 = 196 px apart: 176, 372, 568 and 764 for the four
    // mines. The compact rows are 192 px apart and start at 156.
    const float top =
        kRowsTopPx + static_cast<float>(index) * (kMineRowHeightPx + kMineRowSpacingPx);
    engine::GameObject* row = MakeWidget(scene, std::string("Mine") + std::to_string(index), panel,
                                         Anchor::Top, {0, top}, {kRowWidthPx, kMineRowHeightPx});
    const float compactTop = kCompactRowsTopPx + static_cast<float>(index) *
                                                     (kMineRowHeightPx + kCompactMineRowSpacingPx);
    kit::CompactOf(row).Place(Anchor::Top, {0, compactTop},
                              {kCompactMineRowWidthPx, kMineRowHeightPx});
    ui::Image* plate = AddSliced(row, current ? "ui_tab_selected" : "ui_panel_inset", kInsetBorder);
    plate->raycastTarget = false;
    constexpr float kIconPx = 120;
    AddIcon(MakeWidget(scene, "Icon", row, Anchor::Left, {28, 0}, {kIconPx, kIconPx}),
            current ? "icon_pickaxe" : "icon_lock");
    constexpr float kTextLeftPx = 28 + kIconPx + 28;
    const Color ink = current ? kInk : kLockedInk;
    engine::GameObject* name = MakeWidget(scene, "Name", row, Anchor::TopLeft, {kTextLeftPx, 20},
                                          {kRowWidthPx - kTextLeftPx - 28, 76});
    // The bottom margin of 176 - 96 = 80 leaves the same band from 20 to 96 as the wide placement,
    // so only the width adapts. The state line below does likewise with 100 to 156.
    kit::CompactOf(name, kRowWidthPx).Stretch(kTextLeftPx, 20, 28, kMineRowHeightPx - 96);
    AddLocalizedText(name, nameKey, kMineFontPx, ink, true, engine::TextAlign::Left);
    // The state is written out, not only shown by the plate's colour and the padlock.
    engine::GameObject* state = MakeWidget(scene, "State", row, Anchor::TopLeft, {kTextLeftPx, 100},
                                           {kRowWidthPx - kTextLeftPx - 28, 56});
    kit::CompactOf(state, kRowWidthPx).Stretch(kTextLeftPx, 100, 28, kMineRowHeightPx - 156);
    AddLocalizedText(state, current ? "Worldmap_Current" : "Worldmap_Locked", kMineStateFontPx, ink,
                     false, engine::TextAlign::Left);
}

// The rows are fixed when the scene is built: they have no buttons, and the closing button is the
// only control wired here.
MenuWorldmap* MakeWorldmapMenu(engine::Scene& scene, engine::GameObject* canvas) {
    kit::MenuFrame frame =
        kit::MakeMenuFrame(scene, canvas, "MenuWorldmap", kWorldmapPanelHeightPx, "Worldmap");
    engine::GameObject* panel = frame.object;
    constexpr std::array<const char*, 4> kMines = {"Mine_Coal", "Mine_Copper", "Mine_Silver",
                                                   "Mine_Gold"};
    // The first entry is the one marked as in play, so the coal mine has to stay at the front of
    // kMines.
    for (std::size_t i = 0; i < kMines.size(); ++i) {
        MakeMineRow(scene, panel, static_cast<int>(i), kMines[i], i == 0);
    }
    const float textTop =
        kRowsTopPx + static_cast<float>(kMines.size()) * (kMineRowHeightPx + kMineRowSpacingPx);
    // The text takes the height left under the rows: 1180 - 960 - 40 = 180 px. A fifth mine would
    // move textTop to 1156 and make that height negative, so kWorldmapPanelHeightPx has to grow
    // with the list.
    engine::GameObject* text =
        MakeWidget(scene, "Text", panel, Anchor::Top, {0, textTop},
                   {kRowWidthPx - 40, kWorldmapPanelHeightPx - textTop - 40});
    const float compactTextTop =
        kCompactRowsTopPx +
        static_cast<float>(kMines.size()) * (kMineRowHeightPx + kCompactMineRowSpacingPx);
    kit::CompactOf(text).Place(Anchor::Top, {0, compactTextTop},
                               {kCompactMineRowWidthPx - 40, kCompactWorldmapTextHeightPx});
    // The compact panel wraps its content instead, 924 + 200 + 30 = 1154 px high, and passes its
    // own width because its rows are sized for 720 px.
    kit::ReflowWhenNarrow(frame, compactTextTop + kCompactWorldmapTextHeightPx + 30,
                          kCompactWorldmapWidthPx);
    AddLocalizedText(text, "Worldmap_Text", 42, kInk, false);
    auto* menu = panel->AddComponent<MenuWorldmap>();
    frame.close->AddListener([menu] { menu->Close(); });
    return menu;
}

// Uses the plain Menu component, as closing is all it has to do. No button here opens it;
// MakeOptionsControls hands it to DesktopShortcuts.
Menu* MakeKeysMenu(engine::Scene& scene, engine::GameObject* canvas) {
    kit::MenuFrame frame =
        kit::MakeMenuFrame(scene, canvas, "MenuKeys", kKeysPanelHeightPx, "Keys_Title");
    engine::GameObject* panel = frame.object;
    engine::GameObject* inset = MakeWidget(scene, "List", panel, Anchor::Top, {0, kRowsTopPx},
                                           {kRowWidthPx, kKeysPanelHeightPx - kRowsTopPx - 40});
    AddSliced(inset, "ui_panel_inset", kInsetBorder)->raycastTarget = false;
    engine::GameObject* text = scene.CreateObject("Text", inset);
    text->AddComponent<ui::RectTransform>()->Stretch(36, 24, 36, 24);
    ui::Text* label = AddLocalizedText(text, "Keys_Text", 42, kInk, false, engine::TextAlign::Left);
    // Lines start at the top of the inset, however many the translated text has.
    label->verticalAlignment = ui::VerticalAlign::Top;
    auto* menu = panel->AddComponent<Menu>();
    frame.close->AddListener([menu] { menu->Close(); });
    return menu;
}

// The anchor and fromEdge apply to the wide bar only. On a narrow canvas both buttons hang from
// the right edge, and compactTop alone tells them apart.
ui::Button* MakeTopButton(engine::Scene& scene, engine::GameObject* bar, const char* name,
                          Anchor anchor, float fromEdge, float compactTop, const char* sprite,
                          const char* icon) {
    const float top = (kTopBarHeightPx - kTopButtonPx) / 2;
    engine::GameObject* object =
        MakeWidget(scene, name, bar, anchor, {fromEdge, top}, {kTopButtonPx, kTopButtonPx});
    object->GetComponent<ui::RectTransform>()
        ->Compact(kCompactBelowPx)
        .Place(Anchor::TopRight, {kCompactEdgePx, compactTop}, {kTopButtonPx, kTopButtonPx});
    // This image is the button's touch area, so it has to be a raycast target for taps to reach
    // the Button.
    AddIcon(object, sprite)->raycastTarget = true;
    // A null icon means that the sprite already carries its picture, as with the options button.
    if (icon != nullptr) {
        constexpr float kIconShare = 0.6f;
        AddIcon(MakeWidget(scene, "Icon", object, Anchor::Center, {0, 0},
                           {kTopButtonPx * kIconShare, kTopButtonPx * kIconShare}),
                icon);
    }
    return object->AddComponent<ui::Button>();
}

}  // namespace

// Needs the shaft column to be built already, because it reads the new-shaft button from shafts,
// and needs menus.worldmap to be set.
void MakeWorldmapSign(engine::Scene& scene, ShaftManager& shafts, const OptionsMenus& menus) {
    // The new-shaft button's plate and place; the map covers its medallion.
    constexpr engine::Vec2 kPlateSize{3.5f, 1.125f};
    constexpr engine::Vec3 kMedallion{-1.24f, 0.05f, 0};
    constexpr float kMapIconUnits = 0.8f;
    constexpr float kCaptionFontUnits = 0.26f;
    // The sign shares the button's parent, so the copied local position puts it on exactly the
    // same spot.
    engine::GameObject* column = shafts.newShaftButton->parent();
    UIButton* sign =
        MakeWorldButton(scene, column, "WorldmapSign", shafts.newShaftButton->localPosition,
                        "new_shaft_button", kPlateSize, mine_order::kSign);
    engine::SpriteRenderer* icon = MakeWorldSprite(scene, sign->gameObject(), "Map", kMedallion,
                                                   "icon_map", mine_order::kSignLabel);
    // MakeWorldSprite takes no size, so it is set here. At 0.8 units the map spans -1.64 to -0.84
    // across, inside the plate's left edge at -1.75.
    icon->size = {kMapIconUnits, kMapIconUnits};
    engine::TextRenderer* caption =
        MakeWorldLabel(scene, sign->gameObject(), "Caption", {0.35f, 0, 0}, "World map",
                       kCaptionFontUnits, Color::White(), mine_order::kSignLabel);
    caption->outlineColor = kInk;
    caption->outlineWidth = 0.03f;
    caption->maxWidth = 2.3f;
    caption->gameObject()->AddComponent<LocalizedText>()->key = "Worldmap";
    // Captures the menu pointer by value, so the OptionsMenus struct itself may go away after this
    // call.
    sign->AddListener([menu = menus.worldmap] { menu->Show(); });
    // Starts hidden, as it would otherwise lie over the new-shaft button. The shaft manager
    // receives the object and with it the means to show it.
    sign->gameObject()->SetActive(false);
    shafts.worldmapSign = sign->gameObject();
}

OptionsMenus MakeOptionsMenus(engine::Scene& scene, engine::GameObject* menuCanvas) {
    // Declared before the first menu so that it spans the building of all three.
    engine::Scene::ConstructionScope scope(scene);
    OptionsMenus menus;
    // The call also fills the free-slot fields of the same struct; the sizes set below complete
    // what is needed to put another button there.
    menus.options = MakeOptionsMenu(scene, menuCanvas, menus);
    menus.linkButtonSize = {kLinkButtonWidthPx, kLinkButtonHeightPx};
    menus.compactLinkButtonSize = {kCompactLinkButtonWidthPx, kLinkButtonHeightPx};
    menus.worldmap = MakeWorldmapMenu(scene, menuCanvas);
    menus.keys = MakeKeysMenu(scene, menuCanvas);
    return menus;
}

void MakeOptionsControls(engine::Scene& scene, const Hud& hud, const OptionsMenus& menus) {
    // Prefers the separate controls object, which is the bar's second row on a narrow canvas, and
    // falls back to the bar itself when the HUD has none.
    engine::GameObject* bar = hud.topBarControls != nullptr ? hud.topBarControls : hud.topBar;
    ui::Button* options =
        MakeTopButton(scene, bar, "OptionsButton", Anchor::TopRight, kOptionsButtonRightPx,
                      kCompactButtonTopPx, "ui_options_button", nullptr);
    ui::Button* map = MakeTopButton(scene, bar, "WorldmapButton", Anchor::TopLeft, kMapButtonLeftPx,
                                    kCompactMapTopPx, "ui_round_button", "icon_map");
    options->AddListener([menu = menus.options] { menu->Show(); });
    map->AddListener([menu = menus.worldmap] { menu->Show(); });

    // The shortcuts sit on an object of their own, outside the bar, and get the same options menu
    // that the button opens.
    auto* keys = scene.CreateObject("DesktopShortcuts")->AddComponent<DesktopShortcuts>();
    keys->menuOptions = menus.options;
    keys->menuKeys = menus.keys;
}

}  // namespace delvora::scenes
