/*
 * Builds the objects of a mine scene in code: camera, surface scenery, earth, and the column with
 * its shaft template, new-shaft button and pit. BuildMine loads the balance and passes it to
 * BuildMineColumn, which creates the scenery first and then the column, whose shaft comes from a
 * prefab builder. The small Make functions create one object each or a small group and return its
 * component, and the callers store these pointers in the fields of Shaft, Manager and
 * ShaftManager. Behaviour from outside comes in through MineBindings, whose handlers are called
 * while the signs and managers are being built, so they see a workplace that is only partly wired.
 */
#include "scenes/MineBuilders.h"

#include <utility>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/GameLevel.h"
#include "localization/LocalizedText.h"
#include "mine/Digger.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "scenes/DebugPurse.h"
#include "scenes/ExplosionBuilder.h"
#include "scenes/ShaftDepthLook.h"
#include "startup/Move.h"
#include "startup/Parallax.h"
#include "ui/UIButton.h"
#include "ui/UIProgressBar.h"

namespace delvora::scenes {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// --- Layout, in world units (y up; the ground line is y = 0, shaft k is centred at -3k - 1.5).
constexpr float kCameraZ = -10;
// Half of the view: the camera shows 12.8 units in height, a little over four shafts of 3 units.
constexpr float kCameraHalfHeightUnits = 6.4f;
// Wider than any window the game allows; an odd number of the hills' 12-unit tiles, so that
// their seams fall outside a portrait view.
constexpr float kBackdropWidthUnits = 60;
// Shafts follow each other every 3 units, so shaft 0 fills y 0 to -3 around -1.5. The same half
// height puts the new-shaft button at -3 - 1.5 = -4.5, the middle of the second slot.
constexpr float kShaftHalfHeightUnits = 1.5f;
// Shaft 0 has its centre at -1.5, which puts its floor at y = -2.53, 0.47 above the lower edge of
// the slot.
constexpr float kFloorBelowShaftCentre = -1.03f;  // the tunnel floor, where feet stand
// With 3 units a row, 53 rows end at y = -159. A lower camera limit needs more rows, or the view
// runs past the earth.
constexpr int kEarthRows = 53;                    // down past the camera's lowest view
constexpr float kColumnX = -2.7f;
constexpr const char* kCoalMineDataFile = "coal_mine.json";

// The surface's background layers: how much of the camera's height each follows (1 would stand
// still on screen). The sky and the hills reach this far below the ground line for the moment
// the camera overshoots the top.
constexpr float kSkySensivity = 0.9f;
// The values fall from the sky to the near hills, which gives the order of distance. At 0.85 a
// camera that goes down 10 units takes the layer 8.5 with it, so it shifts by 1.5 on screen.
constexpr float kSunSensivity = 0.85f;
constexpr float kCloudSensivity = 0.8f;
constexpr float kHillsFarSensivity = 0.7f;
constexpr float kBirdSensivity = 0.6f;
constexpr float kHillsNearSensivity = 0.5f;
constexpr float kSkyHeightUnits = 12.5f;
// Of the 12.5 units of sky, 2.5 lie under the ground line and 10 above it. AddSurface turns this
// into a pivot height of 2.5 / 12.5 = 0.2.
constexpr float kSkyBelowGroundUnits = 2.5f;
constexpr float kHillBaseUnits = 2.5f;

// Inside a shaft, relative to its centre.
constexpr Vec3 kRockFacePosition{3.1f, 0, 0};
// Around the centre below, this reaches from x = -2.3 to 3.6 and leaves 0.3 units free at the top
// and bottom of the shaft, so the areas of neighbouring shafts do not touch.
constexpr Vec2 kTapAreaSize{5.9f, 2.4f};  // the tunnel from the column to the rock face
constexpr Vec3 kTapAreaCentre{0.65f, 0, 0};
constexpr float kFirstDiggerX = 1.7f;
constexpr float kDiggerBarHeightUnits = 1.08f;
// The floor height is used as y here and for the manager's feet, so moving the floor constant
// moves both along with the row of diggers.
constexpr Vec3 kStoragePosition{-1.6f, kFloorBelowShaftCentre, 0};
constexpr Vec3 kStoredCashPosition{-1.45f, 0.02f, 0};
constexpr Vec3 kNumberPlatePosition{-1.95f, 0.75f, 0};
constexpr Vec3 kLevelSignPosition{-0.98f, 0.62f, 0};
constexpr Vec3 kManagerFeet{0.65f, kFloorBelowShaftCentre, 0};
constexpr float kMarkerSpacingUnits = 0.27f;

// Text.
const Color kInk = Color::Hex(0x3b2a1a);
const Color kOutline = Color::Hex(0x1b1208);
constexpr float kLevelFontUnits = 0.19f;
constexpr float kAmountFontUnits = 0.3f;
// Clear of the plate's rounded ends.
constexpr float kAmountPlateMarginUnits = 0.15f;
constexpr float kNumberFontUnits = 0.3f;
constexpr float kButtonFontUnits = 0.26f;

int TouchableLayer() {
    return engine::LayerMask::NameToLayer("Touchable");
}

// Picture rows count down from the top but the pivot counts up from the bottom, hence the
// subtraction. Feet at row 61 of 64 give 1 - 61/64, about 0.047, so the object's origin lies at
// the feet and not at the picture's edge.
Vec2 PivotBottomCentre(float footPixelsFromTop, float heightPixels) {
    return {0.5f, 1.0f - footPixelsFromTop / heightPixels};
}

// --- Diggers

void AddDiggerStates(engine::Animator& animator) {
    animator.AddState("Mole_Idle", {"digger_idle_1", "digger_idle_2"}, 2);
    animator.AddState("Mole_Dig", {"digger_dig_1", "digger_dig_2", "digger_dig_3", "digger_dig_4"},
                      8);
    animator.AddState("Mole_Walk_Filled",
                      {"digger_walk_loaded_1", "digger_walk_loaded_2", "digger_walk_loaded_3",
                       "digger_walk_loaded_4"},
                      8);
    animator.AddState("Mole_Walk_Empty",
                      {"digger_walk_empty_1", "digger_walk_empty_2", "digger_walk_empty_3",
                       "digger_walk_empty_4"},
                      8);
}

// Serves as the prefab builder for CreateFromPrefab and so gets nothing but the root; the scene is
// taken from there.
void BuildDigger(engine::GameObject& root) {
    engine::Scene& scene = *root.scene();
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "digger_idle_1";
    // With the origin at the feet, a digger at local y = 0 stands on the floor, because BuildShaft
    // places its row at floor height.
    sprite->pivot = PivotBottomCentre(61, 64);
    sprite->sortingOrder = mine_order::kWorker;
    AddDiggerStates(*root.AddComponent<engine::Animator>());
    root.AddComponent<Digger>();
    // The bar grows to the right from its origin and the middle of its fill lies 0.5 units along,
    // so -0.47 centres it over the digger to within 0.03.
    MakeWorkerProgressBar(scene, &root, {-0.47f, kDiggerBarHeightUnits, 0});
}

// --- Shafts

void AddStorage(engine::Scene& scene, engine::GameObject& shaftObject, Shaft& shaft) {
    engine::GameObject* storage = scene.CreateObject("Storage", &shaftObject);
    storage->localPosition = kStoragePosition;
    // Indicator 0, 1, 2: under 5, at least 5, at least 10 loads of all diggers.
    for (const char* pile : {"storage_pile_small", "storage_pile_medium", "storage_pile_large"}) {
        engine::SpriteRenderer* indicator =
            MakeWorldSprite(scene, storage, pile, {}, pile, mine_order::kStoragePile);
        // The pivot at the lower edge lets piles of different heights all stand on the floor.
        indicator->pivot = {0.5f, 0};
        indicator->SetEnabled(false);
        // The position in this vector is the indicator's number, so the list of pictures above
        // must stay ordered from small to large.
        shaft.storageIndicators.push_back(indicator);
    }
    // The bin is not one of the indicators and is not switched off, so it can be seen even when no
    // pile is shown.
    MakeWorldSprite(scene, storage, "Bin", {}, "storage_bin", mine_order::kStorageBin)->pivot = {
        0.5f, 0};

    // Plate and label hang on the shaft and not on the storage object, since their position is
    // given relative to the shaft's centre.
    engine::SpriteRenderer* plate = MakeWorldSprite(
        scene, &shaftObject, "AmountPlate", kStoredCashPosition, "amount_plate", mine_order::kSign);
    plate->drawMode = engine::SpriteDrawMode::Sliced;
    plate->sliceBorder = {15, 15, 15, 15};
    plate->sliceScale = 0.6f;
    plate->size = {1.35f, 0.42f};
    shaft.txtStoredCash =
        MakeWorldLabel(scene, &shaftObject, "StoredCash", kStoredCashPosition, "0",
                       kAmountFontUnits, Color::White(), mine_order::kSignLabel);
    // 1.35 units of plate less the 0.15 margin leave 1.2 for the digits. Taken from the plate's
    // size, so the two stay in step if the plate changes.
    shaft.txtStoredCash->fitWidth = plate->size.x - kAmountPlateMarginUnits;
}

void AddExplosion(engine::Scene& scene, engine::GameObject& shaftObject, Shaft& shaft) {
    engine::GameObject* explosion = scene.CreateObject("Explosion", &shaftObject);
    explosion->localPosition = {0.3f, -0.2f, 0};
    // Switched off before the bursts are added, so that they are built on an inactive object.
    // Anything that wants to show the explosion has to activate it through the pointer stored in
    // the shaft.
    explosion->SetActive(false);
    const ExplosionBurst bursts[] = {
        {"debris_rock_1", 10, {-4.5f, 1.0f}, {4.5f, 6.0f}, 1.3f, 0.3f, 0.22f, 540, 0.5f, false, 11},
        {"debris_rock_3", 8, {-4.0f, 0.5f}, {4.0f, 5.0f}, 1.2f, 0.26f, 0.2f, 480, 0.5f, false, 12},
        {"debris_plank", 6, {-3.5f, 1.5f}, {3.5f, 5.5f}, 1.4f, 0.4f, 0.35f, 720, 0.5f, false, 13},
        {"dust_puff", 12, {-1.6f, -0.4f}, {1.6f, 1.4f}, 1.1f, 0.6f, 1.5f, 60, 0.5f, true, 14},
        {"smoke_puff", 7, {-1.0f, 0.2f}, {1.0f, 1.2f}, 1.5f, 0.8f, 1.9f, 40, 0.5f, true, 15},
        {"spark", 14, {-5.0f, -1.0f}, {5.0f, 5.0f}, 0.45f, 0.3f, 0.05f, 0, 0.5f, true, 16},
    };
    AddExplosionBursts(scene, *explosion, bursts, mine_order::kEffects);
    shaft.explosionEffect = explosion;
}

// Assembles one complete shaft under the given root. The Shaft component comes first because the
// later steps write the objects they create into its fields or capture a pointer to it.
void BuildShaft(engine::GameObject& root, const WorkplaceBalance& balance,
                const MineBindings& bindings) {
    engine::Scene& scene = *root.scene();
    auto* shaft = root.AddComponent<Shaft>();
    shaft->workplaceStats = balance.stats;
    shaft->moneyBoost = balance.moneyBoost;
    shaft->workerBoost = balance.workerBoost;

    auto* look = root.AddComponent<ShaftDepthLook>();
    look->tile = MakeWorldSprite(scene, &root, "Tile", {}, "shaft_bg_0", mine_order::kShaftTile);
    look->rockFace = MakeWorldSprite(scene, &root, "RockFace", kRockFacePosition, "rock_face_0",
                                     mine_order::kRockFace);

    // The tunnel itself is the button that sends the diggers to work.
    engine::GameObject* tapArea = scene.CreateObject("TapArea", &root);
    tapArea->localPosition = kTapAreaCentre;
    tapArea->layer = TouchableLayer();
    tapArea->AddComponent<engine::BoxCollider2D>()->size = kTapAreaSize;
    // The pointer is captured by value: the local variable is gone by the time of the first tap,
    // and a capture by reference would dangle.
    tapArea->AddComponent<UIButton>()->AddListener([shaft] { shaft->WorkerAction(); });

    engine::GameObject* row = scene.CreateObject("Workers", &root);
    // The row carries the floor height, so diggers in it only need an x position.
    row->localPosition = {0, kFloorBelowShaftCentre, 0};
    engine::GameObject* digger = scene.CreateFromPrefab("Digger", BuildDigger, row);
    digger->localPosition = {kFirstDiggerX, 0, 0};
    // Just one digger is built here, whatever the worker table says; the shaft receives it as the
    // template for more.
    shaft->workerTemplate = digger;

    AddStorage(scene, root, *shaft);

    MakeWorldSprite(scene, &root, "NumberPlate", kNumberPlatePosition, "shaft_number_plate",
                    mine_order::kSign);
    shaft->txtShaftNum = MakeWorldLabel(scene, &root, "ShaftNumber", kNumberPlatePosition, "1",
                                        kNumberFontUnits, kInk, mine_order::kSignLabel);

    // The sign's binding runs inside this call, when the shaft has no manager or effect label yet.
    // A handler that needs them must look them up later, on the tap.
    MakeLevelSign(scene, &root, kLevelSignPosition, *shaft, bindings);
    // The address lets MakeManager fill in the label before it calls its binding. The manager
    // field itself is only set once the call returns, so a handler must use the manager it is
    // given and not read it from the shaft while binding.
    shaft->manager = MakeManager(scene, &root, kManagerFeet, "manager_shaft",
                                 "manager_shaft_vacant", &shaft->txtEffectTime, bindings);
    AddExplosion(scene, root, *shaft);
}

// --- The column: shaft manager, template, button, bottom

void AddNewShaftButton(engine::Scene& scene, engine::GameObject& column, ShaftManager& manager) {
    // Centred in the slot below the deepest shown shaft; moves down with every shaft.
    UIButton* button =
        MakeWorldButton(scene, &column, "NewShaftButton", {0.2f, -3 - kShaftHalfHeightUnits, 0},
                        "new_shaft_button", {3.5f, 1.125f}, mine_order::kSign);
    // Capturing the reference binds to the manager object itself and not to the parameter, so the
    // listener keeps working after this function returns, for as long as the manager exists.
    button->AddListener([&manager] { manager.NewShaft(); });
    // Caption and price share the plate's right part, beside the medallion.
    constexpr float kTextX = 0.35f;
    engine::TextRenderer* caption =
        MakeWorldLabel(scene, button->gameObject(), "Caption", {kTextX, 0.2f, 0}, "New shaft",
                       kButtonFontUnits, Color::White(), mine_order::kSignLabel);
    caption->outlineColor = kOutline;
    caption->outlineWidth = 0.03f;
    caption->gameObject()->AddComponent<LocalizedText>()->key = "New_Shaft";
    // There is no price to show while building, so the label starts empty and is handed to the
    // manager below.
    engine::TextRenderer* price =
        MakeWorldLabel(scene, button->gameObject(), "Price", {kTextX, -0.2f, 0}, "",
                       kButtonFontUnits, Color::White(), mine_order::kSignLabel);
    price->outlineColor = kOutline;
    price->outlineWidth = 0.03f;
    // The button and the manager share this one renderer, so a change of text or colour made
    // through either shows in both.
    button->txtLabel = caption;
    manager.newShaftButton = button->gameObject();
    manager.txtShaftNew = caption;
    manager.txtShaftNewCost = price;
}

void AddCameraRig(engine::Scene& scene, MineObjects& objects) {
    engine::GameObject* rig = scene.CreateObject("CameraRig");
    engine::GameObject* cameraObject = scene.CreateObject("Main Camera", rig);
    // The world's sprites are placed at z = 0, so the camera stands 10 units in front of them. The
    // offset is on the child, which leaves the rig free to be moved without losing it.
    cameraObject->localPosition = {0, 0, kCameraZ};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraHalfHeightUnits;
    camera->backgroundColor = Color::Hex(0x2e1d14);
    objects.camera = camera;
}

// Adds an explicit size, pivot and draw mode to a plain world sprite, for strips wider than their
// picture. Simple stretches one picture over the whole size, which suits an even colour or
// gradient; Tiled repeats it and suits pictures with detail.
engine::SpriteRenderer* MakeWideSprite(engine::Scene& scene, engine::GameObject* parent,
                                       std::string name, Vec3 position, std::string sprite,
                                       Vec2 size, Vec2 pivot, int order,
                                       engine::SpriteDrawMode mode) {
    engine::SpriteRenderer* s =
        MakeWorldSprite(scene, parent, std::move(name), position, std::move(sprite), order);
    s->size = size;
    s->pivot = pivot;
    s->drawMode = mode;
    return s;
}

// A background layer that lags behind the camera: the farther, the nearer sensivity is to 1.
engine::GameObject* MakeParallaxLayer(engine::Scene& scene, engine::GameObject* parent,
                                      std::string name, Vec3 position, float sensivity) {
    engine::GameObject* layer = scene.CreateObject(std::move(name), parent);
    layer->localPosition = position;
    layer->AddComponent<Parallax>()->sensivity = sensivity;
    return layer;
}

// Rolling hills on the ground line, with their own colour below it for what the layer
// uncovers when the camera overshoots the top and the hills lag behind it.
void AddHills(engine::Scene& scene, engine::GameObject* surface, const char* name,
              const char* sprite, float heightUnits, float sensivity, int order) {
    // Hills and base share this one layer. With a parallax each they could drift apart and open a
    // gap at the ground line.
    engine::GameObject* layer = MakeParallaxLayer(scene, surface, name, {}, sensivity);
    // The pivot at the top edge makes the base hang down from y = 0, while the hills below have
    // theirs at the bottom edge and stand on the same line.
    MakeWideSprite(scene, layer, std::string(name) + "Base", {}, std::string(sprite) + "_base",
                   {kBackdropWidthUnits, kHillBaseUnits}, {0.5f, 1}, order,
                   engine::SpriteDrawMode::Simple);
    // 60 units hold five 12-unit tiles, the middle one from x = -6 to 6. An even number would put
    // a seam at x = 0, in the middle of the view.
    MakeWideSprite(scene, layer, name, {}, sprite, {kBackdropWidthUnits, heightUnits}, {0.5f, 0},
                   order, engine::SpriteDrawMode::Tiled);
}

void AddSurface(engine::Scene& scene) {
    using engine::SpriteDrawMode;
    // The object stays at the origin, so the positions below are world positions with the ground
    // line at y = 0. Whatever gets no parallax, such as the decorations and the grass, stays fixed
    // to the ground.
    engine::GameObject* surface = scene.CreateObject("Surface");
    // The sky's gradient is uniform in x, so it stretches to any width. It reaches below the
    // ground line, which it rises from while the camera overshoots the top.
    engine::SpriteRenderer* sky = MakeWideSprite(
        scene, surface, "Sky", {}, "sky", {kBackdropWidthUnits, kSkyHeightUnits},
        {0.5f, kSkyBelowGroundUnits / kSkyHeightUnits}, mine_order::kSky, SpriteDrawMode::Simple);
    sky->gameObject()->AddComponent<Parallax>()->sensivity = kSkySensivity;
    MakeWorldSprite(scene, surface, "Sun", {2.3f, 4.3f, 0}, "sun", mine_order::kSun)
        ->gameObject()
        ->AddComponent<Parallax>()
        ->sensivity = kSunSensivity;
    struct Placed {
        const char* sprite;
        Vec3 position;
        float scale;
    };
    // Clouds and birds drift to the left and come back in from the right.
    engine::GameObject* clouds = MakeParallaxLayer(scene, surface, "Clouds", {}, kCloudSensivity);
    for (const Placed& cloud :
         {Placed{"cloud_1", {-1.6f, 4.6f, 0}, 1.0f}, Placed{"cloud_2", {3.4f, 3.5f, 0}, 0.8f},
          Placed{"cloud_3", {0.6f, 2.9f, 0}, 0.9f}, Placed{"cloud_2", {-5.5f, 3.2f, 0}, 1.1f},
          Placed{"cloud_1", {6.2f, 4.9f, 0}, 0.8f}}) {
        engine::SpriteRenderer* s = MakeWorldSprite(scene, clouds, "Cloud", cloud.position,
                                                    cloud.sprite, mine_order::kClouds);
        s->transform()->localScale = {cloud.scale, cloud.scale, 1};
        s->gameObject()->AddComponent<Move>();
    }
    struct Bird {
        Vec3 position;
        float scale;
        float flapSpeed;  // so that they do not beat their wings in step
    };
    engine::GameObject* birds = MakeParallaxLayer(scene, surface, "Birds", {}, kBirdSensivity);
    for (const Bird& bird :
         {Bird{{-0.4f, 3.9f, 0}, 0.8f, 1.0f}, Bird{{0.2f, 4.25f, 0}, 0.65f, 1.3f},
          Bird{{5.6f, 3.4f, 0}, 0.75f, 0.8f}}) {
        // One step above the clouds in the sorting order, so that a bird crossing a cloud stays
        // visible.
        engine::SpriteRenderer* s =
            MakeWorldSprite(scene, birds, "Bird", bird.position, "bird_1", mine_order::kClouds + 1);
        s->transform()->localScale = {bird.scale, bird.scale, 1};
        s->gameObject()->AddComponent<Move>();
        auto* flap = s->gameObject()->AddComponent<engine::Animator>();
        flap->AddState("Fly", {"bird_1", "bird_2"}, 6);
        flap->speed = bird.flapSpeed;
        flap->Play("Fly");
    }
    AddHills(scene, surface, "HillsFar", "hills_far", 2, kHillsFarSensivity, mine_order::kHillsFar);
    AddHills(scene, surface, "HillsNear", "hills_near", 1.5f, kHillsNearSensivity,
             mine_order::kHillsNear);
    // Decorations keep clear of the elevator (x about -2.7), the warehouse (about +2.5) and the
    // collectors' path between them; the far ones show on wide windows.
    for (const Placed& thing :
         {Placed{"tree_round", {-4.6f, 0, 0}, 1.0f}, Placed{"tree_pine", {-5.6f, 0, 0}, 0.9f},
          Placed{"tree_pine", {4.4f, 0, 0}, 1.0f}, Placed{"tree_round", {5.5f, 0, 0}, 0.9f},
          Placed{"bush", {-1.25f, 0, 0}, 0.8f}, Placed{"flowers", {0.9f, 0, 0}, 1.0f},
          Placed{"signpost", {0.15f, 0, 0}, 0.8f}, Placed{"fence", {-7.2f, 0, 0}, 1.0f},
          Placed{"fence", {7.0f, 0, 0}, 1.0f}, Placed{"rock_small", {3.9f, 0, 0}, 1.0f},
          Placed{"mine_cart", {-4.0f, 0, 0}, 0.9f}}) {
        engine::SpriteRenderer* s = MakeWorldSprite(scene, surface, thing.sprite, thing.position,
                                                    thing.sprite, mine_order::kSurfaceDecoration);
        // Pictures stand on their lower edge, so y = 0 in the table puts each thing on the ground
        // line at any scale.
        s->pivot = {0.5f, 0};
        s->transform()->localScale = {thing.scale, thing.scale, 1};
    }
    // The pivot is 0.7 of the way up: of the strip's 0.625 units about 0.19 rise above the ground
    // line and 0.44 reach below it, over the edge of the earth.
    MakeWideSprite(scene, surface, "Grass", {}, "ground_grass", {kBackdropWidthUnits, 0.625f},
                   {0.5f, 28.0f / 40.0f}, mine_order::kGroundGrass, SpriteDrawMode::Tiled);
}

void AddEarth(engine::Scene& scene) {
    engine::GameObject* earth = scene.CreateObject("Earth");
    for (int depth = 0; depth < kEarthRows; ++depth) {
        // The same formula as for the shafts, so row and shaft of equal number cover the same
        // slot: row 0 is centred at -1.5, row 1 at -4.5, and the last, row 52, at -157.5.
        const Vec3 centre{0, -3.0f * static_cast<float>(depth) - kShaftHalfHeightUnits, 0};
        engine::SpriteRenderer* row =
            MakeWideSprite(scene, earth, "EarthRow", centre, ShaftDepthLook::EarthSprite(depth),
                           {kBackdropWidthUnits, 3}, {0.5f, 0.5f}, mine_order::kEarth,
                           engine::SpriteDrawMode::Tiled);
        // Picture and tint both come from ShaftDepthLook by row number, which keeps the choice for
        // each depth in one place.
        row->color = ShaftDepthLook::EarthTint(depth);
    }
}

void AddDebugPurse(engine::Scene& scene) {
    LargeNumber amount;
    // The amount may only be used when this returns true. Otherwise no object is created, and the
    // scene is the same as without the debug purse.
    if (!DebugPurse::ReadRequestedAmount(amount)) {
        return;
    }
    scene.CreateObject("DebugPurse")->AddComponent<DebugPurse>()->amount = amount;
}

}  // namespace

