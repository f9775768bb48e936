#pragma once

#include <memory>

#include "core/LargeNumber.h"
#include "game/IFrameUpdate.h"
#include "game/Savegame.h"
#include "mine/Workplace.h"

namespace engine {
class GameObject;
class LineRenderer;
class ParticleEffect;
class TextRenderer;
}  // namespace engine

namespace delvora {

class ElevatorFillStateRenderer;
class ShaftManager;
class UIProgressBar;

// The cabin that links the shafts to the surface: it goes down the column stopping at every
// shown shaft, takes money out of the storages up to its room, turns back when it holds one
// capacity or has been to the deepest shaft, and empties its load into the elevator building at
// the top, where the collectors take it. One trip per tap, or trips without end once a manager
// is hired. The cabin is the elevator's only worker.
class Elevator : public Workplace, public IFrameUpdate {
public:
    static constexpr int kMaxLevel = 3000;
    static constexpr float kCabinUnitsPerSecond = 1.5f;  // times the speed multiplier
    static constexpr float kStopSeconds = 2;             // at a shaft with money, and at the top
    // The stop for shaft k is local y = -kShaftSpacingUnits * k + kFirstStopY; the top stop is 0.
    static constexpr float kShaftSpacingUnits = 3;
    static constexpr float kFirstStopY = -1.25f;
    static constexpr float kWheelDegreesPerUnit = 100;
    static constexpr float kRopeEndBelowCabin = 0.25f;

    Elevator();

    // Set by the scene.
    engine::TextRenderer* txtStoredCash = nullptr;          // the building's amount
    engine::TextRenderer* txtStoredElevatorCash = nullptr;  // the cabin's amount
    engine::GameObject* wheel = nullptr;
    engine::GameObject* elevator = nullptr;  // the cabin; local y 0 at the top, negative below
    // Point 0 authored, point 1 follows the cabin (in the rope's own space).
    engine::LineRenderer* lrLeftRope = nullptr;
    engine::LineRenderer* lrRightRope = nullptr;
    engine::ParticleEffect* psOut = nullptr;  // coins flying while collectors fill

    // Creation: fill display and bar found among the children, amounts shown as "0".
    void Awake() override;
    // Scene start: the workplace's step, then the frame listener.
    void Start() override;
    // The trip.
    void OnFrameUpdate() override;

    std::unique_ptr<WorkplaceUpgradeStats> CalculateUpgradeStats(int level) override;
    std::optional<LargeNumber> CalculateUpgradeCost(int level) override;
    CostInputs GetCostInputs() const override;
    const LargeNumber* GetTotalProduction() override;
    // The current level's figures; none before the elevator was created.
    const ElevatorUpgradeStats* GetElevatorStats() const;

    // A tap asks for one trip; a tap while the cabin returns or unloads is lost.
    void WorkerAction() override;
    bool IsWorkerContinueAnimating() const override { return continueAnimating; }
    // For the rest of the frame (the elevator-speed effect sets 2).
    void SetElevatorSpeedMultiplier(float f) { elevatorSpeedMultiplier = f; }

    void UpdateText();

    // --- the building, for the collectors
    // The building's number itself.
    LargeNumber& GetStoredBuildingCurrency() { return storedMoneyBuilding; }
    // A collector starts filling; false when the building is empty.
    bool BeginCollect();
    // A collector stops filling.
    void EndCollect();
    // num becomes what a collector takes out of the building: all of it, at most workerCapacity.
    void TakeMoney(LargeNumber& num, const LargeNumber& workerCapacity);

    // --- the trip, as the display and tests see it
    const LargeNumber& GetStoredElevatorCurrency() const { return storedMoneyElevator; }
    bool IsMovingDown() const { return moveDown; }
    int GetCurrentShaft() const { return currentShaft; }
    int GetActiveCollectors() const { return activeCollector; }
    static float StopOf(int shaft) {
        return -kShaftSpacingUnits * static_cast<float>(shaft) + kFirstStopY;
    }

    // The cabin's place, direction and next stop are not saved: a restored trip starts from
    // wherever the scene put the cabin, heading down to shaft 0 with the restored load.
    SavegameElevator GetSavegame() const;
    void SetSavegame(const SavegameElevator& savegame);

private:
    void LoadAtShaft(ShaftManager& shafts, const LargeNumber& capacity);
    void UnloadAtTop();
    // Moves the cabin by dy (positive up) and lets the wheel and the ropes follow.
    void MoveCabin(float dy, float speed);
    void ShowStopProgress();

    ElevatorFillStateRenderer* elevatorFillStateRenderer = nullptr;
    UIProgressBar* progressBar = nullptr;  // the load and unload timer
    bool moveDown = true;
    LargeNumber storedMoneyBuilding;
    LargeNumber storedMoneyElevator;
    LargeNumber elevatorRemainingCapacity;  // scratch: room left at a stop
    int currentShaft = 0;                   // the next shaft to stop at
    float loadTime = 0;                     // seconds at the current stop
    bool continueAnimating = false;         // a trip is wanted
    float baseCost = 400;
    float baseCapacity = 600;
    float elevatorSpeedMultiplier = 1;
    int activeCollector = 0;  // collectors filling at the building right now
    bool reportedMissingShafts = false;
};

}  // namespace delvora
