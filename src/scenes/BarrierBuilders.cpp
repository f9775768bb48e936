#include "scenes/BarrierBuilders.h"

#include <cstdint>

#include "boosts/Barrier.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "localization/LocalizedText.h"
#include "mine/ShaftManager.h"
#include "scenes/ExplosionBuilder.h"
#include "scenes/MineBuilders.h"
#include "ui/UIButton.h"
#include "ui/UIProgressBar.h"

namespace delvora::scenes {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// The first barrier stands under this shaft; the copies follow every five shafts.
constexpr int kFirstBarrierShaft = 4;
// In the slot of the hidden shaft below its own, covering the tunnel and the column.
constexpr float kWallCentreBelowSlotTopUnits = 1.45f;
constexpr float kShaftSpacingUnits = 3;

// Inside the barrier, relative to the wall's centre.
constexpr Vec3 kPadlockPosition{0, 0.56f, 0};
constexpr float kControlsY = -0.62f;  // the row of buttons and the timer bar
constexpr Vec3 kWideButtonPosition{0, kControlsY, 0};
constexpr Vec2 kWideButtonSize{2.75f, 0.875f};
// The ad button on the left and the bar on the right keep the button clear of the navigation
// buttons in the screen's lower right corner, where a barrier stands when the view is at the
// bottom of the mine.
constexpr Vec3 kAdButtonPosition{-1.85f, kControlsY, 0};
constexpr Vec2 kAdButtonSize{2.0f, 0.875f};
constexpr float kButtonTextX = 0.3f;  // right of the button's icon
constexpr float kAdTextWidthUnits = 1.25f;
constexpr Vec3 kTimerBarOrigin{-0.6f, kControlsY, 0};  // the bar's left end
constexpr float kTimerBarLengthUnits = 3.5f;
constexpr float kTimerFillInsetUnits = 6.0f / 64.0f;
constexpr float kTimerFillHalfLengthUnits = 106.0f / 64.0f;
constexpr float kTimeCaptionAboveBarUnits = 0.48f;
constexpr float kAdWaitAboveButtonUnits = 0.62f;

// Drawing order: in front of the earth and the column's pit, behind the world buttons.
constexpr int kWallOrder = -5;
constexpr int kPadlockOrder = -4;

const Color kOutline = Color::Hex(0x1b1208);
constexpr float kOutlineUnits = 0.03f;
constexpr float kCaptionFontUnits = 0.2f;
constexpr float kPriceFontUnits = 0.27f;
constexpr float kTimeFontUnits = 0.27f;
constexpr float kUnlockFontUnits = 0.32f;
constexpr float kAdFontUnits = 0.19f;

engine::TextRenderer* MakeOutlinedLabel(engine::Scene& scene, engine::GameObject* parent,
                                        const char* name, Vec3 position, float fontSize) {
    engine::TextRenderer* label = MakeWorldLabel(scene, parent, name, position, "", fontSize,
                                                 Color::White(), mine_order::kSignLabel);
    label->outlineColor = kOutline;
    label->outlineWidth = kOutlineUnits;
    return label;
}

engine::TextRenderer* MakeLocalizedLabel(engine::Scene& scene, engine::GameObject* parent,
                                         const char* name, Vec3 position, float fontSize,
                                         const char* key) {
    engine::TextRenderer* label = MakeOutlinedLabel(scene, parent, name, position, fontSize);
    label->gameObject()->AddComponent<LocalizedText>()->key = key;
    return label;
}

void AddBuyButton(engine::Scene& scene, engine::GameObject& root, Barrier& barrier) {
    UIButton* button = MakeWorldButton(scene, &root, "BuyButton", kWideButtonPosition,
                                       "barrier_buy_button", kWideButtonSize, mine_order::kSign);
    button->AddListener([&barrier] { barrier.BuyUnlock(); });
    // Caption above the price, both beside the icon.
    button->txtLabel =
        MakeLocalizedLabel(scene, button->gameObject(), "Caption", {kButtonTextX, 0.17f, 0},
                           kCaptionFontUnits, "Barrier_Buy");
    barrier.txtBuyCost = MakeOutlinedLabel(scene, button->gameObject(), "Price",
                                           {kButtonTextX, -0.15f, 0}, kPriceFontUnits);
    barrier.btnBuyUnlock = button;
}

void AddTimer(engine::Scene& scene, engine::GameObject& root, Barrier& barrier) {
    engine::GameObject* barObject = scene.CreateObject("TimerBar", &root);
    barObject->localPosition = kTimerBarOrigin;
    auto* bar = barObject->AddComponent<UIProgressBar>();
    engine::SpriteRenderer* empty =
        MakeWorldSprite(scene, barObject, "Empty", {}, "timer_bar_bg", mine_order::kWorkerBar);
    empty->pivot = {0, 0.5f};
    bar->sprProgressEmpty = empty;
    bar->sprProgressFull = MakeWorldSprite(scene, barObject, "Full",
                                           {kTimerFillInsetUnits + kTimerFillHalfLengthUnits, 0, 0},
                                           "timer_bar_fill", mine_order::kWorkerBar + 1);
    barrier.progressTime = bar;

    // The time left on the bar, "Opens in" above it; shown and hidden together.
    const Vec3 barCentre = kTimerBarOrigin + Vec3{kTimerBarLengthUnits / 2, 0, 0};
    barrier.txtUnlockTime = MakeOutlinedLabel(scene, &root, "TimeLeft", barCentre, kTimeFontUnits);
    MakeLocalizedLabel(scene, barrier.txtUnlockTime->gameObject(), "Caption",
                       {0, kTimeCaptionAboveBarUnits, 0}, kCaptionFontUnits, "Barrier_Time_Left");
}

void AddAdButton(engine::Scene& scene, engine::GameObject& root, Barrier& barrier) {
    UIButton* button = MakeWorldButton(scene, &root, "AdButton", kAdButtonPosition,
                                       "barrier_ad_button", kAdButtonSize, mine_order::kSign);
    button->AddListener([&barrier] { barrier.TimeReduction(); });
    engine::TextRenderer* label =
        MakeLocalizedLabel(scene, button->gameObject(), "Caption", {kButtonTextX, 0, 0},
                           kAdFontUnits, "Barrier_Time_Reduction");
    label->maxWidth = kAdTextWidthUnits;
    button->txtLabel = label;
    // The wait until the next ad is allowed, over the button while the chain is full.
    barrier.txtAdTime = MakeOutlinedLabel(scene, button->gameObject(), "Wait",
                                          {0, kAdWaitAboveButtonUnits, 0}, kCaptionFontUnits);
    barrier.btnTimeReduction = button;
}

void AddUnlockButton(engine::Scene& scene, engine::GameObject& root, Barrier& barrier) {
    UIButton* button = MakeWorldButton(scene, &root, "UnlockButton", kWideButtonPosition,
                                       "barrier_unlock_button", kWideButtonSize, mine_order::kSign);
    button->AddListener([&barrier] { barrier.Unlock(); });
    engine::TextRenderer* label =
        MakeLocalizedLabel(scene, button->gameObject(), "Caption", {kButtonTextX, 0, 0},
                           kUnlockFontUnits, "Barrier_Unlock");
    label->bold = true;
    button->txtLabel = label;
    barrier.btnUnlock = button;
}

// Rocks and planks fly across the whole tunnel; dust and smoke hang where the wall stood.
void AddExplosion(engine::Scene& scene, engine::GameObject& root, Barrier& barrier) {
    engine::GameObject* explosion = scene.CreateObject("Explosion", &root);
    explosion->SetActive(false);
    const ExplosionBurst bursts[] = {
        {"debris_rock_1",
         16,
         {-6.0f, 1.0f},
         {6.0f, 7.0f},
         1.5f,
         0.36f,
         0.26f,
         540,
         2.5f,
         false,
         21},
        {"debris_rock_2",
         14,
         {-5.5f, 0.5f},
         {5.5f, 6.5f},
         1.4f,
         0.32f,
         0.24f,
         480,
         2.5f,
         false,
         22},
        {"debris_rock_3", 12, {-5.0f, 1.5f}, {5.0f, 6.0f}, 1.3f, 0.3f, 0.22f, 600, 2.5f, false, 23},
        {"debris_plank", 10, {-4.5f, 2.0f}, {4.5f, 6.0f}, 1.6f, 0.5f, 0.45f, 720, 2.0f, false, 24},
        {"dust_puff", 24, {-2.2f, -0.4f}, {2.2f, 1.4f}, 1.4f, 0.7f, 1.8f, 60, 3.0f, true, 25},
        {"smoke_puff", 12, {-1.4f, 0.2f}, {1.4f, 1.2f}, 1.8f, 0.9f, 2.2f, 40, 2.5f, true, 26},
        {"spark", 24, {-6.0f, -1.0f}, {6.0f, 6.0f}, 0.5f, 0.34f, 0.05f, 0, 1.5f, true, 27},
    };
    AddExplosionBursts(scene, *explosion, bursts, mine_order::kEffects);
    barrier.explo = explosion;
}

void BuildBarrier(engine::GameObject& root) {
    engine::Scene& scene = *root.scene();
    auto* barrier = root.AddComponent<Barrier>();
    MakeWorldSprite(scene, &root, "Wall", {}, "barrier_wall", kWallOrder);
    MakeWorldSprite(scene, &root, "Padlock", kPadlockPosition, "barrier_padlock", kPadlockOrder);
    AddBuyButton(scene, root, *barrier);
    AddTimer(scene, root, *barrier);
    AddAdButton(scene, root, *barrier);
    AddUnlockButton(scene, root, *barrier);
    AddExplosion(scene, root, *barrier);
}

}  // namespace

void MakeBarrier(engine::Scene& scene, const MineObjects& mine) {
    engine::GameObject* column = mine.shaftManager->gameObject();
    engine::GameObject* model = scene.CreateFromPrefab("Barrier", BuildBarrier, column);
    const float slotTop = -kShaftSpacingUnits * static_cast<float>(kFirstBarrierShaft + 1);
    model->localPosition = {0, slotTop - kWallCentreBelowSlotTopUnits, 0};
    model->GetComponent<Barrier>()->shaftNum = kFirstBarrierShaft;
}

}  // namespace delvora::scenes
