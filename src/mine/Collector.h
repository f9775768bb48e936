#pragma once

#include <cstdint>

#include "core/LargeNumber.h"
#include "mine/Worker.h"

namespace engine {
class GameObject;
class TextRenderer;
}  // namespace engine

namespace delvora {

class Warehouse;

// A warehouse worker: walks to the elevator building, fills its cart there, walks back, waits
// and hands the load in. Unlike a digger it handles one state per update: a change of state
// takes effect on the next update.
class Collector : public Worker {
public:
    enum class AnimState : std::int32_t {
        Idle = 0,
        Walk_Empty = 1,
        Fill = 2,
        Walk_Filled = 3,
        Filled_Idle = 4,
        None = 5
    };

    static constexpr float kStateSeconds = 2;  // a timed state, times stateTransitionSpeed
    static constexpr float kWalkUnitsPerSecond = 1.25f;  // times moveSpeed
    // Collector id fills at x = kBuildingX - kBuildingStepX * id in the warehouse's worker row.
    static constexpr float kBuildingX = -5;
    static constexpr float kBuildingStepX = 0.05f;

    // Set by the scene.
    engine::TextRenderer* txtMoney = nullptr;  // the delivered amount
    engine::GameObject* moneyPivot = nullptr;  // holds txtMoney; shown anew at each delivery

    // First shown: the spot it walks back to, its bar (hidden), its animation player and its
    // warehouse; the amount hidden. The warehouse places every copy before any of them wakes.
    void Awake() override;
    void UpdateWorker(int id) override;

    AnimState GetAnimState() const { return animState; }
    const LargeNumber& GetStoredCurrency() const { return storedCurrency; }

private:
    // True on the update in which the state is first handled.
    bool EnterState(AnimState state);
    void Play(const char* animationName);
    void HandleIdle();
    void HandleWalkEmpty(int id);
    void HandleFill();
    void HandleWalkFilled();
    void HandleFilledIdle();
    void ShowDelivery();
    void ShowBar(float progress);
    void HideBar();
    // Walks along x towards target by this frame's step, never past it.
    void WalkTowards(float targetX);
    float StateSeconds() const { return kStateSeconds * stateTransitionSpeed; }

    Warehouse* owner = nullptr;
    LargeNumber storedCurrency;  // the load being carried
    // Time in the current state; the walks use it as an arrival flag (0 walking, 100 arrived).
    float stateTime = 0;
    AnimState animState = AnimState::Idle;
    AnimState prevState = AnimState::None;  // the state handled on the previous update
    bool buildingWasEmpty = false;          // this fill's BeginCollect found nothing
};

}  // namespace delvora