// --- Shared pieces

engine::TextRenderer* MakeWorldLabel(engine::Scene& scene, engine::GameObject* parent,
                                     std::string name, Vec3 localPosition, std::string text,
                                     float fontSize, Color color, int sortingOrder, bool bold) {
    engine::GameObject* object = scene.CreateObject(std::move(name), parent);
    object->localPosition = localPosition;
    auto* label = object->AddComponent<engine::TextRenderer>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->sortingOrder = sortingOrder;
    // Returned so that callers can add what only some labels need, such as an outline, a width to
    // fit or an alignment.
    return label;
}

// Sets only the picture, place and order. Size, pivot and draw mode keep the renderer's defaults
// until a caller changes them.
engine::SpriteRenderer* MakeWorldSprite(engine::Scene& scene, engine::GameObject* parent,
                                        std::string name, Vec3 localPosition, std::string sprite,
                                        int sortingOrder) {
    engine::GameObject* object = scene.CreateObject(std::move(name), parent);
    object->localPosition = localPosition;
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = sortingOrder;
    return renderer;
}

// The size is that of the touch area alone; the picture is not resized to match, so a caller that
// wants a wider plate must also set the renderer's size. The button comes back without a listener.
UIButton* MakeWorldButton(engine::Scene& scene, engine::GameObject* parent, std::string name,
                          Vec3 localPosition, std::string sprite, Vec2 size, int sortingOrder) {
    engine::SpriteRenderer* renderer = MakeWorldSprite(
        scene, parent, std::move(name), localPosition, std::move(sprite), sortingOrder);
    engine::GameObject* object = renderer->gameObject();
    object->layer = TouchableLayer();
    object->AddComponent<engine::BoxCollider2D>()->size = size;
    return object->AddComponent<UIButton>();
}

