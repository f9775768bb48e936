#include "mine/Elevator.h"

#include "boosts/WorkplaceEffectFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextRenderer.h"
#include "game/GameManager.h"
#include "mine/ElevatorFillStateRenderer.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "ui/UIProgressBar.h"

namespace delvora {

namespace {
// The elevator's production per second while away, per unit of one trip's load, is this share
// spread over the shown shafts.
constexpr double kIdleShare = 0.075;
constexpr double kSecondsPerMinute = 60;
// The bar shows the stop's time as a fraction of kStopSeconds.
constexpr float kProgressPerSecond = 1.0f / Elevator::kStopSeconds;

ShaftManager* Shafts() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->GetShaftManager() : nullptr;
}
}  // namespace

Elevator::Elevator() {
    maxUpgradeLevel = kMaxLevel;
    // In this order: the position is the effect's id in the save file.
    possibleEffects.push_back(WorkplaceEffectFactory::CreateElevatorSpeedIncrease(this));
    possibleEffects.push_back(WorkplaceEffectFactory::CreateCapacityIncrease(this));
    possibleEffects.push_back(WorkplaceEffectFactory::CreateUpgradeCostReduction70(this));
}

void Elevator::Awake() {
    elevatorFillStateRenderer =
        gameObject()->GetComponentInChildren<ElevatorFillStateRenderer>(true);
    progressBar = gameObject()->GetComponentInChildren<UIProgressBar>(true);
    if (progressBar != nullptr) {
        progressBar->ToggleProgress(false);
    }
    txtStoredCash->SetText("0");
    txtStoredElevatorCash->SetText("0");
    UpdateActiveStats();
    UpdateText();
}

void Elevator::Start() {
    Workplace::Start();
    GameManager::Instance()->AddUpdateFrame(this);
}

std::unique_ptr<WorkplaceUpgradeStats> Elevator::CalculateUpgradeStats(int level) {
    auto stats = std::make_unique<ElevatorUpgradeStats>();
    stats->upgradeLevel = level;
    LevelFigures figures = CalculateLevelFigures(level, baseCost, baseCapacity, 1, 0);
    stats->upgradeCost = figures.upgradeCost;
    // Read now: a newly shown shaft counts from the next recomputation on.
    const ShaftManager* shafts = Shafts();
    const int deepestShown = shafts != nullptr ? shafts->GetShaftCount() : 0;
    const double idleFactor =
        kIdleShare / (static_cast<double>(deepestShown + 1) * kSecondsPerMinute);
    FillCapacityFigures(*stats, figures.workerCapacity, idleFactor);
    return stats;
}

std::optional<LargeNumber> Elevator::CalculateUpgradeCost(int level) {
    const CostInputs inputs = GetCostInputs();
    return CalculateLevelCost(level, inputs.baseCost, inputs.costFactor, inputs.powerOfTen);
}

Workplace::CostInputs Elevator::GetCostInputs() const {
    return {baseCost, 1, 0};
}

const ElevatorUpgradeStats* Elevator::GetElevatorStats() const {
    return static_cast<const ElevatorUpgradeStats*>(activeUpgradeStats.get());
}

const LargeNumber* Elevator::GetTotalProduction() {
    const ElevatorUpgradeStats* stats = GetElevatorStats();
    return stats != nullptr ? &stats->idleCapacity : nullptr;
}

void Elevator::WorkerAction() {
    continueAnimating = true;
}

// --- the trip

void Elevator::OnFrameUpdate() {
    // 1. This frame's multipliers come from the running effect, if any.
    upgradeCostMultiplier = 1;
    capacityMultiplier = 1;
    elevatorSpeedMultiplier = 1;
    UpdateEffects();

    // 2.
    const float speed = elevatorSpeedMultiplier * kCabinUnitsPerSecond;
    const LargeNumber& capacity = GetElevatorStats()->workerCapacity;
    const float dt = engine::Time::deltaTime();
    const float y = elevator->localPosition.y;

    if (moveDown) {
        // 3. Collecting.
        if (IsManagerAssigned()) {
            continueAnimating = true;
        } else if (!continueAnimating) {
            return;  // waiting at the top for a tap
        }
        if (y <= StopOf(currentShaft)) {
            ShaftManager* shafts = Shafts();
            if (shafts == nullptr) {
                if (!reportedMissingShafts) {
                    engine::Log::Error("Elevator: the scene has no shaft manager to collect from");
                    reportedMissingShafts = true;
                }
                return;
            }
            LoadAtShaft(*shafts, capacity);
            return;
        }
        MoveCabin(-speed * dt, speed);
    } else {
        // 4. Returning: a tap now has no effect.
        continueAnimating = false;
        if (y >= 0) {
            UnloadAtTop();
            return;
        }
        MoveCabin(speed * dt, speed);
    }
}

void Elevator::ShowStopProgress() {
    if (progressBar != nullptr) {
        progressBar->ToggleProgress(true);
        progressBar->SetProgress(loadTime * kProgressPerSecond);
    }
}

