#include "scenes/CoalMineScene.h"

#include "engine/Scene.h"
#include "game/GameManager.h"
#include "scenes/BarrierBuilders.h"
#include "scenes/HudBuilders.h"
#include "scenes/LoopBuilders.h"
#include "scenes/MenuBuilders.h"
#include "scenes/MineBuilders.h"
#include "scenes/RewardMenuBuilders.h"
#include "scenes/StartupBuilders.h"

namespace delvora::scenes {

// Objects are created in the order their Start calls must run. Each subsystem's builders live
// in their own file; this only puts them together.
void BuildCoalMineScene(engine::Scene& scene) {
    // Until the splash scene starts it, the first mine of the run does.
    MakeAdManager(scene);
    MakeLocalization(scene);
    const Hud hud = MakeHud(scene);
    engine::SpriteRenderer* cursor = MakeTouchCursor(scene);
    engine::MusicSource* music = MakeMusic(scene);
    GameManager* game = MakeGameManager(scene, hud, cursor, music);
    const WorkplaceMenus workplaceMenus = MakeWorkplaceMenus(scene);
    const RewardMenus rewardMenus = MakeRewardMenus(scene, workplaceMenus.canvas);
    game->menuIdleMoney = rewardMenus.idle;
    const MineBindings menuBindings = BindWorkplaceMenus(workplaceMenus);
    const MineObjects mine = BuildMine(scene, menuBindings);
    const LoopObjects loop = BuildLoop(scene, mine, hud, menuBindings);
    BindBoostButtons(rewardMenus, loop.btnBoost, loop.btnBoostBadge);
    MakeBarrier(scene, mine);
}

}  // namespace delvora::scenes
