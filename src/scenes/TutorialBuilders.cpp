#include "scenes/TutorialBuilders.h"

#include <string>

#include "boosts/GameProgression.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "localization/LocalizedText.h"
#include "scenes/MineBuilders.h"

namespace delvora::scenes {

namespace {

using engine::Color;
using engine::Vec3;

// One highlight: where the fingertip touches (world units) and where its hint is centred.
struct HighlightPlace {
    const char* name;
    const char* hintKey;
    Vec3 fingertip;
    bool pointsDown;  // the hand's own drawing points up
    float glowScale;
    Vec3 hint;
};

// Each hand points at a tap area and keeps clear of the level signs, the amounts and the
// new-shaft button; the hints stand where the camera's first view has room for a line.
constexpr HighlightPlace kHighlights[] = {
    // Into the tunnel of the first shaft, above the diggers' heads; hint under the shaft.
    {"HighlightShaft", "Tutorial_Tap_Shaft", {1.0f, -1.55f, 0}, true, 1.4f, {0.2f, -3.38f, 0}},
    // Up at the cabin from the empty column below it; hint under the shaft.
    {"HighlightElevator",
     "Tutorial_Tap_Elevator",
     {-2.7f, -1.35f, 0},
     false,
     1.4f,
     {0.2f, -3.38f, 0}},
    // Down at the left of the warehouse's roof, clear of its sign; hint in the sky between the
    // headframe and the roof.
    {"HighlightWarehouse", "Tutorial_Tap_Warehouse", {1.45f, 1.75f, 0}, true, 0.9f, {0, 2.95f, 0}},
};

constexpr int kGlowOrder = mine_order::kEffects + 5;
constexpr int kHandOrder = mine_order::kEffects + 6;
constexpr int kHintOrder = mine_order::kEffects + 7;
constexpr float kFingertipFromTop = 4.0f / 48.0f;  // of the hand's drawing
constexpr float kFingertipFromLeft = 26.0f / 48.0f;
constexpr float kBounceUnits = 0.22f;
constexpr float kBouncesPerSecond = 1.6f;
constexpr float kHintFontUnits = 0.25f;
constexpr float kHintMaxWidthUnits = 6.6f;  // inside the narrowest portrait view
const Color kGlowTint{1.0f, 0.88f, 0.4f, 0.9f};
constexpr float kHandScale = 1.25f;  // big enough to catch the eye at once
const Color kHintOutline = Color::Hex(0x3b2a1a);

engine::GameObject* MakeHighlight(engine::Scene& scene, engine::GameObject* root,
                                  const HighlightPlace& place) {
    engine::GameObject* highlight = scene.CreateObject(place.name, root);

    engine::SpriteRenderer* glow =
        MakeWorldSprite(scene, highlight, "Glow", place.fingertip, "glow_soft", kGlowOrder);
    glow->color = kGlowTint;
    glow->transform()->localScale = {place.glowScale, place.glowScale, 1};
    auto* pulse = glow->gameObject()->AddComponent<engine::Animator>();
    pulse->AddMotion("Pulse", {engine::MotionKind::Pulse, 0.15f, 1.2f});
    pulse->Play("Pulse");

    engine::SpriteRenderer* hand =
        MakeWorldSprite(scene, highlight, "Hand", place.fingertip, "tutorial_hand", kHandOrder);
    // The pivot is the fingertip, so the bob lifts the hand off the target and brings it back
    // (a hand turned upside down moves down in its own space to go up).
    hand->pivot = {kFingertipFromLeft, 1 - kFingertipFromTop};
    hand->transform()->localScale = {kHandScale, kHandScale, 1};
    if (place.pointsDown) {
        hand->transform()->localRotationDegrees = 180;
    }
    auto* bounce = hand->gameObject()->AddComponent<engine::Animator>();
    bounce->AddMotion("Bounce", {engine::MotionKind::Bob, -kBounceUnits, kBouncesPerSecond});
    bounce->Play("Bounce");

    engine::TextRenderer* hint = MakeWorldLabel(scene, highlight, "Hint", place.hint, "",
                                                kHintFontUnits, Color::White(), kHintOrder);
    hint->outlineColor = kHintOutline;
    hint->outlineWidth = 0.035f;
    hint->maxWidth = kHintMaxWidthUnits;
    hint->gameObject()->AddComponent<LocalizedText>()->key = place.hintKey;
    return highlight;
}

}  // namespace

GameProgression* MakeTutorial(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("Tutorial");
    auto* progression = root->AddComponent<GameProgression>();
    for (const HighlightPlace& place : kHighlights) {
        progression->progressionHighlights.push_back(MakeHighlight(scene, root, place));
    }
    return progression;
}

}  // namespace delvora::scenes