UIProgressBar* MakeWorkerProgressBar(engine::Scene& scene, engine::GameObject* parent,
                                     Vec3 localOrigin) {
    engine::GameObject* barObject = scene.CreateObject("ProgressBar", parent);
    barObject->localPosition = localOrigin;
    auto* bar = barObject->AddComponent<UIProgressBar>();
    engine::SpriteRenderer* empty =
        MakeWorldSprite(scene, barObject, "Empty", {}, "progress_bar_bg", mine_order::kWorkerBar);
    // Pivot at the left end, so the given origin is where the bar begins and not its middle.
    empty->pivot = {0, 0.5f};
    // Authored full; its left end sits 2 px inside the background's.
    constexpr float kFillInsetUnits = 2.0f / 64.0f;
    constexpr float kFillHalfLengthUnits = 30.0f / 64.0f;
    bar->sprProgressEmpty = empty;
    // The fill is placed by its middle: 2 + 30 = 32 of 64 pixels, or 0.5 units from the origin.
    // When full it runs from pixel 2 to pixel 62. A fill picture of another length needs a new
    // half length, or its left end moves.
    bar->sprProgressFull =
        MakeWorldSprite(scene, barObject, "Full", {kFillInsetUnits + kFillHalfLengthUnits, 0, 0},
                        "progress_bar_fill", mine_order::kWorkerBar + 1);
    return bar;
}

