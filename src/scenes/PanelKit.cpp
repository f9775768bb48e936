#include "scenes/PanelKit.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "localization/LocalizedText.h"

namespace delvora::scenes::kit {

namespace {
namespace ui = engine::widgets;
using engine::widgets::Anchor;

constexpr float kPanelBorder = 24;
constexpr float kButtonBorder = 20;
constexpr float kTitleFontPx = 64;
}  // namespace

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
