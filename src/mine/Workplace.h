#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/LargeNumber.h"
#include "engine/Component.h"
#include "game/IMoneyUpdate.h"
#include "game/IUpgradable.h"
#include "game/Savegame.h"
#include "mine/Manager.h"
#include "mine/UpgradeStep.h"
#include "mine/WorkplaceBoost.h"
#include "mine/WorkplaceStats.h"
#include "mine/WorkplaceUpgradeStats.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace delvora {

class Worker;
class WorkplaceEffect;

// The common base of a shaft, the elevator and the warehouse: level and cap, the figures and
// prices of levels, the boosts, buying levels, the upgrade markers, the one effect slot with the
// two multipliers an effect may set, and the workers driven every frame. The kinds supply the
// figures of a level, their own frame work and their save records.
class Workplace : public engine::Component, public IUpgradable, public IMoneyUpdate {
public:
    Workplace();
    ~Workplace() override;

    // Set by the scene.
    std::vector<WorkplaceBoost> moneyBoost;                    // multiply capacity from a level on
    std::vector<WorkplaceBoost> workerBoost;                   // add workers from a level on
    std::vector<engine::SpriteRenderer*> sprPotentialUpdates;  // lit one per affordable level
    WorkplaceStats workplaceStats;
    Manager* manager = nullptr;                     // every workplace has one, hired or not
    engine::TextRenderer* txtEffectTime = nullptr;  // may be absent
    engine::TextRenderer* txtLevel = nullptr;

    // Scene start (each kind runs this first): effect label cleared, money listener, markers.
    void Start() override;

    // --- levels and figures
    void UpgradeLevel(UpgradeStep upgradeStep) override;
    int GetUpgradeLevel() const override { return currentLevel; }
    int GetMaxUpgradeLevel() const override { return maxUpgradeLevel; }
    // A new record of the figures of a level; none for a bare workplace.
    virtual std::unique_ptr<WorkplaceUpgradeStats> CalculateUpgradeStats(int level);
    // The price of a level exactly as CalculateUpgradeStats gives it, without building the rest
    // of the record (the upgrade markers ask on every change of the purse); none where it gives
    // none.
    virtual std::optional<LargeNumber> CalculateUpgradeCost(int level);
    void UpdateActiveStats();
    // The current level's figures (recomputed by the call).
    WorkplaceUpgradeStats* GetActiveStats();
    // The current level's figures as last computed; may be none before the workplace is shown.
    WorkplaceUpgradeStats* GetActiveStatsRecord() const { return activeUpgradeStats.get(); }
    // What the upgrade menus show and what UpgradeLevel buys for a step.
    std::unique_ptr<WorkplaceUpgradeStats> GetUpgradeStats(UpgradeStep upgradeStep);
    // The figures of the level reached by buying upgradeCount levels (-1: as many as the purse
    // allows, at least one), with the total price; none for other counts below 1.
    std::unique_ptr<WorkplaceUpgradeStats> GetAccumulatedUpgradeStats(int upgradeCount);
    // Makes s's level the current one: level sign, newly earned workers shown.
    void RefreshLevelStats(const WorkplaceUpgradeStats& s);

    // --- boosts
    void CalculateMoneyBoostFactors(int level, float& boostValue, float& boostPreValue) const;
    int CalculateWorkerBoost(int level) const;
    // The first entry above level, or none; points its previousBoost at the entry before it.
    static WorkplaceBoost* GetNextBoost(std::vector<WorkplaceBoost>& boost, int level);
    static float GetBoostProgress(const std::vector<WorkplaceBoost>& boost, int level);
    // "Level_Boost" when a purchase from fromLevel to toLevel reaches the next money boost,
    // else "Level_Upgrade".
    static std::string_view UpgradeSound(std::vector<WorkplaceBoost>& moneyBoost, int fromLevel,
                                         int toLevel);

    // Production per second while away; none for a bare workplace. The number is the figures'
    // own: read it, do not change it.
    virtual const LargeNumber* GetTotalProduction();

    // --- money and markers
    void OnMoneyUpdate(const LargeNumber& money) override;
    void CheckForPotentialUpdates();

