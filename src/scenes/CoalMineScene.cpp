#include "scenes/CoalMineScene.h"

#include "engine/Scene.h"
#include "game/GameManager.h"
#include "scenes/BarrierBuilders.h"
#include "scenes/ConsentBuilders.h"
#include "scenes/HudBuilders.h"
#include "scenes/LoopBuilders.h"
#include "scenes/MenuBuilders.h"
#include "scenes/MineBalance.h"
#include "scenes/MineBuilders.h"
#include "scenes/OptionsBuilders.h"
#include "scenes/RewardMenuBuilders.h"
#include "scenes/StartupBuilders.h"
#include "scenes/TutorialBuilders.h"

namespace delvora::scenes {

// Objects are created in the order their Start calls must run. Each subsystem's builders live
// in their own file; this only puts them together.
void BuildCoalMineScene(engine::Scene& scene) {
    BuildCoalMineSceneWithBalance(scene, MineDataPath("coal_mine.json"));
}

void BuildCoalMineSceneWithBalance(engine::Scene& scene, const std::filesystem::path& balanceFile) {
    const MineBalance balance = LoadMineBalance(balanceFile);
    // The splash starts the run's ad manager; a mine loaded directly (--scene, the harness, the
    // tools) makes its own.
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
    const OptionsMenus optionsMenus = MakeOptionsMenus(scene, workplaceMenus.canvas);
    MakeOptionsControls(scene, hud, optionsMenus);
    const MineObjects mine = BuildMine(scene, balance, menuBindings);
    MakeWorldmapSign(scene, *mine.shaftManager, optionsMenus);
    const LoopObjects loop = BuildLoopWithBalance(scene, balance, mine, hud, menuBindings);
    BindBoostButtons(rewardMenus, loop.btnBoost, loop.btnBoostBadge);
    MakeBarrier(scene, mine);
    // Under the top bar's right end until the options menu takes it among its buttons.
    MakePolicyWithdrawal(scene, hud.canvas, engine::widgets::Anchor::TopRight, {24, 184},
                         {340, 96});
    // Last: it decides from the restored mine whether a new player needs leading.
    MakeTutorial(scene);
}

}  // namespace delvora::scenes