void Elevator::LoadAtShaft(ShaftManager& shafts, const LargeNumber& capacity) {
    // 1.
    loadTime += engine::Time::deltaTime();
    ShowStopProgress();
    // 2.-3. An empty storage is passed at once; a stop with money lasts kStopSeconds.
    Shaft* shaft = shafts.GetShaftAt(currentShaft);
    LargeNumber& storage = shaft->GetStoredCurrency();
    if (!storage.IsZero() && loadTime <= kStopSeconds) {
        return;
    }
    // 4.
    loadTime = 0;
    // 5. The room may exceed one capacity while a capacity effect runs. A restored load above
    //    the room subtracts nothing.
    elevatorRemainingCapacity.Set(capacity);
    elevatorRemainingCapacity.Mul(static_cast<double>(capacityMultiplier));
    elevatorRemainingCapacity.Take(storedMoneyElevator);
    // 6.
    storedMoneyElevator.LimitedAddFrom(storage, elevatorRemainingCapacity);
    shaft->Taken();
    // 7.
    if (currentShaft < shafts.GetShaftCount()) {
        currentShaft += 1;
    } else {
        moveDown = false;  // that was the deepest shown shaft
    }
    // 8.
    if (progressBar != nullptr) {
        progressBar->ToggleProgress(false);
    }
    // 9. One plain capacity turns the cabin back, whatever the effect allowed it to take.
    if (storedMoneyElevator.IsLargerOrEqual(capacity)) {
        moveDown = false;
    }
    // 10.
    UpdateText();
}

void Elevator::UnloadAtTop() {
    // 1.-2. Always the full time, even with nothing to unload.
    loadTime += engine::Time::deltaTime();
    ShowStopProgress();
    if (loadTime <= kStopSeconds) {
        return;
    }
    // 3.
    loadTime = 0;
    elevator->localPosition.y = 0;
    moveDown = true;
    // 4.
    storedMoneyBuilding.AddFrom(storedMoneyElevator, storedMoneyElevator);
    // 5.
    currentShaft = 0;
    if (progressBar != nullptr) {
        progressBar->ToggleProgress(false);
    }
    UpdateText();
}

void Elevator::MoveCabin(float dy, float speed) {
    elevator->localPosition.y += dy;
    // Up turns the wheel one way, down the other.
    const float degrees = kWheelDegreesPerUnit * speed * engine::Time::deltaTime();
    wheel->Rotate(dy > 0 ? degrees : -degrees);
    const engine::Vec3 ropeEnd = elevator->localPosition - engine::Vec3{0, kRopeEndBelowCabin, 0};
    lrLeftRope->SetPosition(1, ropeEnd);
    lrRightRope->SetPosition(1, ropeEnd);
}

void Elevator::UpdateText() {
    txtStoredCash->SetText(storedMoneyBuilding.GetAsString());
    txtStoredElevatorCash->SetText(storedMoneyElevator.GetAsString());
    if (elevatorFillStateRenderer != nullptr) {
        elevatorFillStateRenderer->Refresh(storedMoneyElevator, GetElevatorStats()->workerCapacity);
    }
}

// --- the building

bool Elevator::BeginCollect() {
    activeCollector += 1;
    if (storedMoneyBuilding.IsZero()) {
        return false;
    }
    if (psOut != nullptr) {
        psOut->Play();
    }
    return true;
}

void Elevator::EndCollect() {
    activeCollector -= 1;
    if (activeCollector <= 0 && psOut != nullptr) {
        psOut->Stop();
    }
}

void Elevator::TakeMoney(LargeNumber& num, const LargeNumber& workerCapacity) {
    num.ClearToZero();
    num.LimitedAddFrom(storedMoneyBuilding, workerCapacity);
    UpdateText();
}

// --- save record

SavegameElevator Elevator::GetSavegame() const {
    SavegameElevator savegame;
    savegame.level = GetUpgradeLevel();
    savegame.manager = IsManagerAssigned();
    savegame.storedMoneyBuilding = storedMoneyBuilding.GetAsExpStr();
    savegame.storedMoneyElevator = storedMoneyElevator.GetAsExpStr();
    savegame.effects = GetEffectSavegames();
    return savegame;
}

void Elevator::SetSavegame(const SavegameElevator& savegame) {
    currentLevel = savegame.level;
    if (savegame.manager) {
        manager->Assign();
    }
    storedMoneyBuilding = LargeNumber::Parse(savegame.storedMoneyBuilding);
    storedMoneyElevator = LargeNumber::Parse(savegame.storedMoneyElevator);
    activeUpgradeStats = CalculateUpgradeStats(currentLevel);
    SetEffectSavegames(savegame.effects);
    RefreshLevelStats(*activeUpgradeStats);
    UpdateActiveStats();
    UpdateText();
}

}  // namespace delvora
