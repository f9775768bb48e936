#pragma once

#include "engine/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace delvora {
class Menu;
class MenuOptions;
class MenuWorldmap;
class ShaftManager;
}  // namespace delvora

namespace delvora::scenes {

struct Hud;

struct OptionsMenus {
    MenuOptions* options = nullptr;
    MenuWorldmap* worldmap = nullptr;
    Menu* keys = nullptr;  // the desktop's key list
    // The place kept free beside "Community" in the options panel (from its top-left corner,
    // reference pixels), and the size of a link button there.
    engine::Vec2 freeLinkSlot;
    engine::Vec2 linkButtonSize;
    // The same in the compact panel a narrow canvas gives the options.
    engine::Vec2 compactFreeLinkSlot;
    engine::Vec2 compactLinkButtonSize;
};

// The options menu, the world map and the key list on the menu canvas, all hidden at first.
OptionsMenus MakeOptionsMenus(engine::Scene& scene, engine::GameObject* menuCanvas);
// The options and map buttons in the top bar, and the desktop's keys.
void MakeOptionsControls(engine::Scene& scene, const Hud& hud, const OptionsMenus& menus);
// Below the fiftieth shaft, where the new-shaft button stood: a sign to the world map.
void MakeWorldmapSign(engine::Scene& scene, ShaftManager& shafts, const OptionsMenus& menus);

}  // namespace delvora::scenes
