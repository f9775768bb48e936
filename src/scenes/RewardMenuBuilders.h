#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace delvora {
class MenuBoost;
class MenuBoostReward;
class MenuIdleMoney;
class MenuIdleReward;
}  // namespace delvora

namespace delvora::scenes {

struct RewardMenus {
    MenuIdleMoney* idle = nullptr;
    MenuIdleReward* idleReward = nullptr;
    MenuBoost* boost = nullptr;
    MenuBoostReward* boostReward = nullptr;
};

// The idle-earnings and boost menus with their reward menus, on the given menu canvas (whose
// dimming serves them too). All start hidden. The reward menus come after the menus they open
// over, so they are drawn on top.
RewardMenus MakeRewardMenus(engine::Scene& scene, engine::GameObject* canvas);

// The top bar's boost button and badge open the boost menu.
void BindBoostButtons(const RewardMenus& menus, engine::GameObject* btnBoost,
                      engine::GameObject* btnBoostBadge);

}  // namespace delvora::scenes
