#include "scenes/CoalMineScene.h"

#include "engine/Scene.h"
#include "scenes/BarrierBuilders.h"
#include "scenes/HudBuilders.h"
#include "scenes/LoopBuilders.h"
#include "scenes/MenuBuilders.h"
#include "scenes/MineBuilders.h"
#include "scenes/StartupBuilders.h"
#include "scenes/TutorialBuilders.h"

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
    MakeGameManager(scene, hud, cursor, music);
    const MineBindings menuBindings = BindWorkplaceMenus(MakeWorkplaceMenus(scene));
    const MineObjects mine = BuildMine(scene, menuBindings);
    BuildLoop(scene, mine, hud, menuBindings);
    MakeBarrier(scene, mine);
    // Last: it decides from the restored mine whether a new player needs leading.
    MakeTutorial(scene);
}

}  // namespace delvora::scenes
