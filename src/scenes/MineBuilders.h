#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "scenes/MineBalance.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace delvora {
class GameLevel;
class Manager;
class ShaftManager;
class UIButton;
class UIProgressBar;
class Workplace;
}  // namespace delvora

namespace delvora::scenes {

// The mine's name, the key of its record in the save.
inline constexpr std::string_view kCoalMineName = "CoalMine";

// Drawing order of the mine, back to front. The surface buildings, the elevator column and the
// cabin fit between these (column behind the shaft furniture, buildings in front of the hills).
namespace mine_order {
inline constexpr int kSky = -100;
inline constexpr int kSun = -95;
inline constexpr int kClouds = -90;
inline constexpr int kHillsFar = -85;
inline constexpr int kHillsNear = -80;
inline constexpr int kSurfaceDecoration = -70;
inline constexpr int kEarth = -60;
inline constexpr int kShaftTile = -50;
inline constexpr int kElevatorColumn = -45;
inline constexpr int kRockFace = -30;
inline constexpr int kStoragePile = -21;
inline constexpr int kStorageBin = -20;
inline constexpr int kManager = -10;
inline constexpr int kWorker = 0;
inline constexpr int kWorkerBar = 5;
inline constexpr int kSign = 10;
inline constexpr int kSignLabel = 11;
inline constexpr int kMarker = 12;
inline constexpr int kGroundGrass = 20;
inline constexpr int kEffects = 30;
}  // namespace mine_order

// Where the later parts of the game attach to the mine's world controls. Every callback may be
// empty: its buttons then react to taps (hover look) but do nothing.
struct MineBindings {
    // A workplace's level sign (opens its upgrade menu).
    std::function<void(Workplace& workplace, UIButton& levelSign)> bindLevelSign;
    // A manager's two buttons (open the hire and the effect menu).
    std::function<void(Manager& manager, UIButton& hire, UIButton& effect)> bindManagerButtons;
};

// What the rest of the scene wires to the mine.
struct MineObjects {
    engine::Camera* camera = nullptr;  // the main camera, child of its rig
    ShaftManager* shaftManager = nullptr;
    GameLevel* level = nullptr;
    engine::GameObject* elevatorBottom = nullptr;
};

// Money for trying the game by hand: DELVORA_DEBUG_MONEY (a number such as "5000" or the storage
// form "1.5e6") is credited to the purse once, the frame after the save file was loaded.
//
// The coal mine: its balance read from assets/data/coal_mine.json, then BuildMineColumn. Throws
// std::runtime_error when the data file is missing or wrong.
MineObjects BuildMine(engine::Scene& scene, const MineBindings& bindings);
// The same with a balance given by the caller.
MineObjects BuildMine(engine::Scene& scene, const MineBalance& balance,
                      const MineBindings& bindings);

// The camera and its rig, the surface backdrop, the earth column, the column of shafts with its
// new-shaft button and the column's bottom, the level description (which gathers the barriers
// laid out by the shaft manager, before anything starts), and the debug purse when asked for.
// The barrier model, if any, must be created in the same scene build.
MineObjects BuildMineColumn(engine::Scene& scene, const MineBalance& balance, std::string mineName,
                            const MineBindings& bindings);

// --- Pieces the other workplaces reuse.

// A world label: the text's vertical middle on the position.
engine::TextRenderer* MakeWorldLabel(engine::Scene& scene, engine::GameObject* parent,
                                     std::string name, engine::Vec3 localPosition, std::string text,
                                     float fontSize, engine::Color color, int sortingOrder,
                                     bool bold = true);
// A sprite on its own object.
engine::SpriteRenderer* MakeWorldSprite(engine::Scene& scene, engine::GameObject* parent,
                                        std::string name, engine::Vec3 localPosition,
                                        std::string sprite, int sortingOrder);
// A tappable world button: sprite, touch collider of the sprite's size on the touchable layer.
UIButton* MakeWorldButton(engine::Scene& scene, engine::GameObject* parent, std::string name,
                          engine::Vec3 localPosition, std::string sprite, engine::Vec2 size,
                          int sortingOrder);
// A two-sprite bar whose origin (left end) is at the position.
UIProgressBar* MakeWorkerProgressBar(engine::Scene& scene, engine::GameObject* parent,
                                     engine::Vec3 localOrigin);
// How much wider a hire button is than its picture; MakeManager puts the extra on the right.
inline constexpr float kHireButtonExtraUnits = 0.65f;
// A manager figure standing with its feet at the position, its hire button above its head and
// its effect button beside it. assignedSprite / vacantSprite: e.g. "manager_shaft".
Manager* MakeManager(engine::Scene& scene, engine::GameObject* parent, engine::Vec3 localFeet,
                     const std::string& assignedSprite, const std::string& vacantSprite,
                     engine::TextRenderer** txtEffectTime, const MineBindings& bindings);
// A level sign with its "Level\nN" label and upgrade markers to its right.
UIButton* MakeLevelSign(engine::Scene& scene, engine::GameObject* parent,
                        engine::Vec3 localPosition, Workplace& workplace,
                        const MineBindings& bindings);

}  // namespace delvora::scenes
