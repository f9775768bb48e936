/*
 * Builds the menus' frames, panels, buttons and texts as small trees of scene objects. The lesser
 * helpers create an object with a RectTransform or add an image or a text to an existing one; the
 * larger ones combine them and return what the caller goes on with. A menu frame starts out
 * closed, and ReflowWhenNarrow can then give it a second placement for a narrow canvas. That call
 * looks for the close button under the frame, so the button has to be added before it.
 */
#include "scenes/PanelKit.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/Text.h"
#include "localization/LocalizedText.h"

namespace delvora::scenes::kit {

namespace {
namespace ui = engine::widgets;
using engine::widgets::Anchor;

constexpr float kPanelBorder = 24;
constexpr float kClosedScale = 0.25f;  // where the menus' opening transition starts from
constexpr float kCloseSizePx = 120;
constexpr float kCloseOverhangPx = 20;
constexpr float kButtonBorder = 20;
constexpr float kTitleFontPx = 64;
// Just past the close button: it is 120 px wide, hangs 20 px over the panel's edge, and the bar
// ends 24 px inside that edge, so it covers 120 - 20 - 24 = 76 px of the bar and 84 leaves 8 px
// free.
constexpr float kCompactTitleBesideClosePx = 84;
constexpr float kCompactTitleMarginPx = 40;
// What a menu keeps clear around itself when a large interface scale leaves it too little room:
// a margin, and above it the top bar, which is drawn over menus.
constexpr float kFitMarginPx = 20;
constexpr float kFitTopBarPx = 160 + kFitMarginPx;
}  // namespace

// The colour is built on the first call and lives to the end of the run, so the reference stays
// valid and callers do not depend on the order in which globals are initialised.
const engine::Color& Ink() {
    static const engine::Color ink = engine::Color::Hex(0x3b2a1a);
    return ink;
}

engine::GameObject* MakeWidget(engine::Scene& scene, std::string name, engine::GameObject* parent,
                               Anchor anchor, engine::Vec2 offset, engine::Vec2 size) {
    engine::GameObject* object = scene.CreateObject(std::move(name), parent);
    object->AddComponent<ui::RectTransform>()->Place(anchor, offset, size);
    return object;
}

engine::GameObject* MakeFill(engine::Scene& scene, std::string name, engine::GameObject* parent,
                             float left, float top, float right, float bottom) {
    engine::GameObject* object = scene.CreateObject(std::move(name), parent);
    object->AddComponent<ui::RectTransform>()->Stretch(left, top, right, bottom);
    return object;
}

ui::Image* AddSliced(engine::GameObject* object, const char* sprite, float border) {
    auto* image = object->AddComponent<ui::Image>();
    image->sprite = sprite;
    image->type = ui::ImageType::Sliced;
    image->sliceBorder = {border, border, border, border};
    return image;
}

// Icons let taps through, so one laid on a button does not take the tap meant for it. An icon that
// is itself the button has to turn raycastTarget on again.
ui::Image* AddIcon(engine::GameObject* object, const char* sprite) {
    auto* image = object->AddComponent<ui::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

ui::Text* AddText(engine::GameObject* object, float fontSize, engine::Color color, bool bold,
                  engine::TextAlign alignment) {
    auto* text = object->AddComponent<ui::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->bold = bold;
    text->alignment = alignment;
    // This makes fontSize an upper limit: a long translation is drawn smaller to stay inside its
    // box.
    text->shrinkToFit = true;
    return text;
}

ui::Text* AddLocalizedText(engine::GameObject* object, const char* key, float fontSize,
                           engine::Color color, bool bold) {
    ui::Text* text = AddText(object, fontSize, color, bold);
    object->AddComponent<LocalizedText>()->key = key;
    return text;
}

void OutlineText(ui::Text* text, float width) {
    text->outlineColor = Ink();
    text->outlineWidth = width;
}

MenuFrame MakeMenuFrame(engine::Scene& scene, engine::GameObject* canvas, std::string name,
                        float height, const char* titleKey, bool withClose) {
    MenuFrame frame;
    frame.object =
        MakeWidget(scene, std::move(name), canvas, Anchor::Center, {0, 0}, {kPanelWidthPx, height});
    auto* frameRect = frame.object->GetComponent<ui::RectTransform>();
    // With its margins the menu asks for 20 + 900 + 20 = 940 px across, and for its height plus
    // 180 + 20 = 200 px down.
    frameRect->fitRoom = {kPanelWidthPx, height};
    frameRect->fitMarginMin = {kFitMarginPx, kFitTopBarPx};
    frameRect->fitMarginMax = {kFitMarginPx, kFitMarginPx};
    frame.object->localScale = {kClosedScale, kClosedScale, kClosedScale};
    auto* group = frame.object->AddComponent<ui::PanelGroup>();
    // Being transparent is not enough for a closed menu: it must also refuse input and let touches
    // pass, or it would swallow taps meant for what lies under it.
    group->alpha = 0;
    group->interactable = false;
    group->blocksTouches = false;
    AddSliced(frame.object, "ui_panel", kPanelBorder);

    engine::GameObject* bar = MakeWidget(scene, "TitleBar", frame.object, Anchor::Top,
                                         {0, kTitleTopPx}, {kPanelInnerWidthPx, kTitleHeightPx});
    AddSliced(bar, "ui_title_bar", kPanelBorder)->raycastTarget = false;
    engine::GameObject* title = scene.CreateObject("Title", bar);
    // The button is at the right end only, but equal margins keep the title centred on the bar,
    // with 852 - 2 * 120 = 612 px for its text.
    title->AddComponent<ui::RectTransform>()->Stretch(kCloseSizePx, 10, kCloseSizePx, 22);
    frame.title = titleKey != nullptr
                      ? AddLocalizedText(title, titleKey, kTitleFontPx, engine::Color::White())
                      : AddText(title, kTitleFontPx, engine::Color::White());
    OutlineText(frame.title, 4);
    if (withClose) {
        frame.close = AddCloseButton(scene, frame.object);
    }
    return frame;
}

ui::RectPlacement& CompactOf(engine::GameObject* object, float belowWidth) {
    return object->GetComponent<ui::RectTransform>()->Compact(belowWidth);
}

// Each threshold is compared with the width of the object's own parent: the panel changes on a
// canvas below 1080, the bar in a panel below 900, the title in a bar below 852. One change so
// brings on the next: a 760 px panel gets a bar of 760 - 48 = 712 px. A compactWidth of 900 or
// more would leave the bar and the title in their wide placement.
void ReflowWhenNarrow(const MenuFrame& frame, float compactHeight, float compactWidth) {
    ui::RectPlacement& panel =
        frame.object->GetComponent<ui::RectTransform>()->Compact(kCompactCanvasBelowPx);
    panel.Place(Anchor::Center, {0, 0}, {compactWidth, compactHeight});
    panel.fitRoom = {compactWidth, compactHeight};
    engine::GameObject* bar = frame.title->gameObject()->parent();
    const float barWidth = compactWidth - (kPanelWidthPx - kPanelInnerWidthPx);
    bar->GetComponent<ui::RectTransform>()
        ->Compact(kPanelWidthPx)
        .Place(Anchor::Top, {0, kTitleTopPx}, {barWidth, kTitleHeightPx});
    // The title keeps clear of the close button, which covers the bar's end, and no more.
    const bool closes = frame.object->Find("Close") != nullptr;
    // In a 712 px bar the title gets 712 - 2 * 84 = 544 px beside a close button and 712 - 2 * 40
    // = 632 px without one.
    const float side = closes ? kCompactTitleBesideClosePx : kCompactTitleMarginPx;
    frame.title->gameObject()
        ->GetComponent<ui::RectTransform>()
        ->Compact(kPanelInnerWidthPx)
        .Stretch(side, 10, side, 22);
}

ui::Button* AddCloseButton(engine::Scene& scene, engine::GameObject* panel) {
    engine::GameObject* close =
        MakeWidget(scene, "Close", panel, Anchor::TopRight, {-kCloseOverhangPx, -kCloseOverhangPx},
                   {kCloseSizePx, kCloseSizePx});
    // The icon is the only image this button has, so it must take the taps itself.
    AddIcon(close, "ui_close_button")->raycastTarget = true;
    return close->AddComponent<ui::Button>();
}

// Unlike a menu frame, the panel hangs from its parent's top and is built at full size with no
// PanelGroup, so nothing here hides it; that is left to whoever holds the returned object.
engine::GameObject* MakePanel(engine::Scene& scene, std::string name, engine::GameObject* parent,
                              engine::Vec2 offset, float height, const char* titleKey) {
    engine::GameObject* panel =
        MakeWidget(scene, std::move(name), parent, Anchor::Top, offset, {kPanelWidthPx, height});
    AddSliced(panel, "ui_panel", kPanelBorder);
    engine::GameObject* bar = MakeWidget(scene, "TitleBar", panel, Anchor::Top, {0, kTitleTopPx},
                                         {kPanelInnerWidthPx, kTitleHeightPx});
    AddSliced(bar, "ui_title_bar", kPanelBorder)->raycastTarget = false;
    // The bar's art has its shadow at the bottom: the text sits a little above the middle.
    engine::GameObject* title = MakeFill(scene, "Title", bar, 40, 10, 40, 22);
    OutlineText(AddLocalizedText(title, titleKey, kTitleFontPx, engine::Color::White()), 4);
    return panel;
}

ui::Button* MakeButton(engine::Scene& scene, engine::GameObject* parent, std::string name,
                       engine::Vec2 offset, engine::Vec2 size, const char* colour,
                       const char* labelKey, float fontSize) {
    engine::GameObject* object =
        MakeWidget(scene, std::move(name), parent, Anchor::Top, offset, size);
    const std::string sprite = std::string("ui_button_") + colour;
    AddSliced(object, sprite.c_str(), kButtonBorder);
    auto* button = object->AddComponent<ui::Button>();
    // The larger bottom margin lifts the text above the middle. A 660 x 136 button leaves 612 x
    // 108 px for it.
    engine::GameObject* label = MakeFill(scene, "Label", object, 24, 8, 24, 20);
    OutlineText(AddLocalizedText(label, labelKey, fontSize, engine::Color::White()), 4);
    return button;
}

ui::Text* MakeBody(engine::Scene& scene, engine::GameObject* panel, const char* key, float top,
                   float height) {
    engine::GameObject* body =
        MakeWidget(scene, "Text", panel, Anchor::Top, {0, top}, {kPanelInnerWidthPx - 100, height});
    return AddLocalizedText(body, key, kBodyFontPx, Ink(), false);
}

}  // namespace delvora::scenes::kit
