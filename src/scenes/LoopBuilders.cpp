#include "scenes/LoopBuilders.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/GameLogic.h"
#include "localization/LocalizedText.h"
#include "mine/Collector.h"
#include "mine/Elevator.h"
#include "mine/ElevatorFillStateRenderer.h"
#include "mine/Manager.h"
#include "mine/Warehouse.h"
#include "mine/Worker.h"
#include "scenes/ElevatorColumnLook.h"
#include "scenes/FloatingAmount.h"
#include "ui/UIButton.h"
#include "ui/UIProgressBar.h"

namespace delvora::scenes {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kCoalMineDataFile = "coal_mine.json";

// --- Layout, in world units (y up, the ground line is y = 0).
constexpr float kColumnX = -2.7f;
// The elevator's origin: its stop for shaft k (local y -3k - 1.25) then puts the cabin's floor
// on that shaft's tunnel floor (world y -3k - 2.53), and its top stop parks the cabin just
// under the building.
constexpr float kElevatorOriginY = -1.28f;
constexpr float kGroundInElevator = -kElevatorOriginY;  // the ground line in elevator space
constexpr Vec2 kColumnTile{1.125f, 3};
constexpr float kCabinHeightUnits = 72.0f / 64.0f;
constexpr float kCabinHookY = kCabinHeightUnits - 5.0f / 64.0f;  // the rope's attach point
constexpr float kRopeSpreadUnits = 0.12f;                        // each rope this far off centre
constexpr float kRopeWidthUnits = 0.05f;
constexpr float kWheelAxleAboveGround = 4 - 30.0f / 64.0f;  // on the headframe's axle
constexpr Vec3 kCabinAmountPosition{0, 0.72f, 0};           // in the cabin's window, over the heap
constexpr Vec3 kCabinBarOrigin{-0.5f, kCabinHeightUnits + 0.18f, 0};
// On the surface, relative to the foot of the column.
constexpr Vec3 kBuildingAmountPosition{0, 1.06f, 0};    // the dark lintel over the doorway
constexpr Vec3 kCoinStreamPosition{0.55f, 0.5f, 0};     // the doorway's right side
constexpr Vec3 kElevatorSignPosition{0.75f, 1.55f, 0};  // the building's right shoulder
// The elevator manager stands just right of its building, clear of the sign's markers. The two
// surface hire buttons are wider than the room between the buildings holds side by side, so the
// elevator's floats higher, up and left over its manager, the warehouse's lower and left of the
// warehouse's sign: each is seen to belong to its own building and neither covers a sign. The
// elevator's effect button sits above the warehouse's hire button.
constexpr Vec3 kElevatorManagerFeet{1.7f, 0, 0};
constexpr Vec3 kElevatorHireButton{0.35f, 2.75f, 0};
constexpr Vec3 kElevatorEffectButton{0, 2.5f, 0};
constexpr Vec2 kElevatorTapSize{2.0f, 4.1f};
constexpr Vec3 kElevatorTapCentre{0, 2.05f, 0};
constexpr Vec2 kCabinTapSize{1.125f, 1.3f};

constexpr Vec3 kWarehousePosition{2.5f, 0, 0};
constexpr Vec3 kWarehouseSignPosition{0, 1.1f, 0};
constexpr Vec3 kWarehouseManagerFeet{-1.5f, 0, 0};
constexpr Vec3 kWarehouseHireButton{-0.3f, 1.62f, 0};
constexpr Vec2 kWarehouseTapSize{2.5f, 2.0f};
constexpr Vec3 kWarehouseTapCentre{0, 1.0f, 0};
// The collectors' row: its local x -5 (where they fill) is in front of the elevator building;
// the template stands at the warehouse's door.
constexpr Vec3 kCollectorRowPosition{0.65f, 0, 0};
constexpr Vec3 kCollectorTemplatePosition{-0.65f, 0, 0};
constexpr Vec3 kCollectorBarOrigin{-0.5f, 1.38f, 0};
constexpr Vec3 kCollectorAmountPosition{0, 1.75f, 0};

// Drawing order, fitted between the mine's own layers: the column in front of the shaft
// tiles, ropes and cabin in front of it, the wheel and the buildings in front of the ropes.
constexpr int kHeadframeOrder = mine_order::kSurfaceDecoration + 2;
constexpr int kColumnOrder = mine_order::kElevatorColumn;
constexpr int kRopeOrder = mine_order::kElevatorColumn + 1;
constexpr int kCabinBackOrder = mine_order::kElevatorColumn + 2;
constexpr int kCabinFillOrder = mine_order::kElevatorColumn + 3;
constexpr int kCabinFrontOrder = mine_order::kElevatorColumn + 4;
constexpr int kWheelOrder = mine_order::kElevatorColumn + 5;
constexpr int kBuildingOrder = mine_order::kElevatorColumn + 6;
constexpr int kPopupOrder = mine_order::kEffects + 1;

// Text.
const Color kRopeColor = Color::Hex(0x9a9ca3);  // steel: reads on the dark column and the sky
const Color kOutline = Color::Hex(0x1b1208);
const Color kGold = Color::Hex(0xffcc33);
constexpr float kAmountFontUnits = 0.3f;
// Clear of the plate's rounded ends.
constexpr float kAmountPlateMarginUnits = 0.15f;
constexpr float kCabinFontUnits = 0.27f;
constexpr float kPopupFontUnits = 0.34f;

// --- Top bar, in reference pixels (1080 x 1920), inside the HUD's 160 px bar.
constexpr Vec2 kIdleGroupOffset{612, 16};
constexpr Vec2 kIdleGroupSize{210, 128};
constexpr float kIdleCaptionFontPx = 30;
constexpr float kIdleValueFontPx = 46;
constexpr Vec2 kBoostGroupOffset{836, 6};
constexpr Vec2 kBoostGroupSize{132, 148};
constexpr float kBoostButtonPx = 100;
constexpr float kBoostBadgePx = 62;
constexpr float kBoostFontPx = 28;
// On a narrow canvas the bar's second row holds, left to right: the income, as wide as the row
// leaves it, then the boost and the options (placed by the options' builder) at the right end.
constexpr float kCompactBelowPx = 1080;
constexpr Vec2 kCompactBoostOffset{114, 2};
constexpr float kCompactBoostWidthPx = 120;
constexpr float kCompactIdleLeftPx = 12;
constexpr float kCompactIdleRightPx = kCompactBoostOffset.x + kCompactBoostWidthPx + 12;
const Color kCaptionColor = Color::Hex(0xffe2a0);
const Color kBarOutline = Color::Hex(0x3b2a1a);

int TouchableLayer() {
    return engine::LayerMask::NameToLayer("Touchable");
}

Vec2 PivotBottomCentre(float footPixelsFromTop, float heightPixels) {
    return {0.5f, 1.0f - footPixelsFromTop / heightPixels};
}

// An amount on its dark plate.
engine::TextRenderer* MakeAmountLabel(engine::Scene& scene, engine::GameObject* parent,
                                      std::string name, Vec3 position, Vec2 plateSize) {
    engine::SpriteRenderer* plate =
        MakeWorldSprite(scene, parent, name + "Plate", position, "amount_plate", mine_order::kSign);
    plate->drawMode = engine::SpriteDrawMode::Sliced;
    plate->sliceBorder = {15, 15, 15, 15};
    plate->sliceScale = 0.6f;
    plate->size = plateSize;
    engine::TextRenderer* label =
        MakeWorldLabel(scene, parent, std::move(name), position, "0", kAmountFontUnits,
                       Color::White(), mine_order::kSignLabel);
    label->fitWidth = plateSize.x - kAmountPlateMarginUnits;
    return label;
}

// A tap target without a look of its own (its hover scale changes nothing visible).
UIButton* MakeTapArea(engine::Scene& scene, engine::GameObject* parent, Vec3 centre, Vec2 size) {
    engine::GameObject* area = scene.CreateObject("TapArea", parent);
    area->localPosition = centre;
    area->layer = TouchableLayer();
    area->AddComponent<engine::BoxCollider2D>()->size = size;
    return area->AddComponent<UIButton>();
}

// --- Elevator

// Every tap on the elevator sends the cabin, but only a cabin the player can see: the tutorial
// hides it until there is ore to carry.
void SendCabin(Elevator& elevator) {
    if (elevator.elevator->activeSelf()) {
        elevator.WorkerAction();
    }
}

engine::LineRenderer* MakeRope(engine::Scene& scene, engine::GameObject* elevatorObject,
                               float offsetX) {
    // The rope's own space is placed so that the cabin's position moved 0.25 down (what the
    // elevator writes into point 1) is the cabin's hook.
    engine::GameObject* rope = scene.CreateObject("Rope", elevatorObject);
    rope->localPosition = {offsetX, kCabinHookY + Elevator::kRopeEndBelowCabin, 0};
    auto* line = rope->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->width = kRopeWidthUnits;
    line->color = kRopeColor;
    line->sortingOrder = kRopeOrder;
    line->SetPositionCount(2);
    line->SetPosition(0, {0, kGroundInElevator + kWheelAxleAboveGround - rope->localPosition.y, 0});
    line->SetPosition(1, {0, -Elevator::kRopeEndBelowCabin, 0});
    return line;
}

void AddCabin(engine::Scene& scene, engine::GameObject& elevatorObject, Elevator& elevator) {
    engine::GameObject* cabin = scene.CreateObject("Cabin", &elevatorObject);
    elevator.elevator = cabin;
    auto layer = [&](const char* sprite, int order) {
        engine::SpriteRenderer* s = MakeWorldSprite(scene, cabin, sprite, {}, sprite, order);
        s->pivot = {0.5f, 0};
        return s;
    };
    layer("elevator_cabin_back", kCabinBackOrder);
    // Cumulative heaps: the first shows as soon as anything is loaded, the last when full.
    auto* fill = cabin->AddComponent<ElevatorFillStateRenderer>();
    const char* heaps[] = {"elevator_cabin_fill_1", "elevator_cabin_fill_2",
                           "elevator_cabin_fill_3", "elevator_cabin_fill_4"};
    const float thresholds[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        fill->fillStates.push_back({{layer(heaps[i], kCabinFillOrder)}, thresholds[i]});
    }
    layer("elevator_cabin_front", kCabinFrontOrder);
    MakeWorkerProgressBar(scene, cabin, kCabinBarOrigin);
    // No plate: the heap stays visible behind the outlined figure.
    engine::TextRenderer* amount =
        MakeWorldLabel(scene, cabin, "CabinAmount", kCabinAmountPosition, "0", kCabinFontUnits,
                       Color::White(), mine_order::kSignLabel);
    amount->outlineColor = kOutline;
    amount->outlineWidth = 0.035f;
    elevator.txtStoredElevatorCash = amount;
    // The cabin can be tapped wherever it is in the column.
    MakeTapArea(scene, cabin, {0, kCabinHeightUnits * 0.5f, 0}, kCabinTapSize)
        ->AddListener([&elevator] { elevator.WorkerAction(); });
}

engine::ParticleEffect* MakeCoinStream(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject* object = scene.CreateObject("CoinStream", parent);
    object->localPosition = kCoinStreamPosition;
    auto* coins = object->AddComponent<engine::ParticleEffect>();
    coins->sprite = "coin_particle";
    coins->burstCount = 3;
    coins->ratePerSecond = 9;
    coins->lifetimeSeconds = 0.7f;
    coins->velocityMin = {0.4f, 1.2f};
    coins->velocityMax = {1.4f, 2.6f};
    coins->gravity = {0, -6};
    coins->startSize = 0.26f;
    coins->endSize = 0.18f;
    coins->spawnRadius = 0.15f;
    coins->maxSpinDegreesPerSecond = 240;
    coins->fadeOut = true;
    coins->seed = 21;
    coins->sortingOrder = mine_order::kEffects;
    return coins;
}

void AddElevatorSurface(engine::Scene& scene, engine::GameObject& elevatorObject,
                        Elevator& elevator, const MineBindings& bindings) {
    engine::GameObject* surface = scene.CreateObject("Surface", &elevatorObject);
    surface->localPosition = {0, kGroundInElevator, 0};
    MakeWorldSprite(scene, surface, "Headframe", {}, "elevator_headframe", kHeadframeOrder)
        ->pivot = {0.5f, 0};
    elevator.wheel = MakeWorldSprite(scene, surface, "Wheel", {0, kWheelAxleAboveGround, 0},
                                     "elevator_wheel", kWheelOrder)
                         ->gameObject();
    MakeWorldSprite(scene, surface, "Building", {}, "elevator_building", kBuildingOrder)->pivot = {
        0.5f, 0};
    elevator.txtStoredCash =
        MakeAmountLabel(scene, surface, "BuildingAmount", kBuildingAmountPosition, {1.25f, 0.42f});
    elevator.psOut = MakeCoinStream(scene, surface);
    MakeTapArea(scene, surface, kElevatorTapCentre, kElevatorTapSize)->AddListener([&elevator] {
        SendCabin(elevator);
    });
    MakeLevelSign(scene, surface, kElevatorSignPosition, elevator, bindings);
    elevator.manager = MakeManager(scene, surface, kElevatorManagerFeet, "manager_elevator",
                                   "manager_elevator_vacant", &elevator.txtEffectTime, bindings);
    elevator.manager->btnHire->localPosition = kElevatorHireButton;
    elevator.manager->btnEffect->localPosition = kElevatorEffectButton;
}

Elevator* BuildElevator(engine::Scene& scene, const WorkplaceBalance& balance,
                        const MineObjects& mine, const MineBindings& bindings) {
    engine::GameObject* object = scene.CreateObject("Elevator");
    object->localPosition = {kColumnX, kElevatorOriginY, 0};
    auto* elevator = object->AddComponent<Elevator>();
    elevator->workplaceStats = balance.stats;
    elevator->moneyBoost = balance.moneyBoost;
    elevator->workerBoost = balance.workerBoost;

    // One column tile per shown shaft, from the ground line down.
    engine::SpriteRenderer* column = MakeWorldSprite(
        scene, object, "Column", {0, kGroundInElevator, 0}, "elevator_column", kColumnOrder);
    column->pivot = {0.5f, 1};
    column->drawMode = engine::SpriteDrawMode::Tiled;
    column->tileSize = kColumnTile;
    column->size = kColumnTile;
    auto* look = column->gameObject()->AddComponent<ElevatorColumnLook>();
    look->shafts = mine.shaftManager;
    look->column = column;
    // The whole column is a tap target, drawn under the shafts' own so that the tunnels keep
    // theirs where they meet it.
    UIButton* columnTap = MakeTapArea(scene, column->gameObject(), {}, kColumnTile);
    columnTap->AddListener([elevator] { SendCabin(*elevator); });
    look->tapArea = columnTap->GetComponent<engine::BoxCollider2D>();
    look->tapArea->offset = {0, -kColumnTile.y / 2};

    elevator->lrLeftRope = MakeRope(scene, object, -kRopeSpreadUnits);
    elevator->lrRightRope = MakeRope(scene, object, kRopeSpreadUnits);
    AddCabin(scene, *object, *elevator);
    AddElevatorSurface(scene, *object, *elevator, bindings);
    return elevator;
}

// --- Warehouse and collectors

// Like the cabin: while the tutorial keeps the collectors away, a tap must not set them going
// unseen, to walk off by themselves the moment they appear.
void SendCollectors(Warehouse& warehouse) {
    const std::vector<Worker*>& collectors = warehouse.GetWorkers();
    if (std::any_of(collectors.begin(), collectors.end(),
                    [](const Worker* c) { return c->gameObject()->activeSelf(); })) {
        warehouse.WorkerAction();
    }
}

void AddCollectorStates(engine::Animator& animator) {
    animator.AddState("Kangaroo_Idle", {"collector_idle_1", "collector_idle_2"}, 2);
    animator.AddState("Kangaroo_Walk_Empty",
                      {"collector_walk_empty_1", "collector_walk_empty_2", "collector_walk_empty_3",
                       "collector_walk_empty_4"},
                      8);
    animator.AddState("Kangaroo_Fill", {"collector_fill_1", "collector_fill_2", "collector_fill_3"},
                      6);
    animator.AddState("Kangaroo_Walk_Filled",
                      {"collector_walk_loaded_1", "collector_walk_loaded_2",
                       "collector_walk_loaded_3", "collector_walk_loaded_4"},
                      8);
    animator.AddState("Kangaroo_Walk_Empty_Back",
                      {"collector_walk_empty_back_1", "collector_walk_empty_back_2",
                       "collector_walk_empty_back_3", "collector_walk_empty_back_4"},
                      8);
    animator.AddState("Kangaroo_Filled_Idle", {"collector_deliver_1", "collector_deliver_2"}, 4);
}

void BuildCollector(engine::GameObject& root) {
    engine::Scene& scene = *root.scene();
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "collector_idle_1";
    sprite->pivot = PivotBottomCentre(73, 76);
    sprite->sortingOrder = mine_order::kWorker;
    AddCollectorStates(*root.AddComponent<engine::Animator>());
    auto* collector = root.AddComponent<Collector>();
    MakeWorkerProgressBar(scene, &root, kCollectorBarOrigin);

    // The delivered amount pops up above the collector.
    engine::GameObject* pivot = scene.CreateObject("MoneyPivot", &root);
    pivot->localPosition = kCollectorAmountPosition;
    engine::TextRenderer* amount =
        MakeWorldLabel(scene, pivot, "Amount", {}, "", kPopupFontUnits, kGold, kPopupOrder);
    amount->outlineColor = kOutline;
    amount->outlineWidth = 0.04f;
    auto* popup = pivot->AddComponent<FloatingAmount>();
    popup->labels.push_back(amount);
    collector->txtMoney = amount;
    collector->moneyPivot = pivot;
}

Warehouse* BuildWarehouse(engine::Scene& scene, const WorkplaceBalance& balance,
                          const MineBindings& bindings) {
    engine::GameObject* object = scene.CreateObject("Warehouse");
    object->localPosition = kWarehousePosition;
    auto* warehouse = object->AddComponent<Warehouse>();
    warehouse->workplaceStats = balance.stats;
    warehouse->moneyBoost = balance.moneyBoost;
    warehouse->workerBoost = balance.workerBoost;

    MakeWorldSprite(scene, object, "Building", {}, "warehouse", kBuildingOrder)->pivot = {0.5f, 0};
    MakeTapArea(scene, object, kWarehouseTapCentre, kWarehouseTapSize)->AddListener([warehouse] {
        SendCollectors(*warehouse);
    });
    MakeLevelSign(scene, object, kWarehouseSignPosition, *warehouse, bindings);
    warehouse->manager =
        MakeManager(scene, object, kWarehouseManagerFeet, "manager_warehouse",
                    "manager_warehouse_vacant", &warehouse->txtEffectTime, bindings);
    warehouse->manager->btnHire->localPosition = kWarehouseHireButton;

    engine::GameObject* row = scene.CreateObject("Collectors", object);
    row->localPosition = kCollectorRowPosition;
    engine::GameObject* collector = scene.CreateFromPrefab("Collector", BuildCollector, row);
    collector->localPosition = kCollectorTemplatePosition;
    warehouse->workerTemplate = collector;
    return warehouse;
}

// --- Top bar

engine::GameObject* MakeWidget(engine::Scene& scene, std::string name, engine::GameObject* parent,
                               engine::widgets::Anchor anchor, Vec2 offset, Vec2 size) {
    engine::GameObject* object = scene.CreateObject(std::move(name), parent);
    object->AddComponent<engine::widgets::RectTransform>()->Place(anchor, offset, size);
    return object;
}

engine::widgets::Text* AddBarText(engine::GameObject* object, float fontSize, Color color,
                                  bool bold) {
    auto* text = object->AddComponent<engine::widgets::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->bold = bold;
    text->shrinkToFit = true;
    text->wrap = false;
    text->outlineColor = kBarOutline;
    text->outlineWidth = 3;
    text->raycastTarget = false;
    return text;
}

void AddIdleIncome(engine::Scene& scene, engine::GameObject* bar, GameLogic& logic) {
    using engine::widgets::Anchor;
    engine::GameObject* holder =
        MakeWidget(scene, "IdleIncome", bar, Anchor::TopLeft, kIdleGroupOffset, kIdleGroupSize);
    holder->GetComponent<engine::widgets::RectTransform>()
        ->Compact(kCompactBelowPx)
        .StretchWidth(Anchor::Top, kCompactIdleLeftPx, kCompactIdleRightPx, kIdleGroupOffset.y,
                      kIdleGroupSize.y);
    // Both span the holder, which the second row of a narrow bar makes wider or narrower.
    engine::GameObject* caption = scene.CreateObject("Caption", holder);
    caption->AddComponent<engine::widgets::RectTransform>()->StretchWidth(Anchor::Top, 0, 0, 0, 48);
    AddBarText(caption, kIdleCaptionFontPx, kCaptionColor, false);
    caption->AddComponent<LocalizedText>()->key = "Idle_Income";
    engine::GameObject* value = scene.CreateObject("Value", holder);
    value->AddComponent<engine::widgets::RectTransform>()->StretchWidth(Anchor::Top, 0, 0, 50, 70);
    logic.txtIdleMoney = AddBarText(value, kIdleValueFontPx, Color::White(), true);
    logic.holderIdleIncome = holder;
}

void AddBoost(engine::Scene& scene, engine::GameObject* bar, GameLogic& logic,
              LoopObjects& objects) {
    using engine::widgets::Anchor;
    engine::GameObject* group =
        MakeWidget(scene, "Boost", bar, Anchor::TopLeft, kBoostGroupOffset, kBoostGroupSize);
    group->GetComponent<engine::widgets::RectTransform>()
        ->Compact(kCompactBelowPx)
        .Place(Anchor::TopRight, kCompactBoostOffset, {kCompactBoostWidthPx, kBoostGroupSize.y});
    engine::GameObject* button = MakeWidget(scene, "BoostButton", group, Anchor::Top, {0, 0},
                                            {kBoostButtonPx, kBoostButtonPx});
    button->AddComponent<engine::widgets::Image>()->sprite = "ui_boost_button";
    button->AddComponent<engine::widgets::Button>();

    // The running multiplier on a badge at the rocket's shoulder; the badge goes with it.
    engine::GameObject* badge = MakeWidget(scene, "Multiplier", group, Anchor::TopRight, {-4, -2},
                                           {kBoostBadgePx, kBoostBadgePx});
    // A tap on the badge, which covers the rocket's corner, is a tap on the button.
    badge->AddComponent<engine::widgets::Image>()->sprite = "ui_badge";
    badge->AddComponent<engine::widgets::Button>();
    engine::widgets::Text* multiplier = AddBarText(badge, kBoostFontPx, Color::White(), true);
    multiplier->SetText("x2");
    logic.txtBoostMultiplier.push_back(multiplier);
    badge->SetActive(false);

    engine::GameObject* time =
        MakeWidget(scene, "Time", group, Anchor::Top, {0, kBoostButtonPx}, {kBoostGroupSize.x, 44});
    time->GetComponent<engine::widgets::RectTransform>()
        ->Compact(kBoostGroupSize.x)
        .StretchWidth(Anchor::Top, 0, 0, kBoostButtonPx, 44);
    logic.txtBoostTime = AddBarText(time, kBoostFontPx, Color::White(), true);
    objects.btnBoost = button;
    objects.btnBoostBadge = badge;
}

GameLogic* BuildIncomeOverview(engine::Scene& scene, const Hud& hud, LoopObjects& objects) {
    auto* logic = scene.CreateObject("GameLogic")->AddComponent<GameLogic>();
    logic->txtMoney = hud.txtMoney;
    engine::GameObject* bar = hud.topBarControls;
    if (bar == nullptr && hud.canvas != nullptr) {
        bar = hud.canvas->Find("TopBar");
    }
    if (bar == nullptr) {
        return logic;  // a scene without the HUD's top bar shows the purse only
    }
    AddIdleIncome(scene, bar, *logic);
    AddBoost(scene, bar, *logic, objects);
    return logic;
}

}  // namespace

LoopObjects BuildLoop(engine::Scene& scene, const MineObjects& mine, const Hud& hud,
                      const MineBindings& bindings) {
    return BuildLoopWithBalance(scene, LoadMineBalance(MineDataPath(kCoalMineDataFile)), mine, hud,
                                bindings);
}

LoopObjects BuildLoopWithBalance(engine::Scene& scene, const MineBalance& balance,
                                 const MineObjects& mine, const Hud& hud,
                                 const MineBindings& bindings) {
    LoopObjects objects;
    objects.elevator = BuildElevator(scene, balance.elevator, mine, bindings);
    objects.warehouse = BuildWarehouse(scene, balance.warehouse, bindings);
    objects.logic = BuildIncomeOverview(scene, hud, objects);
    return objects;
}

}  // namespace delvora::scenes
