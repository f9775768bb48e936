/*
 * Builds a showcase from two halves that share no objects: a mine in world units and a canvas
 * interface over it. Small helpers create an object, add its components and hand back the one the
 * caller goes on to configure. Once built, the scene runs by itself: Spin and Repeat drive the
 * wheel and the sparks, animators move the workers, DemoAdButton polls the ad network each frame,
 * and widget listeners rewrite the labels beside them. The money, income and level shown are fixed
 * texts, not game state.
 */
#include "scenes/EngineDemoScene.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/ArabicShaper.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ads/RewardedVideoAd.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/VerticalLayout.h"

namespace delvora::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::widgets;

// World units. The other heights derive from the ground line, so moving it moves the mine as a
// whole: the shaft centre lies at -0.5, the tunnel floor at -1.53 and the wheel at 4.53.
constexpr float kGroundY = 1.0f;
constexpr float kShaftCentreY = kGroundY - 1.5f;
constexpr float kTunnelFloorY = kGroundY - 2.53f;
constexpr float kColumnX = -2.4f;
constexpr float kWheelY = kGroundY + 3.53f;
// From here on sizes are in the canvas's reference units, not in the world units above.
constexpr float kPanelWidthRef = 900;
constexpr float kRowHeightRef = 84;
const Color kDarkBrown = Color::Hex(0x3b2a1a);

// Turns its object at a steady rate (the winding wheel).
class Spin : public engine::Component {
public:
    // A full turn takes four seconds. Update scales by the frame time, so the speed does not
    // depend on the frame rate.
    float degreesPerSecond = -90;
    void Update() override { gameObject()->Rotate(degreesPerSecond * engine::Time::deltaTime()); }
};

// Replays a particle burst every few seconds (pickaxe sparks).
class Repeat : public engine::Component {
public:
    float intervalSeconds = 1.5f;
    void Update() override {
        waited_ += engine::Time::deltaTime();
        if (waited_ >= intervalSeconds) {
            // Restarts from zero instead of subtracting the interval, so a long frame causes one
            // replay and not several in a row.
            waited_ = 0;
            // Looked up on the same object, so Repeat has to be added next to the particle effect;
            // without one it does nothing.
            if (auto* effect = GetComponent<engine::ParticleEffect>()) {
                effect->Play();
            }
        }
    }

private:
    float waited_ = 0;
};

// The returned renderer is the caller's handle for size, draw mode and, through gameObject(),
// further components. The pivot is a fraction of the sprite: {0.5, 0} stands it on its position,
// {0.5, 1} hangs it from there, and the default centres it. With a parent the position is relative
// to that parent.
engine::SpriteRenderer* AddSprite(engine::Scene& scene, const char* name, const char* sprite,
                                  Vec3 position, int order, Vec2 pivot = {0.5f, 0.5f},
                                  GameObject* parent = nullptr) {
    GameObject* object = scene.CreateObject(name, parent);
    object->localPosition = position;
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = order;
    renderer->pivot = pivot;
    return renderer;
}

// Keeps one simulated ad loading or loaded, shows it on a tap and reports what the network said.
class DemoAdButton : public engine::Component {
public:
    // Set by the scene.
    ui::Button* button = nullptr;
    ui::Text* status = nullptr;

    // The handlers only record what happened, and Update acts on it. A failure or a close
    // therefore never starts the next load from inside the network's own callback. Without an ad
    // network nothing is subscribed and the button gets no listener.
    void Start() override {
        engine::RewardedVideoAd* ad = engine::RewardedVideoAd::GetInstance();
        if (ad == nullptr) {
            return;
        }
        // A failure queues another request, so loading is retried until it succeeds; the message
        // is kept for the status line.
        ad->OnAdFailedToLoad.Subscribe([this](const std::string& message) {
            lastFailure_ = message;
            requestPending_ = true;
        });
        ad->OnAdClosed.Subscribe([this] { requestPending_ = true; });
        ad->OnAdRewarded.Subscribe([this](const engine::AdReward&) { ++rewards_; });
        button->AddListener([ad] { ad->Show(); });
        // Queues the first load, which the next Update makes.
        requestPending_ = true;
    }

