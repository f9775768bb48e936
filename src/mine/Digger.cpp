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

bool Digger::EnterState(AnimState state, std::string_view animationName) {
    if (prevState == state) {
        return false;
    }
    prevState = state;
    if (animator != nullptr) {
        animator->Play(animationHandles[static_cast<std::size_t>(state)], animationName);
    }
    return true;
}

[[gnu::always_inline]] inline void Digger::WalkTowards(engine::Vec3& position, float targetX,
                                                       float deltaTime) {
    const float step = kWalkUnitsPerSecond * moveSpeed * deltaTime;
    position.x = position.x < targetX ? std::min(position.x + step, targetX)
                                      : std::max(position.x - step, targetX);
}

// 250 diggers run this every frame. Almost every update goes on in the state of the previous one
// without ending it; that case is handled here, with the same arithmetic as the handlers, and
// everything else (entering a state, ending one) goes to them.
[[gnu::always_inline]] inline void Digger::Step(engine::GameObject* self, int id, float deltaTime) {
    engine::Vec3& position = self->localPosition;
    stateTime += deltaTime;
    // Each handler may hand over to the next state within this same update.
    switch (animState) {
        case AnimState::Idle:
            HandleIdle(id, deltaTime);
            break;
        case AnimState::Dig:
            if (prevState == AnimState::Dig && stateTime <= StateSeconds()) {
                if (progressBar != nullptr) {
                    progressBar->SetProgress(stateTime / StateSeconds());
                }
                break;
            }
            HandleDig(id, deltaTime);
            break;
        case AnimState::Walk_Filled: {
            const float storageX = StorageX(id);
            if (prevState == AnimState::Walk_Filled && position.x > storageX &&
                0 <= StateSeconds()) {
                WalkTowards(position, storageX, deltaTime);
                stateTime = 0;
                break;
            }
            HandleWalkFilled(id, deltaTime);
            break;
        }
        case AnimState::Walk_Empty:
            if (prevState == AnimState::Walk_Empty && position.x < startPos.x &&
                0 <= StateSeconds()) {
                WalkTowards(position, startPos.x, deltaTime);
                stateTime = 0;
                break;
            }
            HandleWalkEmpty(deltaTime);
            break;
        case AnimState::None:
            break;
    }
    // The multipliers hold for one update: an effect sets them again before the next.
    SetStateTransitionSpeedMultiplier(1);
    SetMoveSpeedMultiplier(1);
}

void Digger::UpdateWorker(int id) {
    engine::GameObject* self = Object();
    if (self->activeInHierarchy()) {
        Step(self, id, engine::Time::deltaTime());
    }
}

void Digger::UpdateAll(const std::vector<Worker*>& diggers, bool managed) {
    // Every reader within a frame sees the same delta time, so it is read once for all.
    const float deltaTime = engine::Time::deltaTime();
    // The list is only ever filled when a shaft is created, never by an update.
    Worker* const* list = diggers.data();
    const std::size_t count = diggers.size();
    for (std::size_t id = 0; id < count; ++id) {
        auto* digger = static_cast<Digger*>(list[id]);
        // A managed workplace works without taps.
        if (managed) {
            digger->ContinueAnimating();
        }
        engine::GameObject* self = digger->Object();
        if (self->activeInHierarchy()) {
            digger->Step(self, static_cast<int>(id), deltaTime);
        }
    }
}

[[gnu::noinline]] void Digger::HandleIdle(int id, float deltaTime) {
    EnterState(AnimState::Idle, "Mole_Idle");
    if (!continueAnimating) {
        return;
    }
    stateTime = 0;
    animState = AnimState::Dig;
    HandleDig(id, deltaTime);
}

// The handlers run a few times a second per digger; kept out of the loop above, they leave it
// small.
[[gnu::noinline]] void Digger::HandleDig(int id, float deltaTime) {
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

[[gnu::noinline]] void Digger::HandleWalkFilled(int id, float deltaTime) {
    EnterState(AnimState::Walk_Filled, "Mole_Walk_Filled");
    const float storageX = StorageX(id);
    if (transform()->localPosition.x > storageX) {
        WalkTowards(transform()->localPosition, storageX, deltaTime);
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

[[gnu::noinline]] void Digger::HandleWalkEmpty(float deltaTime) {
    EnterState(AnimState::Walk_Empty, "Mole_Walk_Empty");
    if (transform()->localPosition.x < startPos.x) {
        WalkTowards(transform()->localPosition, startPos.x, deltaTime);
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

}  // namespace delvora
