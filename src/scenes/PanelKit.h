#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/render/TextStyle.h"
#include "engine/widgets/RectTransform.h"

namespace engine {
class GameObject;
class Scene;
namespace widgets {
class Button;
class Image;
class Text;
}  // namespace widgets
}  // namespace engine

namespace delvora::scenes::kit {

// Widget pieces shared by the menus, panels and dialogs, in reference pixels (1080 x 1920, y down),
// drawn with the menus' UI art.
inline constexpr float kPanelWidthPx = 900;
inline constexpr float kPanelInnerWidthPx = 852;  // less the panel's rim
inline constexpr float kTitleTopPx = 24;
inline constexpr float kTitleHeightPx = 124;
inline constexpr float kBigButtonWidthPx = 660;
inline constexpr float kBigButtonHeightPx = 136;
inline constexpr float kBodyFontPx = 44;
// On a canvas narrower than the reference (a large interface scale on a tall screen) a menu that
// reflows takes this width, its own height, and lays its content out for the narrower panel.
inline constexpr float kCompactCanvasBelowPx = 1080;
inline constexpr float kCompactPanelWidthPx = 760;
inline constexpr float kCompactPanelInnerWidthPx = 712;

const engine::Color& Ink();

engine::GameObject* MakeWidget(engine::Scene& scene, std::string name, engine::GameObject* parent,
                               engine::widgets::Anchor anchor, engine::Vec2 offset,
                               engine::Vec2 size);
// An object that fills its parent less the margins.
engine::GameObject* MakeFill(engine::Scene& scene, std::string name, engine::GameObject* parent,
                             float left = 0, float top = 0, float right = 0, float bottom = 0);
engine::widgets::Image* AddSliced(engine::GameObject* object, const char* sprite, float border);
engine::widgets::Image* AddIcon(engine::GameObject* object, const char* sprite);
engine::widgets::Text* AddText(engine::GameObject* object, float fontSize, engine::Color color,
                               bool bold = true,
                               engine::TextAlign alignment = engine::TextAlign::Center);
engine::widgets::Text* AddLocalizedText(engine::GameObject* object, const char* key, float fontSize,
                                        engine::Color color, bool bold = true);
// White with the panel's dark outline: for labels on coloured plates and on the backdrop.
void OutlineText(engine::widgets::Text* text, float width);

// A menu's own object: the cream panel with its orange title bar, hidden and shrunk until the
// menu shows it. A null titleKey leaves the title for the menu to write.
struct MenuFrame {
    engine::GameObject* object = nullptr;
    engine::widgets::Text* title = nullptr;
    engine::widgets::Button* close = nullptr;  // only when asked for
};
MenuFrame MakeMenuFrame(engine::Scene& scene, engine::GameObject* canvas, std::string name,
                        float height, const char* titleKey, bool withClose = true);
// The object's placement inside a parent narrower than belowWidth (by default a compact panel).
engine::widgets::RectPlacement& CompactOf(engine::GameObject* object,
                                          float belowWidth = kPanelWidthPx);
// The menu takes a compact panel, of the given size, on a narrow canvas; its content is
// placed for it by the menu's builder (placements compact below kPanelWidthPx). Called once
// the close button, if any, is in place.
void ReflowWhenNarrow(const MenuFrame& frame, float compactHeight,
                      float compactWidth = kCompactPanelWidthPx);
// The round close button that sits on a panel's top-right corner.
engine::widgets::Button* AddCloseButton(engine::Scene& scene, engine::GameObject* panel);

// A cream panel with an orange title bar carrying the key's text; no close button, since
// these panels are left only by their own buttons.
engine::GameObject* MakePanel(engine::Scene& scene, std::string name, engine::GameObject* parent,
                              engine::Vec2 offset, float height, const char* titleKey);
// A plate button with a localised label. colour is the ui_button_<colour> art.
engine::widgets::Button* MakeButton(engine::Scene& scene, engine::GameObject* parent,
                                    std::string name, engine::Vec2 offset, engine::Vec2 size,
                                    const char* colour, const char* labelKey, float fontSize);
// The body text of a panel: dark, wrapped, centred.
engine::widgets::Text* MakeBody(engine::Scene& scene, engine::GameObject* panel, const char* key,
                                float top, float height);

}  // namespace delvora::scenes::kit