    void Update() override {
        engine::RewardedVideoAd* ad = engine::RewardedVideoAd::GetInstance();
        if (ad == nullptr) {
            status->SetText("No ad network");
            return;
        }
        // A queued request waits here until the network is neither loading nor showing. The flag
        // is cleared before LoadAd, so that a failure reported during the call can set it again
        // without being overwritten.
        if (requestPending_ && !ad->IsLoading() && !ad->IsShowing()) {
            requestPending_ = false;
            ad->LoadAd(engine::AdRequestBuilder().AddKeyword("game").Build(), "engine-demo");
        }
        // Polled each frame, so the button can be pressed only while an ad is ready to show.
        button->interactable = ad->IsLoaded();
        std::string text = ad->IsLoaded() ? "Ad ready" : "Loading an ad...";
        if (!lastFailure_.empty() && !ad->IsLoaded()) {
            text = "Last load failed: " + lastFailure_ + "; retrying";
        }
        status->SetText(text + "  |  rewards: " + std::to_string(rewards_));
    }

private:
    // True while a load is wanted but not yet asked for: set by Start and the handlers, cleared by
    // Update.
    bool requestPending_ = false;
    int rewards_ = 0;
    std::string lastFailure_;
};

// Layering rests on the sorting orders, not on the order of creation: backdrops run from -100 to
// -50, buildings and elevator from -40 to -25, the grass is at -20, workers are at 0 and 5,
// particles at 10, signs and texts from 20 to 30. A new piece needs an order that fits between its
// neighbours.
void BuildWorld(engine::Scene& scene) {
    GameObject* rig = scene.CreateObject("Camera Rig");
    GameObject* cameraObject = scene.CreateObject("Main Camera", rig);
    cameraObject->localPosition = {0, -1.2f, -10};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = Color::Hex(0x2e1d14);

    // Backdrops are wider than the 9:16 view so a wide window never shows a void.
    auto* sky = AddSprite(scene, "Sky", "sky", {0, kGroundY}, -100, {0.5f, 0});
    sky->size = {40, 10};
    AddSprite(scene, "Sun", "sun", {2.2f, kGroundY + 4.3f}, -95);
    AddSprite(scene, "Cloud", "cloud_1", {-1.4f, kGroundY + 4.6f}, -90);
    AddSprite(scene, "Cloud", "cloud_3", {1.9f, kGroundY + 3.3f}, -90);
    auto* hills = AddSprite(scene, "Hills", "hills_far", {0, kGroundY}, -80, {0.5f, 0});
    hills->drawMode = engine::SpriteDrawMode::Tiled;
    hills->size = {48, 2};
    // Hangs from y -2 down to -14. The earth band below covers y 1 to -2, so the two meet without
    // a gap.
    auto* earth = AddSprite(scene, "Earth", "earth_fill_1", {0, kGroundY - 3}, -70, {0.5f, 1});
    earth->drawMode = engine::SpriteDrawMode::Tiled;
    earth->size = {40, 12};
    AddSprite(scene, "Shaft", "shaft_bg_0", {0, kShaftCentreY}, -60);
    // Fills the ground to the left and right of the shaft. Its order of -65 keeps it behind the
    // shaft background at -60, which is centred on the middle of this band.
    auto* earthSides =
        AddSprite(scene, "Earth Band", "earth_fill_0", {0, kGroundY}, -65, {0.5f, 1});
    earthSides->drawMode = engine::SpriteDrawMode::Tiled;
    earthSides->size = {40, 3};
    AddSprite(scene, "Rock Face", "rock_face_0", {3.1f, kShaftCentreY}, -50);

    AddSprite(scene, "Headframe", "elevator_headframe", {kColumnX, kGroundY}, -40, {0.5f, 0});
    AddSprite(scene, "Building", "elevator_building", {kColumnX, kGroundY}, -30, {0.5f, 0});
    AddSprite(scene, "Warehouse", "warehouse", {2.4f, kGroundY}, -30, {0.5f, 0});
    AddSprite(scene, "Tree", "tree_round", {0.2f, kGroundY}, -35, {0.5f, 0});
    // The strip is 40/64 (0.625) high and its top is raised by 12/64 (0.1875), so it reaches from
    // 0.1875 above the ground line to 0.4375 below it. Being in front of the buildings, it covers
    // their feet.
    auto* grass =
        AddSprite(scene, "Grass", "ground_grass", {0, kGroundY + 12.0f / 64}, -20, {0.5f, 1});
    grass->drawMode = engine::SpriteDrawMode::Tiled;
    grass->size = {40, 40.0f / 64};

    // Order -35 puts the wheel in front of the headframe (-40) and behind the building (-30); the
    // rope at -36 passes just behind the wheel.
    auto* wheel = AddSprite(scene, "Wheel", "elevator_wheel", {kColumnX, kWheelY}, -35);
    wheel->gameObject()->AddComponent<Spin>();
    auto* cabin =
        AddSprite(scene, "Cabin", "elevator_cabin", {kColumnX, kTunnelFloorY}, -25, {0.5f, 0});
    GameObject* ropeObject = scene.CreateObject("Rope");
    auto* rope = ropeObject->AddComponent<engine::LineRenderer>();
    rope->sortingOrder = -36;
    rope->width = 0.06f;
    rope->color = Color::Hex(0x5e3b22);
    rope->SetPosition(0, {kColumnX, kWheelY});
    // Ends 1.05 above the cabin's foot, at y -0.48. The point is worked out once, so a cabin that
    // moved would have to set it again. The cabin has no parent, which is why its local position
    // can serve as a world position here.
    rope->SetPosition(1, cabin->gameObject()->localPosition + Vec3{0, 1.05f, 0});

    // Animated workers: sprite frames, and a procedural bob.
    auto* digger =
        AddSprite(scene, "Digger", "digger_dig_1", {1.6f, kTunnelFloorY}, 0, {0.5f, 3.0f / 64});
    auto* digging = digger->gameObject()->AddComponent<engine::Animator>();
    // Play finds a state by its name, so the names in the two calls must match; the same goes for
    // the walker and the collector below.
    digging->AddState("Mole_Dig", {"digger_dig_1", "digger_dig_2", "digger_dig_3", "digger_dig_4"},
                      8);
    digging->Play("Mole_Dig");
    auto* walker = AddSprite(scene, "Walker", "digger_walk_loaded_1", {-0.4f, kTunnelFloorY}, 0,
                             {0.5f, 3.0f / 64});
    auto* walking = walker->gameObject()->AddComponent<engine::Animator>();
    walking->AddMotion("Mole_Walk_Filled", {engine::MotionKind::Bob, 0.06f, 2.5f},
                       {"digger_walk_loaded_1", "digger_walk_loaded_2", "digger_walk_loaded_3",
                        "digger_walk_loaded_4"});
    walking->Play("Mole_Walk_Filled");
    auto* collector = AddSprite(scene, "Collector", "collector_walk_loaded_1", {1.3f, kGroundY}, 5,
                                {0.5f, 3.0f / 76});
    auto* hopping = collector->gameObject()->AddComponent<engine::Animator>();
    hopping->AddState("Kangaroo_Walk_Filled",
                      {"collector_walk_loaded_1", "collector_walk_loaded_2",
                       "collector_walk_loaded_3", "collector_walk_loaded_4"},
                      8);
    hopping->Play("Kangaroo_Walk_Filled");

    // Particles: a stream of coins and repeating sparks at the rock face.
    GameObject* coins = scene.CreateObject("Coin Stream");
    coins->localPosition = {kColumnX + 0.6f, kGroundY + 1.2f};
    auto* stream = coins->AddComponent<engine::ParticleEffect>();
    stream->sprite = "coin_particle";
    stream->sortingOrder = 10;
    // Opens with a burst of 6 and then adds 10 a second. With a lifetime of 0.9 seconds about 9
    // coins are in the air once the burst is gone.
    stream->burstCount = 6;
    stream->ratePerSecond = 10;
    stream->velocityMin = {0.6f, 1.0f};
    stream->velocityMax = {1.6f, 2.5f};
    stream->gravity = {0, -6};
    stream->lifetimeSeconds = 0.9f;
    stream->startSize = 0.25f;
    stream->endSize = 0.2f;
    stream->maxSpinDegreesPerSecond = 180;
    stream->playOnEnable = true;
    GameObject* sparks = scene.CreateObject("Sparks");
    sparks->localPosition = {2.35f, kTunnelFloorY + 0.6f};
    auto* burst = sparks->AddComponent<engine::ParticleEffect>();
    burst->sortingOrder = 10;
    burst->color = Color::Hex(0xffd34d);
    burst->burstCount = 14;
    // Both horizontal limits are negative, so the sparks fly only to the left, away from the rock
    // face.
    burst->velocityMin = {-2.5f, -0.5f};
    burst->velocityMax = {-0.5f, 2.5f};
    burst->gravity = {0, -4};
    burst->lifetimeSeconds = 0.7f;
    burst->startSize = 0.14f;
    burst->endSize = 0.04f;
    burst->playOnEnable = true;
    // Replays come every 1.5 seconds and a spark lives 0.7, so one burst has died out before the
    // next begins.
    sparks->AddComponent<Repeat>();

    // World text: a tappable level sign with a dark label, an amount with an outline, and the
    // scripts the game ships.
    auto* sign = AddSprite(scene, "Level Sign", "level_sign", {-1.1f, kGroundY - 0.85f}, 20);
    sign->gameObject()->layer = engine::LayerMask::NameToLayer("Touchable");
    // The tap area is given in world units and does not follow the sprite, so a sign of another
    // size needs it changed too.
    sign->gameObject()->AddComponent<engine::BoxCollider2D>()->size = {1.125f, 0.75f};
    // As a child of the sign the label moves with it; order 21 draws it just above the sign's 20.
    // The amount and its plate are paired the same way.
    GameObject* signLabel = scene.CreateObject("Label", sign->gameObject());
    auto* level = signLabel->AddComponent<engine::TextRenderer>();
    level->SetText("Level\n12");
    level->fontSize = 0.17f;
    level->bold = true;
    level->color = kDarkBrown;
    level->sortingOrder = 21;
    auto* plate =
        AddSprite(scene, "Amount Plate", "amount_plate", {-1.55f, kTunnelFloorY + 1.0f}, 20);
    // Slicing keeps the borders at their own size and stretches only the middle, so the plate can
    // take the width of its text without distorting its corners.
    plate->drawMode = engine::SpriteDrawMode::Sliced;
    plate->sliceBorder = {15, 15, 15, 15};
    plate->size = {1.6f, 0.5f};
    GameObject* amountObject = scene.CreateObject("Amount", plate->gameObject());
    auto* amount = amountObject->AddComponent<engine::TextRenderer>();
    amount->SetText("1.52 K");
    amount->fontSize = 0.32f;
    amount->bold = true;
    amount->outlineWidth = 0.03f;
    amount->sortingOrder = 21;
    GameObject* scriptsObject = scene.CreateObject("Scripts");
    scriptsObject->localPosition = {0, kGroundY + 2.3f};
    auto* scripts = scriptsObject->AddComponent<engine::TextRenderer>();
    // Latin, Cyrillic and Arabic share one string. Only the Arabic part goes through the shaper,
    // because its letters change form with their neighbours; the others are used as written.
    scripts->SetText("Grüß dich · Привет · " +
                     engine::ArabicShaper::Shape("مرحبا 123", false, false));
    scripts->fontSize = 0.36f;
    scripts->color = Color::White();
    scripts->outlineColor = kDarkBrown;
    scripts->outlineWidth = 0.035f;
    scripts->sortingOrder = 30;
}