// Builds the figures and both buttons around the manager's feet and returns the component that
// holds them. A caller that wants the effect's time label passes the address of a pointer, which
// is set before the binding runs.
Manager* MakeManager(engine::Scene& scene, engine::GameObject* parent, Vec3 localFeet,
                     const std::string& assignedSprite, const std::string& vacantSprite,
                     engine::TextRenderer** txtEffectTime, const MineBindings& bindings) {
    engine::GameObject* object = scene.CreateObject("Manager", parent);
    object->localPosition = localFeet;
    auto* manager = object->AddComponent<Manager>();
    auto figure = [&](const char* name, const std::string& sprite) {
        engine::SpriteRenderer* s =
            MakeWorldSprite(scene, object, name, {}, sprite, mine_order::kManager);
        // Feet at row 78 of 80, so all three figures share the same standing point and a change
        // from one to another does not make the manager jump.
        s->pivot = PivotBottomCentre(78, 80);
        return s;
    };
    manager->sprAssignedManager = figure("Assigned", assignedSprite);
    manager->sprUnassignedManager = figure("Vacant", vacantSprite);
    // Uses the assigned picture as well, but on a renderer of its own, so it can be shown or
    // coloured without touching the assigned figure.
    manager->sprCooldownManager = figure("Cooldown", assignedSprite);

    constexpr float kButtonsY = 1.62f;
    // Wider than the picture, sliced so the icon keeps its size: "Einstellen" and "Contratar"
    // fit beside it at the label's full size.
    constexpr float kHireWidthUnits = 1.75f + kHireButtonExtraUnits;
    constexpr float kHireIconPx = 40;  // the icon's end in the 1x picture
    constexpr float kHireRightPx = 8;
    // Its left end where the picture's own would be, clear of the level sign's markers.
    constexpr float kHireShiftUnits = (kHireWidthUnits - 1.75f) / 2;
    // Moving the centre by half of the extra width keeps the left end at -0.875 whatever that
    // width is, and the button grows to the right only.
    UIButton* hire = MakeWorldButton(scene, object, "HireButton", {kHireShiftUnits, kButtonsY, 0},
                                     "hire_button", {kHireWidthUnits, 0.75f}, mine_order::kSign);
    engine::SpriteRenderer* hirePlate = hire->gameObject()->GetComponent<engine::SpriteRenderer>();
    // MakeWorldButton has sized only the touch area, so the plate needs the same width set here.
    hirePlate->size = {kHireWidthUnits, 0.75f};
    hirePlate->drawMode = engine::SpriteDrawMode::Sliced;
    // 44 pixels on the left and 16 on the right keep their shape, so only the plain part between
    // the icon and the right end is stretched.
    hirePlate->sliceBorder = {kHireIconPx + 4, 16, kHireRightPx + 8, 16};
    // The free part runs from 40 pixels after the left end to 8 before the right end, so its
    // middle lies (40 - 8) / 2 = 16 pixels right of the button's centre. This holds for any width,
    // as both distances are fixed.
    const float hireLabelX =
        (kHireIconPx - kHireRightPx) / 2 / engine::SpriteRenderer::kPixelsPerUnit;
    engine::TextRenderer* hireLabel =
        MakeWorldLabel(scene, hire->gameObject(), "Label", {hireLabelX, 0, 0}, "Hire",
                       kButtonFontUnits, Color::White(), mine_order::kSignLabel);
    hireLabel->outlineColor = kOutline;
    hireLabel->outlineWidth = 0.03f;
    hireLabel->gameObject()->AddComponent<LocalizedText>()->key = "Hire";
    hire->txtLabel = hireLabel;
    manager->btnHire = hire->gameObject();

    // Lies at the same height as the hire button and overlaps it, so the two are not meant to be
    // seen together.
    UIButton* effect = MakeWorldButton(scene, object, "EffectButton", {0, kButtonsY, 0},
                                       "effect_button", {0.875f, 0.875f}, mine_order::kSign);
    manager->btnEffect = effect->gameObject();
    // Null means that the caller has no place for the time, and no label is made.
    if (txtEffectTime != nullptr) {
        // Beside the button, towards the rock face: below it the digger's progress bar runs at
        // the same height, and above it the first shaft meets the grass.
        *txtEffectTime = MakeWorldLabel(scene, effect->gameObject(), "EffectTime", {0.5f, 0, 0}, "",
                                        0.2f, Color::White(), mine_order::kSignLabel);
        (*txtEffectTime)->alignment = engine::TextAlign::Left;
        (*txtEffectTime)->outlineColor = kOutline;
        (*txtEffectTime)->outlineWidth = 0.025f;
    }
    // Runs last, when the manager's figures, buttons and time label are in place. With an empty
    // binding the buttons are still built but have no listener.
    if (bindings.bindManagerButtons) {
        bindings.bindManagerButtons(*manager, *hire, *effect);
    }
    return manager;
}

