#include "mine/Digger.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "mine/Shaft.h"
#include "ui/UIProgressBar.h"

namespace delvora {

namespace {
// What a walk sets stateTime to once the digger stands at its target: above any timed state,
// so the arrival is taken on that same update.
constexpr float kArrivedStateTime = 100;
}  // namespace

void Digger::Awake() {
    SetUpWorker();
    for (engine::GameObject* o = transform()->parent(); o != nullptr && owner == nullptr;
         o = o->parent()) {
        owner = o->GetComponent<Shaft>();
    }
    if (progressBar != nullptr) {
        progressBar->ToggleProgress(false);
    }
}

bool Digger::EnterState(AnimState state, const char* animationName) {
    if (prevState == state) {
        return false;
    }
    prevState = state;
    if (animator != nullptr) {
        animator->Play(animationName);
    }
    return true;
}

void Digger::UpdateWorker(int id) {
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    stateTime += deltaTime;
    // Each handler may hand over to the next state within this same update.
    switch (animState) {
        case AnimState::Idle:
            HandleIdle(id, deltaTime);
            break;
        case AnimState::Dig:
            HandleDig(id, deltaTime);
            break;
        case AnimState::Walk_Filled:
            HandleWalkFilled(id, deltaTime);
            break;
        case AnimState::Walk_Empty:
            HandleWalkEmpty(deltaTime);
            break;
        case AnimState::None:
            break;
    }
    // The multipliers hold for one update: an effect sets them again before the next.
    SetStateTransitionSpeedMultiplier(1);
    SetMoveSpeedMultiplier(1);
}

void Digger::UpdateAll(const std::vector<Worker*>& diggers, bool managed) {
    for (std::size_t id = 0; id < diggers.size(); ++id) {
        auto* digger = static_cast<Digger*>(diggers[id]);
        // A managed workplace works without taps.
        if (managed) {
            digger->ContinueAnimating();
        }
        digger->UpdateWorker(static_cast<int>(id));
    }
}

void Digger::HandleIdle(int id, float deltaTime) {
    EnterState(AnimState::Idle, "Mole_Idle");
    if (!continueAnimating) {
        return;
    }
    stateTime = 0;
    animState = AnimState::Dig;
    HandleDig(id, deltaTime);
}

// The handlers and the walk are inlined into the diggers' loop: 250 diggers run them every frame.
[[gnu::always_inline]] inline void Digger::HandleDig(int id, float deltaTime) {
    if (EnterState(AnimState::Dig, "Mole_Dig") && progressBar != nullptr) {
        progressBar->ToggleProgress(true);
        progressBar->SetProgress(0);
    }
    if (progressBar != nullptr) {
        progressBar->SetProgress(stateTime / StateSeconds());
    }
    if (stateTime <= StateSeconds()) {
        return;
    }
    if (progressBar != nullptr) {
        progressBar->ToggleProgress(false);
    }
    stateTime = 0;
    animState = AnimState::Walk_Filled;
    // The load is fixed now, at the capacity (and capacity effect) of this moment.
    owner->StoreMoney(storedMoney);
    HandleWalkFilled(id, deltaTime);
}

[[gnu::always_inline]] inline void Digger::HandleWalkFilled(int id, float deltaTime) {
    EnterState(AnimState::Walk_Filled, "Mole_Walk_Filled");
    const float storageX = kStorageX - kStorageStepX * static_cast<float>(id);
    if (transform()->localPosition.x > storageX) {
        WalkTowards(storageX, deltaTime);
        stateTime = 0;
    } else {
        stateTime = kArrivedStateTime;
    }
    if (stateTime <= StateSeconds()) {
        return;
    }
    owner->ReceivedMoney(storedMoney);
    storedMoney.ClearToZero();
    stateTime = 0;
    animState = AnimState::Walk_Empty;
    HandleWalkEmpty(deltaTime);
}

[[gnu::always_inline]] inline void Digger::HandleWalkEmpty(float deltaTime) {
    EnterState(AnimState::Walk_Empty, "Mole_Walk_Empty");
    if (transform()->localPosition.x < startPos.x) {
        WalkTowards(startPos.x, deltaTime);
        stateTime = 0;
    } else {
        stateTime = kArrivedStateTime;
    }
    if (stateTime <= StateSeconds()) {
        return;
    }
    stateTime = 0;
    // Idle is handled on the next update; an unmanaged digger rests there until the next tap.
    animState = AnimState::Idle;
    continueAnimating = false;
}

[[gnu::always_inline]] inline void Digger::WalkTowards(float targetX, float deltaTime) {
    engine::Vec3& position = transform()->localPosition;
    const float step = kWalkUnitsPerSecond * moveSpeed * deltaTime;
    position.x = position.x < targetX ? std::min(position.x + step, targetX)
                                      : std::max(position.x - step, targetX);
}

}  // namespace delvora