// Gives an object its RectTransform. Call it once on a new object that has none yet.
ui::RectTransform* AddRect(GameObject* object, ui::Anchor anchor, Vec2 offset, Vec2 size) {
    auto* rect = object->AddComponent<ui::RectTransform>();
    rect->Place(anchor, offset, size);
    return rect;
}

// The label gets no RectTransform of its own. Texts that need a box at a certain place, such as
// the slider's value, are built by hand with AddRect instead.
ui::Text* AddLabel(engine::Scene& scene, GameObject* parent, const std::string& text,
                   float fontSize, Color color,
                   engine::TextAlign align = engine::TextAlign::Center) {
    GameObject* object = scene.CreateObject("Label", parent);
    auto* label = object->AddComponent<ui::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = align;
    return label;
}

GameObject* AddRow(engine::Scene& scene, GameObject* list, const char* name) {
    GameObject* row = scene.CreateObject(name, list);
    row->AddComponent<ui::RectTransform>()->sizeDelta = {0, kRowHeightRef};
    return row;
}

// Image and button share one object, with the caption as its child. The button comes back without
// a listener: the caller attaches one or, as with the locked button, switches it off.
ui::Button* AddButton(engine::Scene& scene, GameObject* parent, const char* name,
                      const char* sprite, const std::string& caption, ui::Anchor anchor,
                      Vec2 offset, Vec2 size) {
    GameObject* object = scene.CreateObject(name, parent);
    AddRect(object, anchor, offset, size);
    auto* image = object->AddComponent<ui::Image>();
    image->sprite = sprite;
    image->type = ui::ImageType::Sliced;
    image->sliceBorder = {20, 20, 20, 20};
    auto* button = object->AddComponent<ui::Button>();
    auto* label = AddLabel(scene, object, caption, 42, Color::White());
    label->bold = true;
    label->outlineWidth = 3;
    label->outlineColor = kDarkBrown;
    return button;
}

