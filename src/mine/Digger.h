#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/LargeNumber.h"
#include "engine/render/Animator.h"
#include "mine/Worker.h"

namespace delvora {

class Shaft;

// A shaft's worker: digs at its spot, carries the load to the storage and walks back.
class Digger final : public Worker {
public:
    enum class AnimState : std::int32_t {
        Idle = 0,
        Dig = 1,
        Walk_Filled = 2,
        Walk_Empty = 3,
        None = 4
    };

    static constexpr float kStateSeconds = 2;           // a timed state, times stateTransitionSpeed
    static constexpr float kWalkUnitsPerSecond = 1.5f;  // times moveSpeed
    static constexpr float kStorageX = -1.75f;  // digger id stops kStorageStepX * id further left
    static constexpr float kStorageStepX = 0.05f;

    // First shown: the spot it digs at, its shaft, its bar (hidden) and its animation player.
    void Awake() override;
    void UpdateWorker(int id) override;
    // Workplace::UpdateWorkers for workers that are all diggers.
    static void UpdateAll(const std::vector<Worker*>& diggers, bool managed);

    AnimState GetAnimState() const { return animState; }
    const LargeNumber& GetStoredMoney() const { return storedMoney; }

private:
    // True on the update in which the state is first handled; plays its animation then.
    bool EnterState(AnimState state, std::string_view animationName);
    // One update of an active digger; the handlers get the frame's delta time from it.
    void Step(engine::GameObject* self, int id, float deltaTime);
    void HandleIdle(int id, float deltaTime);
    void HandleDig(int id, float deltaTime);
    void HandleWalkFilled(int id, float deltaTime);
    void HandleWalkEmpty(float deltaTime);
    // Walks along x towards target by this frame's step, never past it.
    void WalkTowards(engine::Vec3& position, float targetX, float deltaTime);
    float StateSeconds() const { return kStateSeconds * stateTransitionSpeed; }
    static float StorageX(int id) { return kStorageX - kStorageStepX * static_cast<float>(id); }

    // The fields of every update first, next to the worker's own: the loop over all diggers
    // then reads as few cache lines of each as it can.
    // Time in the current state; the walks use it as an arrival flag (0 walking, 100 arrived).
    float stateTime = 0;
    AnimState animState = AnimState::Idle;
    AnimState prevState = AnimState::None;  // the state handled on the previous update
    Shaft* owner = nullptr;
    LargeNumber storedMoney;
    // Each state's animation as its player found it, one a state.
    engine::Animator::StateHandle animationHandles[static_cast<std::size_t>(AnimState::None) + 1];
};

}  // namespace delvora