// Besides building the sign, this fills in the workplace's level label and appends its three
// upgrade markers, so it should run once for each workplace; a second call would leave six markers
// in the list.
UIButton* MakeLevelSign(engine::Scene& scene, engine::GameObject* parent, Vec3 localPosition,
                        Workplace& workplace, const MineBindings& bindings) {
    UIButton* sign = MakeWorldButton(scene, parent, "LevelSign", localPosition, "level_sign",
                                     {1.125f, 0.75f}, mine_order::kSign);
    workplace.txtLevel = MakeWorldLabel(scene, sign->gameObject(), "Level", {0, 0.02f, 0},
                                        "Level\n1", kLevelFontUnits, kInk, mine_order::kSignLabel);
    sign->txtLabel = workplace.txtLevel;
    // Markers stack upwards along the sign's right edge, one per level the purse can buy.
    for (int i = 0; i < 3; ++i) {
        // The markers are children of the sign's parent, so the sign's own position has to be
        // added. They stand at heights -0.25, 0.02 and 0.29 from its centre, and x = 0.62 is just
        // outside the touch area, which ends at 0.5625.
        const Vec3 at =
            localPosition + Vec3{0.62f, -0.25f + kMarkerSpacingUnits * static_cast<float>(i), 0};
        engine::SpriteRenderer* marker = MakeWorldSprite(
            scene, parent, "UpgradeMarker", at, "upgrade_arrow_small", mine_order::kMarker);
        marker->SetEnabled(false);
        // Appended from the bottom up, so the first entry is the lowest marker.
        workplace.sprPotentialUpdates.push_back(marker);
    }
    if (bindings.bindLevelSign) {
        bindings.bindLevelSign(workplace, *sign);
    }
    return sign;
}

