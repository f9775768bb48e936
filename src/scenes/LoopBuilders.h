#pragma once

#include "scenes/HudBuilders.h"
#include "scenes/MineBalance.h"
#include "scenes/MineBuilders.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace delvora {
class Elevator;
class GameLogic;
class Warehouse;
}  // namespace delvora

namespace delvora::scenes {

// What the rest of the scene wires to the money loop.
struct LoopObjects {
    Elevator* elevator = nullptr;
    Warehouse* warehouse = nullptr;
    GameLogic* logic = nullptr;
    // The top bar's boost button (rocket) and the multiplier badge on it; the boost menu binds
    // their clicks.
    engine::GameObject* btnBoost = nullptr;
    engine::GameObject* btnBoostBadge = nullptr;
};

// The money loop of the coal mine (balance from assets/data/coal_mine.json): the elevator with
// its column, cabin, ropes, headframe and building; the warehouse with its collectors; and the
// top bar's income overview, which takes over the purse label of the HUD. Throws
// std::runtime_error when the data file is missing or wrong.
LoopObjects BuildLoop(engine::Scene& scene, const MineObjects& mine, const Hud& hud,
                      const MineBindings& bindings);
LoopObjects BuildLoopWithBalance(engine::Scene& scene, const MineBalance& balance,
                                 const MineObjects& mine, const Hud& hud,
                                 const MineBindings& bindings);

}  // namespace delvora::scenes
