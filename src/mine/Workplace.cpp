/*
 * Runs what the workplaces share: levels and prices, boosts, effects, affordability markers and
 * the stepping of workers. The virtual CalculateUpgradeStats turns a level into figures; a
 * purchase sums them over the levels bought, spends the total and only then makes the new level
 * current. Purse changes light the markers from cached price totals, which are summed again when
 * one of their inputs differs. The cost multiplier feeds both paths, so a price shown and a price
 * charged agree only while both read the same value.
 */
#include "mine/Workplace.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "boosts/WorkplaceEffect.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/GameManager.h"
#include "localization/FixedTexts.h"
#include "mine/Manager.h"
#include "mine/Worker.h"

namespace delvora {

namespace {

// Two decimal places, a midpoint to the even digit, as the balance was tuned with: the scaled
// value is rounded, and magnitudes whose hundredths a double cannot hold are kept as they are.
double Round2(double value) {
    constexpr double kLargestRoundable = 1e16;
    // From about 9e15 on a double has no fractional part, so scaling could only add error or
    // overflow. Infinity leaves here too.
    if (std::fabs(value) >= kLargestRoundable) {
        return value;
    }
    // nearbyint follows the current rounding mode, by default to nearest even: 1.125 becomes
    // 112.5, then 112 and 1.12, while 1.375 becomes 137.5, then 138 and 1.38.
    return std::nearbyint(value * 100.0) / 100.0;
}

// round2(rate^(level - 1)), the rate widened to double first.
double GrowthAt(float rate, int level) {
    // Level 1 gives 1 whatever the rate; a rate of 1.1 gives 1.21 at level 3. Widening keeps the
    // float's exact value, so storing the rate as a double could shift the results.
    return Round2(std::pow(static_cast<double>(rate), static_cast<double>(level - 1)));
}

}  // namespace

Workplace::Workplace() = default;
Workplace::~Workplace() = default;

void Workplace::Start() {
    if (txtEffectTime != nullptr) {
        txtEffectTime->SetText("");
    }
    // The sign was built in English; the table is there by now.
    if (txtLevel != nullptr) {
        txtLevel->SetText(FixedTexts::ForLabel("Level\n" + std::to_string(currentLevel)));
    }
    GameManager::Instance()->AddUpdateMoney(this);
    // Sets the markers once now, so they are right before the purse first changes.
    CheckForPotentialUpdates();
}

// --- levels and figures

std::unique_ptr<WorkplaceUpgradeStats> Workplace::CalculateUpgradeStats(int level) {
    (void)level;
    // Without figures nothing can be bought: GetAccumulatedUpgradeStats returns null at its first
    // step and UpgradeLevel leaves before spending.
    return nullptr;
}

std::optional<LargeNumber> Workplace::CalculateUpgradeCost(int level) {
    // The general way builds all the figures for one price. An override may take a shorter way
    // through CalculateLevelCost, but must give the same price, since the markers use this method
    // and a purchase uses the stats.
    std::unique_ptr<WorkplaceUpgradeStats> stats = CalculateUpgradeStats(level);
    if (stats == nullptr) {
        return std::nullopt;
    }
    return stats->upgradeCost;
}

LargeNumber Workplace::CalculateLevelCost(int level, float baseCost, int costFactor,
                                          int powerOfTen) const {
    float boostValue = 1;
    float boostPreValue = 1;
    CalculateMoneyBoostFactors(level, boostValue, boostPreValue);
    return LevelCost(level, boostPreValue, baseCost, costFactor, powerOfTen);
}

LargeNumber Workplace::LevelCost(int level, float boostPreValue, float baseCost, int costFactor,
                                 int powerOfTen) const {
    // The price carries the boosts reached one level earlier, so it jumps the level after a
    // boost; the products stay in single precision up to the widening.
    const float costBase = baseCost * boostPreValue * static_cast<float>(costFactor);
    // With a base of 400 and a x2 boost at level 10, level 10 is still priced from 400 and level
    // 11 from 800, each times its growth.
    LargeNumber cost(static_cast<double>(costBase) * GrowthAt(workplaceStats.costGrowthRate, level),
                     powerOfTen);
    // Applied after the growth was rounded, so an effect scales the finished price.
    cost.Mul(static_cast<double>(upgradeCostMultiplier));
    return cost;
}

Workplace::LevelFigures Workplace::CalculateLevelFigures(int level, float baseCost,
                                                         float baseCapacity, int costFactor,
                                                         int powerOfTen) const {
    float boostValue = 1;
    float boostPreValue = 1;
    // One walk over the boosts serves both figures: the price takes the factor of the level
    // before, the capacity that of the level itself.
    CalculateMoneyBoostFactors(level, boostValue, boostPreValue);

    LevelFigures figures;
    figures.upgradeCost = LevelCost(level, boostPreValue, baseCost, costFactor, powerOfTen);

    // The boost counts here from its own level on. The capacity multiplier of an effect is left
    // out, so these stay the plain figures of the level.
    const float capacityBase = baseCapacity * boostValue;
    figures.workerCapacity.Set(
        GrowthAt(workplaceStats.moneyGrowthRate, level) * static_cast<double>(capacityBase),
        powerOfTen);
    return figures;
}

void Workplace::UpdateActiveStats() {
    // A level below 1 gets the figures of level 1, while currentLevel itself stays as it is. The
    // old stats are freed here, so pointers into them end with this call.
    activeUpgradeStats = CalculateUpgradeStats(std::max(1, currentLevel));
}

WorkplaceUpgradeStats* Workplace::GetActiveStats() {
    // Worked out anew on each call, so the cost carries the present multiplier; a pointer from an
    // earlier call is no longer valid.
    UpdateActiveStats();
    return activeUpgradeStats.get();
}

std::unique_ptr<WorkplaceUpgradeStats> Workplace::GetUpgradeStats(UpgradeStep upgradeStep) {
    return GetAccumulatedUpgradeStats(LevelCountOf(upgradeStep));
}

std::unique_ptr<WorkplaceUpgradeStats> Workplace::GetAccumulatedUpgradeStats(int upgradeCount) {
    // -1 is what LevelCountOf gives for Max; 0 and other negative counts yield null.
    const bool buyMax = upgradeCount == -1;
    if (upgradeCount < 1 && !buyMax) {
        return nullptr;
    }
    const int lastStep = buyMax ? maxUpgradeLevel : upgradeCount;
    GameManager* game = GameManager::Instance();
    std::unique_ptr<WorkplaceUpgradeStats> previous;
    for (int i = 1; i <= lastStep; ++i) {
        std::unique_ptr<WorkplaceUpgradeStats> current =
            CalculateUpgradeStats(std::min(currentLevel + i, maxUpgradeLevel));
        if (current == nullptr) {
            return previous;
        }
        if (i >= 2) {
            // A step past the top ends the walk with what was gathered. From level 2998 with a top
            // of 3000, x10 returns level 3000 and the price of two levels.
            if (currentLevel + i > maxUpgradeLevel) {
                return previous;
            }
            // Added before the money test, so Max compares the purse with the whole total and not
            // with the last level's price.
            current->upgradeCost.Add(previous->upgradeCost);
            // The first level is taken without a money test: Max always offers one level.
            if (buyMax && !game->HasMoney(current->upgradeCost)) {
                return previous;
            }
        }
        previous = std::move(current);
    }
    return previous;
}

void Workplace::UpgradeLevel(UpgradeStep upgradeStep) {
    std::unique_ptr<WorkplaceUpgradeStats> s = GetUpgradeStats(upgradeStep);
    GameManager* game = GameManager::Instance();
    // TrySpend tests and pays in one call. A fixed step the purse cannot pay in full buys nothing,
    // not fewer levels.
    if (s == nullptr || !game->TrySpend(s->upgradeCost, true, false)) {
        return;
    }
    // Chosen before RefreshLevelStats overwrites currentLevel, the level the purchase started
    // from.
    const std::string_view sound = UpgradeSound(moneyBoost, currentLevel, s->upgradeLevel);
    RefreshLevelStats(*s);
    // The purchase's stats carry a summed price, so the active ones are worked out again for the
    // new level. Listeners are told after that and find the new figures.
    UpdateActiveStats();
    game->OnWorkplaceUpdate.Raise(this);
    game->PlaySound(sound);
}

std::string_view Workplace::UpgradeSound(std::vector<WorkplaceBoost>& moneyBoost, int fromLevel,
                                         int toLevel) {
    const WorkplaceBoost* nextBoost = GetNextBoost(moneyBoost, fromLevel);
    // A boost anywhere in the bought range counts: with one at level 25, going from 24 to 34 plays
    // the boost sound, and so does 24 to 25.
    return nextBoost != nullptr && toLevel >= nextBoost->requiredLevel ? "Level_Boost"
                                                                       : "Level_Upgrade";
}

void Workplace::RefreshLevelStats(const WorkplaceUpgradeStats& s) {
    currentLevel = s.upgradeLevel;
    if (txtLevel != nullptr) {
        txtLevel->SetText(FixedTexts::ForLabel("Level\n" + std::to_string(currentLevel)));
    }
    // Workers beyond the count are left as they are (the tutorial may have shown or hidden them).
    const int shown = std::min<int>(s.workerCount, static_cast<int>(workers.size()));
    for (int i = 0; i < shown; ++i) {
        workers[i]->gameObject()->SetActive(true);
    }
}

// --- boosts

void Workplace::CalculateMoneyBoostFactors(int level, float& boostValue,
                                           float& boostPreValue) const {
    boostValue = 1;
    boostPreValue = 1;
    for (const WorkplaceBoost& boost : moneyBoost) {
        // Stopping here needs the list in ascending order of requiredLevel. With x2 at 10 and x3
        // at 25, level 25 gives 6 for boostValue and 2 for boostPreValue; at 26 both are 6.
        if (boost.requiredLevel > level) {
            break;
        }
        boostValue *= boost.value;
        if (boost.requiredLevel <= level - 1) {
            boostPreValue *= boost.value;
        }
    }
}

int Workplace::CalculateWorkerBoost(int level) const {
    int count = 1;
    for (const WorkplaceBoost& boost : workerBoost) {
        if (boost.requiredLevel > level) {
            break;
        }
        // Each boost adds whole workers to the one there from the start; a fraction in its value
        // is cut off.
        count += static_cast<int>(boost.value);
    }
    return count;
}

WorkplaceBoost* Workplace::GetNextBoost(std::vector<WorkplaceBoost>& boost, int level) {
    for (std::size_t i = 0; i < boost.size(); ++i) {
        if (boost[i].requiredLevel > level) {
            if (i > 0) {
                // The link is written into the list on lookup, which is why the list is not const.
                // It and the returned pointer hold only while the vector is not resized.
                boost[i].previousBoost = &boost[i - 1];
            }
            return &boost[i];
        }
    }
    return nullptr;
}

float Workplace::GetBoostProgress(const std::vector<WorkplaceBoost>& boost, int level) {
    for (const WorkplaceBoost& entry : boost) {
        if (entry.requiredLevel > level) {
            // Measured from zero, not from the boost before: level 15 on the way to 25 gives 0.6.
            return static_cast<float>(level) / static_cast<float>(entry.requiredLevel);
        }
    }
    return static_cast<float>(level);
}

const LargeNumber* Workplace::GetTotalProduction() {
    engine::Log::Message("du");
    return nullptr;
}

// --- money and markers

void Workplace::OnMoneyUpdate(const LargeNumber& money) {
    (void)money;
    // A shaft not bought yet shows no markers and costs nothing to skip.
    if (gameObject()->activeInHierarchy()) {
        CheckForPotentialUpdates();
    }
}

bool Workplace::MarkerPricesCurrent() const {
    const MarkerPrices& prices = markerPrices;
    // Each input of a marker price is compared with its stored copy, so a new price input must be
    // added here and where CheckForPotentialUpdates stores them. Exact float comparison works
    // because the copies were taken unchanged.
    if (!prices.valid || prices.level != currentLevel || prices.maxLevel != maxUpgradeLevel ||
        prices.costMultiplier != upgradeCostMultiplier ||
        prices.costGrowthRate != workplaceStats.costGrowthRate ||
        prices.markers != sprPotentialUpdates.size() || prices.boosts.size() != moneyBoost.size() ||
        !(prices.inputs == GetCostInputs())) {
        return false;
    }
    for (std::size_t i = 0; i < moneyBoost.size(); ++i) {
        // Compared by content, as an entry can change while the count stays. The sizes were found
        // equal above, so the index fits both lists.
        if (prices.boosts[i].first != moneyBoost[i].requiredLevel ||
            prices.boosts[i].second != moneyBoost[i].value) {
            return false;
        }
    }
    return true;
}

void Workplace::SumMarkerPrices() {
    // Marker i is lit while the purse pays GetAccumulatedUpgradeStats(i + 1), and so are all
    // before it. One walk sums the prices as that does, level after level; past the highest
    // level the total stays that of the levels there are.
    markerPrices.totals.clear();
    std::optional<LargeNumber> total;
    bool complete = false;
    for (std::size_t i = 0; i < sprPotentialUpdates.size(); ++i) {
        const int step = static_cast<int>(i) + 1;
        if (!complete) {
            std::optional<LargeNumber> cost =
                CalculateUpgradeCost(std::min(currentLevel + step, maxUpgradeLevel));
            // From level 2998 with a top of 3000, four markers get the price of 2999, then that
            // plus the price of 3000, and the same sum twice more, so the last three light
            // together.
            if (!cost || (step >= 2 && currentLevel + step > maxUpgradeLevel)) {
                complete = true;
            } else {
                if (step >= 2) {
                    // total holds a value here: a missing first price leaves the loop at step 1.
                    cost->Add(*total);
                }
                total = cost;
            }
        }
        if (!total) {
            break;  // no total now means none later either
        }
        markerPrices.totals.push_back(*total);
    }
}

void Workplace::CheckForPotentialUpdates() {
    std::size_t lit = 0;
    // At the top level nothing is left to buy, so lit stays 0 and every marker goes off.
    if (currentLevel < maxUpgradeLevel) {
        MarkerPrices& prices = markerPrices;
        if (!MarkerPricesCurrent()) {
            SumMarkerPrices();
            prices.valid = true;
            prices.level = currentLevel;
            prices.maxLevel = maxUpgradeLevel;
            prices.costMultiplier = upgradeCostMultiplier;
            prices.costGrowthRate = workplaceStats.costGrowthRate;
            prices.inputs = GetCostInputs();
            prices.boosts.clear();
            for (const WorkplaceBoost& boost : moneyBoost) {
                prices.boosts.emplace_back(boost.requiredLevel, boost.value);
            }
            prices.markers = sprPotentialUpdates.size();
        }
        GameManager* game = GameManager::Instance();
        // Stops at the first total the purse cannot pay: with 1000 against 400, 900 and 1500, two
        // markers light.
        while (lit < prices.totals.size() && game->HasMoney(prices.totals[lit])) {
            ++lit;
        }
    }
    // Only changes reach the markers: switching every one off and on again on each change of
    // the purse was most of this work.
    for (std::size_t i = 0; i < sprPotentialUpdates.size(); ++i) {
        sprPotentialUpdates[i]->SetEnabled(i < lit);
    }
}

// --- effects

void Workplace::AddEffect(WorkplaceEffect* effect) {
    // The new effect takes the place of any other. The list holds plain pointers, so an effect
    // must outlive its stay here.
    activeEffects.clear();
    activeEffects.push_back(effect);
}

WorkplaceEffect* Workplace::GetEffect() {
    // More than a getter: effects that have run their course leave the list here, since
    // UpdateActiveEffects only skips them.
    const std::size_t dropped = std::erase_if(activeEffects, [](WorkplaceEffect* e) {
        return e->GetState() == WorkplaceEffect::State::Ready;
    });
    // The per-frame step no longer sees the dropped effect, so it would never restore the look
    // it had set (a grey manager, a frozen time) itself.
    if (dropped > 0 && activeEffects.empty()) {
        ShowNoEffect();
    }
    return activeEffects.empty() ? nullptr : activeEffects.front();
}

void Workplace::ShowNoEffect() {
    if (manager != nullptr) {
        manager->SetCooldown(false);
    }
    if (txtEffectTime != nullptr) {
        txtEffectTime->SetText("");
    }
}

void Workplace::UpdateActiveEffects() {
    // Effects only act, and their clocks are only read, while the workplace has a manager.
    if (!IsManagerAssigned()) {
        return;
    }
    for (WorkplaceEffect* effect : activeEffects) {
        const WorkplaceEffect::State state = effect->GetState();
        if (effect->HasStateChanged()) {
            // An effect's change of state can alter prices while the purse stays the same, so the
            // money listeners are prompted from here.
            GameManager::Instance()->TriggerMoneyChange();
        }
        // Set for each effect in turn; with several in the list the last one decides the manager's
        // look.
        manager->SetCooldown(state == WorkplaceEffect::State::Cooldown);
        if (state == WorkplaceEffect::State::Ready) {
            if (txtEffectTime != nullptr) {
                txtEffectTime->SetText("");
            }
            continue;
        }
        if (txtEffectTime != nullptr) {
            txtEffectTime->SetText(FixedTexts::ForLabel(effect->GetTimeAsString()));
        }
        if (state == WorkplaceEffect::State::Active) {
            // Runs on every update of the active phase, as the multipliers it sets last for one
            // update. During the cooldown only the time is shown.
            effect->UpdateEffect();
        }
    }
}

std::vector<SavegameWorkplaceEffect> Workplace::GetEffectSavegames() const {
    std::vector<SavegameWorkplaceEffect> records;
    for (WorkplaceEffect* effect : activeEffects) {
        auto found =
            std::find_if(possibleEffects.begin(), possibleEffects.end(),
                         [effect](const auto& possible) { return possible.get() == effect; });
        // Effects are matched by address. One that is not among the possible effects has no
        // position to serve as its id, so it is not saved.
        if (found == possibleEffects.end()) {
            continue;
        }
        SavegameWorkplaceEffect record = effect->GetSavegame();
        // Overwrites whatever id the effect put in its record; the third possible effect is saved
        // as 2.
        record.id = static_cast<std::int32_t>(found - possibleEffects.begin());
        records.push_back(record);
    }
    return records;
}

void Workplace::SetEffectSavegames(const std::vector<SavegameWorkplaceEffect>& records) {
    for (const SavegameWorkplaceEffect& record : records) {
        // An id outside the list is skipped before it is cast to an unsigned index.
        if (record.id < 0 || record.id >= static_cast<std::int32_t>(possibleEffects.size())) {
            continue;
        }
        WorkplaceEffect* effect = possibleEffects[static_cast<std::size_t>(record.id)].get();
        effect->SetSavegame(record);
        // Appended directly, because AddEffect clears the list and would keep only the last
        // record.
        activeEffects.push_back(effect);
    }
}

// --- workers

void Workplace::UpdateWorkers() {
    const bool managed = IsManagerAssigned();
    for (std::size_t id = 0; id < workers.size(); ++id) {
        // A managed workplace works without taps.
        if (managed) {
            // Set before the step, so an idle worker can start its next cycle in this same update.
            workers[id]->ContinueAnimating();
        }
        workers[id]->UpdateWorker(static_cast<int>(id));
    }
}

void Workplace::WorkerAction() {
    for (Worker* worker : workers) {
        // Lets each worker start one more cycle; a worker clears the flag when its cycle ends.
        worker->ContinueAnimating();
    }
}

bool Workplace::IsWorkerContinueAnimating() const {
    return std::any_of(workers.begin(), workers.end(),
                       [](const Worker* w) { return w->IsContinueAnimating(); });
}

void Workplace::HideWorkers() {
    for (Worker* worker : workers) {
        worker->gameObject()->SetActive(false);
    }
}

void Workplace::ShowWorkers() {
    // No figures yet means no known worker count, so nothing is shown.
    if (activeUpgradeStats == nullptr) {
        return;
    }
    // Undoes HideWorkers up to the count of the active figures, which can differ from the workers
    // visible before they were hidden.
    const int shown =
        std::min<int>(activeUpgradeStats->workerCount, static_cast<int>(workers.size()));
    for (int i = 0; i < shown; ++i) {
        workers[i]->gameObject()->SetActive(true);
    }
}

}  // namespace delvora
