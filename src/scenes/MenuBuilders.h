#pragma once

#include "scenes/MineBuilders.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace delvora {
class MenuEffectManager;
class MenuElevatorUpdate;
class MenuHireManager;
class MenuShaftUpdate;
class MenuWarehouseUpdate;
}  // namespace delvora

namespace delvora::scenes {

// The menus a workplace opens: its upgrade menu from the level sign, and the hire and effect
// menus from its manager's buttons.
struct WorkplaceMenus {
    engine::GameObject* canvas = nullptr;
    MenuShaftUpdate* shaft = nullptr;
    MenuElevatorUpdate* elevator = nullptr;
    MenuWarehouseUpdate* warehouse = nullptr;
    MenuHireManager* hire = nullptr;
    MenuEffectManager* effect = nullptr;
};

// The upgrade, hire and effect menus on their own canvas, under the top bar so the purse stays
// in sight, with the dimming behind them. All start hidden.
WorkplaceMenus MakeWorkplaceMenus(engine::Scene& scene);

// Level signs open the upgrade menu of their workplace's kind; a manager's hire button opens
// the hire menu and its effect button the effect menu, for that manager's workplace.
MineBindings BindWorkplaceMenus(const WorkplaceMenus& menus);

}  // namespace delvora::scenes