    // --- effects
    // A workplace runs one effect at a time: the slot is emptied first.
    void AddEffect(WorkplaceEffect* effect);
    // The running or cooling effect; Ready entries are dropped first.
    WorkplaceEffect* GetEffect();
    const std::vector<std::unique_ptr<WorkplaceEffect>>& GetAllPossibleEffects() const {
        return possibleEffects;
    }
    // Every workplace calls it every frame, and almost always with no effect in the slot.
    void UpdateEffects() {
        if (!activeEffects.empty()) {
            UpdateActiveEffects();
        }
    }
    // For the rest of the frame; the kinds reset both to 1 at the start of their frame work.
    void SetUpgradeCostMultiplier(float f) { upgradeCostMultiplier = f; }
    void SetCapacityMultiplier(float f) { capacityMultiplier = f; }
    float GetUpgradeCostMultiplier() const { return upgradeCostMultiplier; }
    float GetCapacityMultiplier() const { return capacityMultiplier; }

    // --- workers
    const std::vector<Worker*>& GetWorkers() const { return workers; }
    void UpdateWorkers();
    // The player tapped the workplace (its tap area's click action).
    virtual void WorkerAction();
    virtual bool IsWorkerContinueAnimating() const;
    void HideWorkers();
    void ShowWorkers();

protected:
    // UpdateWorkers for a kind whose workers are all of the final class W, which supplies the
    // loop (W::UpdateAll) where its update can be inlined: a full mine runs 250 of them a frame.
    template <typename W>
    void UpdateWorkersOf() {
        W::UpdateAll(workers, IsManagerAssigned());
    }

    // Price and load of one level by the level formula shared by every kind. costFactor is the
    // shaft number + 1 for a shaft and 1 otherwise; powerOfTen scales both figures.
    struct LevelFigures {
        LargeNumber upgradeCost;
        LargeNumber workerCapacity;
    };
    LevelFigures CalculateLevelFigures(int level, float baseCost, float baseCapacity,
                                       int costFactor, int powerOfTen) const;
    // Its price alone.
    LargeNumber CalculateLevelCost(int level, float baseCost, int costFactor, int powerOfTen) const;
    // Fills capacity, speed (half the capacity) and idle production of a kind's record.
    template <typename Stats>
    static void FillCapacityFigures(Stats& stats, const LargeNumber& workerCapacity,
                                    double idleFactor) {
        stats.workerCapacity.Set(workerCapacity);
        stats.idleCapacity.Set(stats.workerCapacity);
        stats.idleCapacity.Mul(idleFactor);
        stats.workerSpeed.Set(stats.workerCapacity);
        stats.workerSpeed.Mul(0.5);
    }

    // What a kind's level prices are made of besides the level, the boosts and the growth rate:
    // the markers sum the prices again when any of it changed.
    struct CostInputs {
        float baseCost = 0;
        int costFactor = 1;
        int powerOfTen = 0;
        bool operator==(const CostInputs&) const = default;
    };
    virtual CostInputs GetCostInputs() const { return {}; }

    // The kinds' save records carry the active effects by their position among the possible ones.
    std::vector<SavegameWorkplaceEffect> GetEffectSavegames() const;
    void SetEffectSavegames(const std::vector<SavegameWorkplaceEffect>& records);

    bool IsManagerAssigned() const { return manager != nullptr && manager->IsAssigned(); }
    // The manager in its working colour and no effect time: the look of an empty effect slot.
    void ShowNoEffect();

    float upgradeCostMultiplier = 1;
    float capacityMultiplier = 1;
    int currentLevel = 1;
    int maxUpgradeLevel = 1;  // each kind sets its cap
    std::unique_ptr<WorkplaceUpgradeStats> activeUpgradeStats;
    std::vector<WorkplaceEffect*> activeEffects;                    // at most one entry
    std::vector<std::unique_ptr<WorkplaceEffect>> possibleEffects;  // position = saved id
    std::vector<Worker*> workers;                                   // position = worker id

private:
    // Marker i is lit while the purse holds totals[i]; the totals only change with the prices, so
    // they are summed again only when an input of the prices changed, not on every purse change.
    struct MarkerPrices {
        bool valid = false;
        int level = 0;
        int maxLevel = 0;
        float costMultiplier = 0;
        float costGrowthRate = 0;
        CostInputs inputs;
        std::vector<std::pair<int, float>> boosts;  // moneyBoost's levels and values
        std::size_t markers = 0;
        std::vector<LargeNumber> totals;  // one a marker, or none when no level has a price
    };
    MarkerPrices markerPrices;
    bool MarkerPricesCurrent() const;
    void SumMarkerPrices();

    void UpdateActiveEffects();
    LargeNumber LevelCost(int level, float boostPreValue, float baseCost, int costFactor,
                          int powerOfTen) const;
};

}  // namespace delvora
