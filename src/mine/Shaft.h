#pragma once

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "core/LargeNumber.h"
#include "game/IFrameUpdate.h"
#include "game/Savegame.h"
#include "mine/Workplace.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace delvora {

// One level of the mine: up to five diggers carry loads from the rock face to the shaft's
// storage, which only the elevator empties. Prices and loads scale by ten per shaft of depth.
class Shaft : public Workplace, public IFrameUpdate {
public:
    static constexpr int kDiggerCount = 5;
    static constexpr float kDiggerSpacingUnits =
        0.15f;  // each digger starts this far left of the one before
    static constexpr int kMaxLevel = 900;

    Shaft();

    // Set by the scene.
    engine::GameObject* workerTemplate = nullptr;   // the diggers are copies of it
    engine::GameObject* explosionEffect = nullptr;  // shown when the shaft is bought
    engine::TextRenderer* txtShaftNum = nullptr;
    engine::TextRenderer* txtStoredCash = nullptr;
    std::vector<engine::SpriteRenderer*> storageIndicators;  // under 5, 5 or more, 10 or more loads

    // Draws an integer in [minInclusive, maxExclusive) for the managed pre-run; tests replace it.
    std::function<int(int minInclusive, int maxExclusive)> randomRange;

    // Numbers the shaft and, the first time, creates its diggers. Called by the shaft manager
    // on the hidden copy right after creating it.
    void Init(int newShaftNum);
    int GetShaftNum() const { return shaftNum; }

    // Creation (first shown): template hidden, figures computed, storage shown.
    void Awake() override;
    // Scene start: listeners, the workplace-updated event, and a managed shaft's pre-run.
    void Start() override;
    void OnFrameUpdate() override;

    std::unique_ptr<WorkplaceUpgradeStats> CalculateUpgradeStats(int level) override;
    std::optional<LargeNumber> CalculateUpgradeCost(int level) override;
    CostInputs GetCostInputs() const override;
    const LargeNumber* GetTotalProduction() override;
    // The current level's figures; none before the shaft was first shown.
    const ShaftUpgradeStats* GetShaftStats() const;

    // A digger finished digging: its load becomes the current capacity times the capacity
    // multiplier. The storage is not touched.
    void StoreMoney(LargeNumber& num);
    // A digger delivered its load.
    void ReceivedMoney(const LargeNumber& lnReceived);
    // The storage itself: the elevator takes from it in place, then calls Taken().
    LargeNumber& GetStoredCurrency() { return storedCurrency; }
    void Taken() { RefreshStorage(); }
    // The purchase effect, shown before the shaft itself.
    void Explode();

    SavegameMineShaft GetSavegame() const;
    void SetSavegame(const SavegameMineShaft& savegame);

private:
    // Stored amount and the three-step fill indicator.
    void RefreshStorage();
    // The storage indicator the stored money lights, or -1 for none.
    int LitStorageIndicator();
    // Managed diggers start spread over their cycle: a few hundred frames are run at once.
    void PreRunManagedWorkers();

    int shaftNum = 0;
    LargeNumber storedCurrency;
    // The diggers refresh the storage several times a second, mostly with the amount and the
    // figures it was last refreshed with: what was shown, and the thresholds, are kept with what
    // they were made from.
    bool shownKnown = false;  // txtStoredCash shows `shown` in `shownFormat`
    LargeNumber shown;
    NumberFormat shownFormat = NumberFormat::LetterCode;
    bool thresholdsKnown = false;  // lnStore_1 and lnStore_2 belong to these two figures
    LargeNumber thresholdsCapacity;
    int thresholdsWorkerCount = 0;
    LargeNumber lnStore_2;  // the upper indicator threshold
    LargeNumber lnStore_1;  // the lower indicator threshold
    float baseCost = 12;
    float baseCapacity = 10;
    std::minstd_rand randomEngine;
};

}  // namespace delvora