// A still picture of the game's bar: its texts are set once, and the options button has no
// listener.
void BuildTopBar(engine::Scene& scene, GameObject* canvas) {
    GameObject* bar = scene.CreateObject("Top Bar", canvas);
    bar->AddComponent<ui::RectTransform>()->StretchWidth(ui::Anchor::Top, 0, 0, 0, 160);
    auto* background = bar->AddComponent<ui::Image>();
    background->sprite = "ui_top_bar";
    background->type = ui::ImageType::Sliced;
    background->sliceBorder = {24, 24, 24, 24};
    GameObject* coin = scene.CreateObject("Coin", bar);
    AddRect(coin, ui::Anchor::Left, {30, 0}, {96, 96});
    coin->AddComponent<ui::Image>()->sprite = "ui_coin";
    GameObject* money = scene.CreateObject("Money", bar);
    AddRect(money, ui::Anchor::Left, {140, -20}, {420, 70});
    auto* moneyText = money->AddComponent<ui::Text>();
    moneyText->SetText("1.23 M");
    moneyText->fontSize = 60;
    moneyText->bold = true;
    moneyText->color = Color::Hex(0xffcc33);
    moneyText->outlineWidth = 4;
    moneyText->outlineColor = kDarkBrown;
    moneyText->alignment = engine::TextAlign::Left;
    GameObject* income = scene.CreateObject("Income", bar);
    AddRect(income, ui::Anchor::Left, {140, 34}, {420, 50});
    auto* incomeText = income->AddComponent<ui::Text>();
    // Needed for the tags to act as formatting; otherwise they would appear as plain characters.
    incomeText->richText = true;
    incomeText->SetText("<b><color=#41c86a>+15.2 K</color></b>/s idle");
    incomeText->fontSize = 38;
    incomeText->color = Color::White();
    incomeText->alignment = engine::TextAlign::Left;
    GameObject* options = scene.CreateObject("Options", bar);
    AddRect(options, ui::Anchor::Right, {24, 0}, {112, 112});
    options->AddComponent<ui::Image>()->sprite = "ui_options_button";
    options->AddComponent<ui::Button>();
}

