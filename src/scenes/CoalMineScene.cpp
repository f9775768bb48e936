#include "scenes/CoalMineScene.h"

#include "engine/Scene.h"
#include "scenes/BarrierBuilders.h"
#include "scenes/HudBuilders.h"
#include "scenes/LoopBuilders.h"
#include "scenes/MenuBuilders.h"
#include "scenes/MineBalance.h"
#include "scenes/MineBuilders.h"
#include "scenes/StartupBuilders.h"

namespace delvora::scenes {

void BuildCoalMineScene(engine::Scene& scene) {
    BuildCoalMineSceneWithBalance(scene, LoadMineBalance(MineDataPath("coal_mine.json")));
}

// Objects are created in the order their Start calls must run. Each subsystem's builders live
// in their own file; this only puts them together.
void BuildCoalMineSceneWithBalance(engine::Scene& scene, const MineBalance& balance) {
    // Until the splash scene starts it, the first mine of the run does.
    MakeAdManager(scene);
    MakeLocalization(scene);
    const Hud hud = MakeHud(scene);
    engine::SpriteRenderer* cursor = MakeTouchCursor(scene);
    engine::MusicSource* music = MakeMusic(scene);
    MakeGameManager(scene, hud, cursor, music);
    const MineBindings menuBindings = BindWorkplaceMenus(MakeWorkplaceMenus(scene));
    const MineObjects mine = BuildMineWithBalance(scene, balance, menuBindings);
    BuildLoopWithBalance(scene, balance, mine, hud, menuBindings);
    MakeBarrier(scene, mine);
}

}  // namespace delvora::scenes
