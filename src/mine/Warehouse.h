#pragma once

#include <memory>

#include "core/LargeNumber.h"
#include "game/IFrameUpdate.h"
#include "game/Savegame.h"
#include "mine/Workplace.h"

namespace engine {
class GameObject;
}

namespace delvora {

// Closes the money loop: its collectors carry money from the elevator building to the
// warehouse, which credits the purse with the running boost applied. It keeps no money of its
// own: money is in the building, in a cart or in the purse.
class Warehouse : public Workplace, public IFrameUpdate {
public:
    static constexpr int kCollectorCount = 5;
    static constexpr float kCollectorSpacingUnits = 0.15f;  // each starts this far left of the last
    static constexpr int kMaxLevel = 3000;

    Warehouse();

    // Set by the scene.
    engine::GameObject* workerTemplate = nullptr;  // the collectors are copies of it

    // Creation: the five collectors copied from the template, the first shown.
    void Awake() override;
    // Scene start: the workplace's step, then the frame listener.
    void Start() override;
    void OnFrameUpdate() override;

    std::unique_ptr<WorkplaceUpgradeStats> CalculateUpgradeStats(int level) override;
    std::optional<LargeNumber> CalculateUpgradeCost(int level) override;
    CostInputs GetCostInputs() const override;
    const LargeNumber* GetTotalProduction() override;
    // The current level's figures; none before the warehouse was created.
    const WarehouseUpgradeStats* GetWarehouseStats() const;

    // A collector finished filling: num becomes what it takes out of the elevator building, at
    // most one capacity times the capacity multiplier. The level's figures are not changed.
    void StoreMoney(LargeNumber& num);
    // A collector hands num in: boosted, credited to the purse, then cleared.
    void ReceivedMoney(LargeNumber& num);

    // Loads in transit are not saved.
    SavegameWarehouse GetSavegame() const;
    void SetSavegame(const SavegameWarehouse& savegame);

private:
    void CreateCollectors();

    float baseCost = 400;
    float baseCapacity = 600;
    LargeNumber lnFillLimit;  // scratch: one fill's limit with this frame's capacity multiplier
};

}  // namespace delvora