void BuildPanel(engine::Scene& scene, GameObject* canvas) {
    GameObject* panel = scene.CreateObject("Demo Panel", canvas);
    AddRect(panel, ui::Anchor::Bottom, {0, 40}, {kPanelWidthRef, 700});
    panel->AddComponent<ui::PanelGroup>();
    auto* background = panel->AddComponent<ui::Image>();
    background->sprite = "ui_panel";
    background->type = ui::ImageType::Sliced;
    background->sliceBorder = {24, 24, 24, 24};

    GameObject* title = scene.CreateObject("Title Bar", panel);
    title->AddComponent<ui::RectTransform>()->StretchWidth(ui::Anchor::Top, 0, 0, 0, 96);
    auto* titleImage = title->AddComponent<ui::Image>();
    titleImage->sprite = "ui_title_bar";
    titleImage->type = ui::ImageType::Sliced;
    titleImage->sliceBorder = {24, 24, 24, 24};
    auto* titleText = AddLabel(scene, title, "Engine demo", 50, Color::White());
    titleText->bold = true;
    titleText->outlineWidth = 3;
    titleText->outlineColor = kDarkBrown;

    GameObject* list = scene.CreateObject("Rows", panel);
    // The top margin of 120 keeps the rows 24 clear of the 96-high title bar. The side margins
    // leave 820 of the panel's 900, enough for two 400-wide buttons next to each other.
    list->AddComponent<ui::RectTransform>()->Stretch(40, 120, 40, 24);
    auto* layout = list->AddComponent<ui::VerticalLayout>();
    layout->spacing = 14;

    // Buttons: one that counts its clicks, one that is not interactable (dimmed).
    GameObject* buttons = AddRow(scene, list, "Buttons");
    auto* counter = AddButton(scene, buttons, "Upgrade", "ui_button_green", "Upgrade",
                              ui::Anchor::Left, {0, 0}, {400, kRowHeightRef});
    auto* locked = AddButton(scene, buttons, "Locked", "ui_button_disabled", "Locked",
                             ui::Anchor::Right, {0, 0}, {400, kRowHeightRef});
    locked->interactable = false;
    // A rewarded video from the simulated ad network.
    GameObject* adRow = AddRow(scene, list, "Ad");
    auto* watch = AddButton(scene, adRow, "Watch ad", "ui_button_blue", "Watch ad",
                            ui::Anchor::Left, {0, 0}, {400, kRowHeightRef});
    GameObject* adStatus = scene.CreateObject("Ad status", adRow);
    AddRect(adStatus, ui::Anchor::Right, {0, 0}, {440, kRowHeightRef});
    auto* adStatusText = adStatus->AddComponent<ui::Text>();
    adStatusText->fontSize = 30;
    adStatusText->color = kDarkBrown;
    // Both pointers must be set before the component first runs, since its Start and Update use
    // them without a null check.
    auto* adDemo = adRow->AddComponent<DemoAdButton>();
    adDemo->button = watch;
    adDemo->status = adStatusText;

    GameObject* clicksRow = AddRow(scene, list, "Clicks");
    auto* clicks = AddLabel(scene, clicksRow, "Clicks: 0", 40, kDarkBrown);
    clicksRow->GetComponent<ui::RectTransform>()->sizeDelta.y = 50;
    // The count must outlive this function, so the listener holds it through a shared pointer, and
    // copies of the listener go on counting together. It is raised before it is printed, so the
    // first click shows 1.
    auto count = std::make_shared<int>(0);
    counter->AddListener(
        [clicks, count] { clicks->SetText("Clicks: " + std::to_string(++*count)); });

    GameObject* sliderRow = AddRow(scene, list, "Slider");
    GameObject* sliderObject = scene.CreateObject("Slider", sliderRow);
    AddRect(sliderObject, ui::Anchor::Left, {0, 0}, {560, 40});
    auto* slider = sliderObject->AddComponent<ui::Slider>();
    slider->backgroundSprite = "ui_slider_bg";
    slider->fillSprite = "ui_slider_fill_white";
    slider->fillColor = Color::Hex(0x41c86a);
    slider->showHandle = true;
    slider->handleSprite = "ui_slider_knob";
    // Set silently, and before the handler below is attached, so the handler does not write the
    // first text. The "60 %" further down is therefore written by hand and has to be changed along
    // with this value.
    slider->SetValueWithoutNotify(0.6f);
    GameObject* sliderValue = scene.CreateObject("Value", sliderRow);
    AddRect(sliderValue, ui::Anchor::Right, {0, 0}, {220, kRowHeightRef});
    auto* valueText = sliderValue->AddComponent<ui::Text>();
    valueText->SetText("60 %");
    valueText->fontSize = 44;
    valueText->bold = true;
    valueText->color = kDarkBrown;
    slider->onValueChanged.Subscribe([valueText](float value) {
        char text[16];
        // Adding 0.5 before the cast rounds to the nearest whole percent: 0.666 becomes 67.1 and
        // shows 67, where the cast alone would give 66. The longest text for values from 0 to 1 is
        // "100 %", well within the 16 characters.
        std::snprintf(text, sizeof text, "%d %%", static_cast<int>(value * 100 + 0.5f));
        valueText->SetText(text);
    });

    GameObject* toggleRow = AddRow(scene, list, "Toggle");
    GameObject* toggleObject = scene.CreateObject("Toggle", toggleRow);
    AddRect(toggleObject, ui::Anchor::Left, {0, 0}, {140, 70});
    auto* toggle = toggleObject->AddComponent<ui::Toggle>();
    toggle->onSprite = "ui_toggle_on";
    toggle->offSprite = "ui_toggle_off";
    // Silent like the slider's value, so the label's starting text must agree with this state.
    toggle->SetIsOnWithoutNotify(true);
    GameObject* toggleLabel = scene.CreateObject("Label", toggleRow);
    AddRect(toggleLabel, ui::Anchor::Left, {190, 0}, {500, kRowHeightRef});
    auto* musicText = toggleLabel->AddComponent<ui::Text>();
    musicText->SetText("Music on");
    musicText->fontSize = 44;
    musicText->color = kDarkBrown;
    musicText->alignment = engine::TextAlign::Left;
    // Only the label changes; no sound is switched.
    toggle->onValueChanged.Subscribe(
        [musicText](bool on) { musicText->SetText(on ? "Music on" : "Music off"); });

    GameObject* dropdownRow = AddRow(scene, list, "Dropdown");
    GameObject* dropdownObject = scene.CreateObject("Number Format", dropdownRow);
    AddRect(dropdownObject, ui::Anchor::Left, {0, 0}, {560, 84});
    // Shown for its look: no handler is attached, so choosing an entry does not change how amounts
    // are written.
    auto* dropdown = dropdownObject->AddComponent<ui::Dropdown>();
    dropdown->options = {"1.5 K (letters)", "1.5e3 (scientific)"};
    dropdown->boxSprite = "ui_dropdown";
    dropdown->listSprite = "ui_dropdown_list";
    dropdown->selectedItemSprite = "ui_dropdown_item_selected";
    dropdown->arrowSprite = "ui_dropdown_arrow";

    GameObject* richRow = AddRow(scene, list, "Rich Text");
    auto* rich = AddLabel(scene, richRow,
                          "Plain, <b>bold</b> and <color=#e04040>red</color> spans; long lines "
                          "wrap at spaces.",
                          36, kDarkBrown, engine::TextAlign::Left);
    rich->richText = true;
    // The text is meant to wrap, and two lines of size 36 take at least 72, more than the click
    // row's 50 and close to the standard 84.
    richRow->GetComponent<ui::RectTransform>()->sizeDelta.y = 100;
}

// The canvas comes first because the bar and the panel are created as its children.
void BuildInterface(engine::Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    BuildTopBar(scene, canvas);
    BuildPanel(scene, canvas);
}

}  // namespace

// Fills a scene that already exists. Each call adds a complete set of objects, so call it once per
// scene.
void BuildEngineDemoScene(engine::Scene& scene) {
    BuildWorld(scene);
    BuildInterface(scene);
}

}  // namespace delvora::scenes
