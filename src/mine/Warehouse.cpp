/*
 * Moves money from the elevator building to the purse through a row of collectors, and prices the
 * warehouse's levels. On each frame the multipliers are reset, the effects run and the collectors
 * are stepped. The filling end of a collector's trip goes through StoreMoney and the delivering
 * end through ReceivedMoney. Both work on the caller's number in place, so a load is in one place
 * at a time.
 */
#include "mine/Warehouse.h"

#include "boosts/BoostManager.h"
#include "boosts/WorkplaceEffectFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "mine/Collector.h"
#include "mine/Elevator.h"
#include "mine/Manager.h"

namespace delvora {

namespace {
// The warehouse's production per second while away, per unit of one collector's fill.
constexpr double kIdleFactor = 0.00125;
}  // namespace

Warehouse::Warehouse() {
    maxUpgradeLevel = kMaxLevel;
    // In this order: the position is the effect's id in the save file.
    possibleEffects.push_back(WorkplaceEffectFactory::CreateCapacityIncrease(this));
    possibleEffects.push_back(WorkplaceEffectFactory::CreateUpgradeCostReduction70(this));
    possibleEffects.push_back(WorkplaceEffectFactory::CreateWorkerSpeedIncrease(this));
}

void Warehouse::Awake() {
    CreateCollectors();
    UpdateActiveStats();
}

void Warehouse::CreateCollectors() {
    engine::GameObject* row = workerTemplate->parent();
    engine::Scene& scene = *gameObject()->scene();
    {
        // The copies are placed and hidden before any of them wakes up, so each records the
        // spot it was given.
        engine::Scene::ConstructionScope scope(scene);
        for (int i = 0; i < kCollectorCount; ++i) {
            engine::GameObject* copy = scene.Instantiate(*workerTemplate, row);
            // Copies share the template's parent, so local positions can be compared directly:
            // copy 0 lands on the template's own spot and copy 4 stands 0.6 units to its left.
            copy->localPosition =
                workerTemplate->localPosition -
                engine::Vec3{kCollectorSpacingUnits * static_cast<float>(i), 0, 0};
            copy->SetActive(false);
            workers.push_back(copy->GetComponent<Collector>());
        }
    }
    // The others appear as the level's worker count reaches them.
    workers.front()->gameObject()->SetActive(true);
    workerTemplate->SetActive(false);
}

void Warehouse::Start() {
    Workplace::Start();
    GameManager::Instance()->AddUpdateFrame(this);
}

void Warehouse::OnFrameUpdate() {
    // Back to 1 before the effects run, so a value from an earlier frame cannot outlive its
    // effect. The workers come last and see this frame's multipliers.
    upgradeCostMultiplier = 1;
    capacityMultiplier = 1;
    UpdateEffects();
    UpdateWorkers();
}

std::unique_ptr<WorkplaceUpgradeStats> Warehouse::CalculateUpgradeStats(int level) {
    auto stats = std::make_unique<WarehouseUpgradeStats>();
    stats->upgradeLevel = level;
    // The inputs 400, 1 and 0 must match GetCostInputs, or the markers would promise another price
    // than the one charged. Level 1 without boosts or discount costs 400 and carries 600.
    LevelFigures figures = CalculateLevelFigures(level, baseCost, baseCapacity, 1, 0);
    stats->upgradeCost = figures.upgradeCost;
    FillCapacityFigures(*stats, figures.workerCapacity, kIdleFactor);
    stats->workerCount = CalculateWorkerBoost(level);
    return stats;
}

std::optional<LargeNumber> Warehouse::CalculateUpgradeCost(int level) {
    const CostInputs inputs = GetCostInputs();
    return CalculateLevelCost(level, inputs.baseCost, inputs.costFactor, inputs.powerOfTen);
}

Workplace::CostInputs Warehouse::GetCostInputs() const {
    return {baseCost, 1, 0};
}

const WarehouseUpgradeStats* Warehouse::GetWarehouseStats() const {
    // The cast is unchecked: it holds because CalculateUpgradeStats above makes a
    // WarehouseUpgradeStats.
    return static_cast<const WarehouseUpgradeStats*>(activeUpgradeStats.get());
}

const LargeNumber* Warehouse::GetTotalProduction() {
    const WarehouseUpgradeStats* stats = GetWarehouseStats();
    // Points into the active stats, which UpdateActiveStats replaces, so callers should read it at
    // once and not keep it.
    return stats != nullptr ? &stats->idleCapacity : nullptr;
}

void Warehouse::StoreMoney(LargeNumber& num) {
    // A number of its own: the capacity effect must never reach the level's figures.
    lnFillLimit.Set(GetWarehouseStats()->workerCapacity);
    // With a capacity of 600 and a multiplier of 2, one fill may take up to 1200.
    lnFillLimit.Mul(static_cast<double>(capacityMultiplier));
    Elevator* elevator = GameManager::Instance()->GetElevator();
    if (elevator == nullptr) {
        engine::Log::Error("Warehouse: the scene has no elevator to collect from");
        num.ClearToZero();
        return;
    }
    elevator->TakeMoney(num, lnFillLimit);
}

void Warehouse::ReceivedMoney(LargeNumber& num) {
    GameManager* game = GameManager::Instance();
    // Boost first, so the purse gets the raised amount; clearing last keeps the same load from
    // being credited twice.
    game->GetBoostManager().ApplyOnlineBoosts(num);
    game->Earn(num, false, true);
    num.ClearToZero();
}

SavegameWarehouse Warehouse::GetSavegame() const {
    SavegameWarehouse savegame;
    savegame.level = currentLevel;
    savegame.manager = IsManagerAssigned();
    savegame.effects = GetEffectSavegames();
    return savegame;
}

void Warehouse::SetSavegame(const SavegameWarehouse& savegame) {
    currentLevel = savegame.level;
    if (savegame.manager) {
        manager->Assign();
    }
    activeUpgradeStats = CalculateUpgradeStats(currentLevel);
    SetEffectSavegames(savegame.effects);
    // Uses the saved level as it is, while UpdateActiveStats afterwards works out its figures for
    // at least level 1.
    RefreshLevelStats(*activeUpgradeStats);
    UpdateActiveStats();
}

}  // namespace delvora
