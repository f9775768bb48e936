#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
}

namespace delvora {

class UIProgressBar;

// The base of the animated workers (diggers, collectors): the keep-working flag the workplace
// sets and the two speed multipliers an effect sets for one update.
//
// Aligned to a cache line, with everything a frame's update reads in the second line of the
// object (the kinds add theirs right after): hundreds of workers are updated every frame.
class alignas(64) Worker : public engine::Component {
public:
    // One step of the worker's own cycle; id is its position in the workplace's list.
    virtual void UpdateWorker(int id) { (void)id; }

    void ContinueAnimating() { continueAnimating = true; }
    bool IsContinueAnimating() const { return continueAnimating; }
    void SetMoveSpeedMultiplier(float f) { moveSpeed = f; }
    void SetStateTransitionSpeedMultiplier(float f) { stateTransitionSpeed = f; }
    float GetMoveSpeedMultiplier() const { return moveSpeed; }
    float GetStateTransitionSpeedMultiplier() const { return stateTransitionSpeed; }
    engine::Vec3 GetStartPos() const { return startPos; }

protected:
    // Finds the bar among the children and the animation player on the worker's own object,
    // and records the spot the worker returns to.
    void SetUpWorker();

    // The worker's own object once set up (gameObject() before), beside the per-frame fields.
    engine::GameObject* Object() const { return object != nullptr ? object : gameObject(); }

    engine::Animator* animator = nullptr;
    engine::GameObject* object = nullptr;  // set with the rest by SetUpWorker
    UIProgressBar* progressBar = nullptr;
    engine::Vec3 startPos{};
    // Keep working: an idle worker starts a new cycle only while it is set; the worker clears
    // it when a cycle ends.
    bool continueAnimating = false;
    float moveSpeed = 1;             // factor on walking speed, for one update
    float stateTransitionSpeed = 1;  // factor on the length of timed states, for one update
};

}  // namespace delvora
