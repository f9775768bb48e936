#pragma once

namespace engine {
class GameObject;
class MusicSource;
class Scene;
class SpriteRenderer;
namespace widgets {
class PanelGroup;
class Text;
}  // namespace widgets
}  // namespace engine

namespace delvora {
class GameManager;
}

namespace delvora::scenes {

// The screen-space pieces around the mine that the game manager drives.
struct Hud {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* topBar = nullptr;
    // The top bar's buttons and income: beside the purse on a wide screen, a second row below it
    // on a narrow one, where an open menu covers that row.
    engine::GameObject* topBarControls = nullptr;
    engine::GameObject* coin = nullptr;  // scaled by the manager when money comes in
    engine::widgets::Text* txtMoney = nullptr;
    engine::widgets::PanelGroup* insufficientFunds = nullptr;
    engine::GameObject* panelNav = nullptr;
    engine::GameObject* btnNavUp = nullptr;
    engine::GameObject* btnNavDown = nullptr;
    engine::GameObject* saveUnreadable = nullptr;  // shown when this run may not save
};

// The text tables. It survives scene loads, so once a start-up scene brings one this copy
// removes itself; until then the mine scene is where the game starts.
void MakeLocalization(engine::Scene& scene);
// Canvas with the top bar (coin and purse), the insufficient-funds notice and the navigation
// panel with its scroll-up and scroll-down buttons, and the hidden banner saying this run is not
// saved.
Hud MakeHud(engine::Scene& scene);
// The world-space marker shown where a touch lands.
engine::SpriteRenderer* MakeTouchCursor(engine::Scene& scene);
engine::MusicSource* MakeMusic(engine::Scene& scene);
GameManager* MakeGameManager(engine::Scene& scene, const Hud& hud, engine::SpriteRenderer* cursor,
                             engine::MusicSource* music);

}  // namespace delvora::scenes