// --- The mine

MineObjects BuildMine(engine::Scene& scene, const MineBindings& bindings) {
    // The balance is loaded before anything is built, so a missing or faulty file throws while the
    // scene is still untouched.
    return BuildMine(scene, LoadMineBalance(MineDataPath(kCoalMineDataFile)), bindings);
}

MineObjects BuildMine(engine::Scene& scene, const MineBalance& balance,
                      const MineBindings& bindings) {
    return BuildMineColumn(scene, balance, std::string(kCoalMineName), bindings);
}

MineObjects BuildMineColumn(engine::Scene& scene, const MineBalance& balance, std::string mineName,
                            const MineBindings& bindings) {
    MineObjects objects;
    AddCameraRig(scene, objects);
    AddSurface(scene);
    AddEarth(scene);

    engine::GameObject* column = scene.CreateObject("Shafts");
    auto* shaftManager = column->AddComponent<ShaftManager>();
    objects.shaftManager = shaftManager;
    // After the shaft manager on the same object: it wakes up once the barriers are laid out.
    objects.level = column->AddComponent<GameLevel>();
    objects.level->mineName = std::move(mineName);
    // The prefab builder captures this copy and a copy of the bindings. The parameter is only a
    // reference, and in the overload that loads the file it refers to a temporary that is gone
    // once the mine is built.
    const WorkplaceBalance shaftBalance = balance.shaft;
    engine::GameObject* shaftTemplate = scene.CreateFromPrefab(
        "Shaft",
        [shaftBalance, bindings](engine::GameObject& root) {
            BuildShaft(root, shaftBalance, bindings);
        },
        column);
    // The template takes the first slot, centred at y = -1.5 with its top edge on the ground line.
    shaftTemplate->localPosition = {0, -kShaftHalfHeightUnits, 0};
    shaftManager->shaftTemplate = shaftTemplate;
    AddNewShaftButton(scene, *column, *shaftManager);

    // The column's pit, at the foot of the deepest shown shaft.
    engine::SpriteRenderer* bottom =
        MakeWorldSprite(scene, column, "ElevatorBottom", {kColumnX, -3, 0},
                        "elevator_column_bottom", mine_order::kElevatorColumn);
    // Pivot at the top edge, so the pit hangs down from y = -3, the lower edge of the first shaft.
    bottom->pivot = {0.5f, 1};
    shaftManager->elevatorBottom = bottom->gameObject();
    // The manager and the caller get the same object, so a move made by one is seen by the other.
    objects.elevatorBottom = bottom->gameObject();
    AddDebugPurse(scene);
    return objects;
}

}  // namespace delvora::scenes
