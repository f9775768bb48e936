#include "scenes/CoalMineScene.h"

#include "app/Settings.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "scenes/BarrierBuilders.h"
#include "scenes/ConsentBuilders.h"
#include "scenes/DressingBuilders.h"
#include "scenes/HudBuilders.h"
#include "scenes/LoopBuilders.h"
#include "scenes/MenuBuilders.h"
#include "scenes/MineBalance.h"
#include "scenes/MineBuilders.h"
#include "scenes/OptionsBuilders.h"
#include "scenes/PanelKit.h"
#include "scenes/RewardMenuBuilders.h"
#include "scenes/StartupBuilders.h"
#include "scenes/TutorialBuilders.h"
#include "ui/MenuOptions.h"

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
    // Among the options' links, in the place kept for it; the options step aside for the
    // question.
    engine::GameObject* optionsPanel = optionsMenus.options->gameObject();
    MakePolicyWithdrawal(scene, optionsPanel, engine::widgets::Anchor::TopLeft,
                         optionsMenus.freeLinkSlot, optionsMenus.linkButtonSize, {optionsPanel});
    if (engine::GameObject* withdraw = optionsPanel->Find("WithdrawConsent")) {
        kit::CompactOf(withdraw).Place(engine::widgets::Anchor::TopLeft,
                                       optionsMenus.compactFreeLinkSlot,
                                       optionsMenus.compactLinkButtonSize);
    }
    const MineObjects mine = BuildMine(scene, balance, menuBindings);
    MakeWorldmapSign(scene, *mine.shaftManager, optionsMenus);
    const LoopObjects loop = BuildLoopWithBalance(scene, balance, mine, hud, menuBindings);
    BindBoostButtons(rewardMenus, loop.btnBoost, loop.btnBoostBadge);
    MakeBarrier(scene, mine);
    MakeFrameRateLabel(scene, hud.canvas, Settings::Active().GetShowFps());
    // Last: it decides from the restored mine whether a new player needs leading.
    MakeTutorial(scene);
}

}  // namespace delvora::scenes
