#include "mine/Shaft.h"

#include <bit>
#include <cstdint>
#include <string>

#include "boosts/WorkplaceEffectFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/GameManager.h"
#include "mine/Digger.h"
#include "mine/Manager.h"

namespace delvora {

namespace {
// A shaft's production per second while away, per unit of one digger's load.
constexpr double kIdleFactor = 0.0008333333333333334;
// Frames run at once for a managed shaft at scene start: a fresh draw before every run.
constexpr int kPreRunDrawMin = 500;
constexpr int kPreRunDrawMaxExclusive = 2000;
// Loads of all diggers together that move the fill indicator up a step.
constexpr int kIndicatorLoadsMiddle = 5;
constexpr int kIndicatorLoadsFull = 10;
}  // namespace

Shaft::Shaft() : randomEngine(std::random_device{}()) {
    maxUpgradeLevel = kMaxLevel;
    // In this order: the position is the effect's id in the save file.
    possibleEffects.push_back(WorkplaceEffectFactory::CreateCapacityIncrease(this));
    possibleEffects.push_back(WorkplaceEffectFactory::CreateUpgradeCostReduction70(this));
    possibleEffects.push_back(WorkplaceEffectFactory::CreateWorkerSpeedIncrease(this));
    randomRange = [this](int minInclusive, int maxExclusive) {
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(randomEngine);
    };
}

void Shaft::Init(int newShaftNum) {
    shaftNum = newShaftNum;
    txtShaftNum->SetText(std::to_string(shaftNum + 1));
    if (!workers.empty()) {
        return;
    }
    engine::GameObject* row = workerTemplate->parent();
    {
        // The copies are placed and hidden before any of them wakes up, so each records the
        // spot it was given.
        engine::Scene::ConstructionScope scope(*gameObject()->scene());
        for (int i = 0; i < kDiggerCount; ++i) {
            engine::GameObject* copy = gameObject()->scene()->Instantiate(*workerTemplate, row);
            copy->localPosition = workerTemplate->localPosition -
                                  engine::Vec3{kDiggerSpacingUnits * static_cast<float>(i), 0, 0};
            copy->SetActive(false);
            workers.push_back(copy->GetComponent<Digger>());
        }
    }
    // The others appear as the level's worker count reaches them.
    workers.front()->gameObject()->SetActive(true);
}

void Shaft::Awake() {
    workerTemplate->SetActive(false);
    txtStoredCash->SetText("0");
    shownKnown = false;
    UpdateActiveStats();
    RefreshStorage();
}

void Shaft::Start() {
    Workplace::Start();
    GameManager* game = GameManager::Instance();
    game->AddUpdateFrame(this);
    game->OnWorkplaceUpdate.Raise(this);
    if (IsManagerAssigned()) {
        PreRunManagedWorkers();
    }
}

void Shaft::PreRunManagedWorkers() {
    int runsDone = 0;
    while (runsDone < randomRange(kPreRunDrawMin, kPreRunDrawMaxExclusive)) {
        UpdateWorkersOf<Digger>();
        ++runsDone;
    }
}

void Shaft::OnFrameUpdate() {
    upgradeCostMultiplier = 1;
    capacityMultiplier = 1;
    UpdateEffects();
    UpdateWorkersOf<Digger>();
}

std::unique_ptr<WorkplaceUpgradeStats> Shaft::CalculateUpgradeStats(int level) {
    auto stats = std::make_unique<ShaftUpgradeStats>();
    stats->upgradeLevel = level;
    LevelFigures figures =
        CalculateLevelFigures(level, baseCost, baseCapacity, shaftNum + 1, shaftNum);
    stats->upgradeCost = figures.upgradeCost;
    FillCapacityFigures(*stats, figures.workerCapacity, kIdleFactor);
    stats->workerCount = CalculateWorkerBoost(level);
    return stats;
}

std::optional<LargeNumber> Shaft::CalculateUpgradeCost(int level) {
    const CostInputs inputs = GetCostInputs();
    return CalculateLevelCost(level, inputs.baseCost, inputs.costFactor, inputs.powerOfTen);
}

Workplace::CostInputs Shaft::GetCostInputs() const {
    return {baseCost, shaftNum + 1, shaftNum};
}

const ShaftUpgradeStats* Shaft::GetShaftStats() const {
    return static_cast<const ShaftUpgradeStats*>(activeUpgradeStats.get());
}

const LargeNumber* Shaft::GetTotalProduction() {
    const ShaftUpgradeStats* stats = GetShaftStats();
    if (stats == nullptr) {
        engine::Log::Message("WTD");
        return nullptr;
    }
    return &stats->idleCapacity;
}

void Shaft::StoreMoney(LargeNumber& num) {
    num.Set(GetShaftStats()->workerCapacity);
    num.Mul(static_cast<double>(capacityMultiplier));
    RefreshStorage();
}

void Shaft::ReceivedMoney(const LargeNumber& lnReceived) {
    storedCurrency.Add(lnReceived);
    RefreshStorage();
}

namespace {
bool SameBits(const LargeNumber& a, const LargeNumber& b) {
    return std::bit_cast<std::uint64_t>(a.Get()) == std::bit_cast<std::uint64_t>(b.Get()) &&
           a.GetExp() == b.GetExp();
}
}  // namespace

void Shaft::RefreshStorage() {
    const NumberFormat format = LargeNumber::GetNumberFormat();
    if (!shownKnown || !SameBits(shown, storedCurrency) || shownFormat != format) {
        txtStoredCash->SetText(storedCurrency.GetAsString());
        shown = storedCurrency;
        shownFormat = format;
        shownKnown = true;
    }
    // Only the indicator that changes is switched: diggers refresh the storage all the time.
    const int lit = LitStorageIndicator();
    for (std::size_t i = 0; i < storageIndicators.size(); ++i) {
        storageIndicators[i]->SetEnabled(static_cast<int>(i) == lit);
    }
}

int Shaft::LitStorageIndicator() {
    const ShaftUpgradeStats* stats = GetShaftStats();
    if (storedCurrency.IsZero() || stats == nullptr || storageIndicators.size() < 3) {
        return -1;
    }
    // How many loads of all diggers together wait: under 5, at least 5, at least 10. The
    // capacity multiplier of a running effect is left out.
    if (!thresholdsKnown || !SameBits(thresholdsCapacity, stats->workerCapacity) ||
        thresholdsWorkerCount != stats->workerCount) {
        lnStore_2.Set(stats->workerCapacity);
        lnStore_2.Mul(static_cast<double>(stats->workerCount * kIndicatorLoadsFull));
        lnStore_1.Set(stats->workerCapacity);
        lnStore_1.Mul(static_cast<double>(stats->workerCount * kIndicatorLoadsMiddle));
        thresholdsCapacity = stats->workerCapacity;
        thresholdsWorkerCount = stats->workerCount;
        thresholdsKnown = true;
    }
    if (storedCurrency.IsLargerOrEqual(lnStore_2)) {
        return 2;
    }
    return storedCurrency.IsLargerOrEqual(lnStore_1) ? 1 : 0;
}

void Shaft::Explode() {
    // Detached first: the shaft is still hidden, and the explosion must show all the same.
    explosionEffect->SetParent(nullptr, true);
    explosionEffect->SetActive(true);
    GameManager::Instance()->PlaySound("Shaft_Explosion");
}

SavegameMineShaft Shaft::GetSavegame() const {
    SavegameMineShaft savegame;
    savegame.level = currentLevel;
    savegame.manager = IsManagerAssigned();
    savegame.storedMoney = storedCurrency.GetAsExpStr();
    savegame.effects = GetEffectSavegames();
    return savegame;
}

void Shaft::SetSavegame(const SavegameMineShaft& savegame) {
    currentLevel = savegame.level;
    if (savegame.manager) {
        manager->Assign();
    }
    storedCurrency = LargeNumber::Parse(savegame.storedMoney);
    activeUpgradeStats = CalculateUpgradeStats(currentLevel);
    SetEffectSavegames(savegame.effects);
    RefreshLevelStats(*activeUpgradeStats);
    UpdateActiveStats();
    RefreshStorage();
}

}  // namespace delvora
