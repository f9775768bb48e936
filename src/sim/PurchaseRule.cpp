/*
 * Estimates what each possible purchase would add to the income and picks one to buy or to save
 * for. Choose() asks Candidates() for the list, which takes one snapshot of the rates and passes
 * it to the Add methods. They price a purchase as the difference in Delivery() with and without
 * it, and Purchase::Ratio() makes the results comparable as gain per money spent. Nothing is
 * bought here; the caller gets the choice.
 */
#include "sim/PurchaseRule.h"

#include <algorithm>
#include <cmath>

#include "boosts/Barrier.h"
#include "boosts/WorkplaceEffect.h"
#include "boosts/WorkplaceEffectUpgradeCostMultiplier.h"
#include "game/GameManager.h"
#include "mine/Elevator.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "mine/Warehouse.h"
#include "mine/WorkplaceUpgradeStats.h"
#include "sim/MineControls.h"

namespace delvora::sim {

namespace {

// An effect runs 30 minutes of every 90: its doubled rate counts a third.
constexpr double kEffectShareOfCycle = 1.0 / 3.0;
// A manager spares the taps; the player values that at half the rate it keeps going.
constexpr double kManagerShareOfRate = 0.5;
// The cost effect is worth it when it saves this many times its own price.
constexpr double kCostEffectPayback = 2.0;
// The part of a level purchase's price that the cost effect is taken to save.
constexpr double kCostEffectSaving = 0.7;
// An affordable purchase is taken at once if its ratio reaches this part of the best one's;
// otherwise the player saves.
constexpr double kTakeAffordableShare = 0.5;

// Each kind of workplace keeps the capacity in its own record type, hence the casts. A null or
// unknown record gives 0, which Delivery() treats as nothing delivered.
double IdleCapacityOf(const WorkplaceUpgradeStats* stats) {
    if (const auto* shaft = dynamic_cast<const ShaftUpgradeStats*>(stats)) {
        return ToDouble(shaft->idleCapacity);
    }
    if (const auto* elevator = dynamic_cast<const ElevatorUpgradeStats*>(stats)) {
        return ToDouble(elevator->idleCapacity);
    }
    if (const auto* warehouse = dynamic_cast<const WarehouseUpgradeStats*>(stats)) {
        return ToDouble(warehouse->idleCapacity);
    }
    return 0;
}

const char* StepName(UpgradeStep step) {
    switch (step) {
        case UpgradeStep::x1:
            return "x1";
        case UpgradeStep::x10:
            return "x10";
        case UpgradeStep::x50:
            return "x50";
        case UpgradeStep::Max:
            return "Max";
    }
    return "x1";
}

}  // namespace

PurchaseRule::PurchaseRule(MineControls& mine) : mine(mine) {}

// The shafts' rates are added together, while the elevator and the warehouse each stand alone as a
// stage that the whole output must pass.
PurchaseRule::Rates PurchaseRule::CurrentRates() const {
    Rates rates;
    rates.elevator = IdleCapacityOf(mine.Game().GetElevator()->GetActiveStats());
    rates.warehouse = IdleCapacityOf(mine.Game().GetWarehouse()->GetActiveStats());
    for (int i = 0; i < mine.ShaftCount(); ++i) {
        rates.shafts += IdleCapacityOf(mine.Shafts().GetShaftAt(i)->GetActiveStats());
    }
    return rates;
}

// A smooth minimum of the three stages: the slowest one decides, but raising another still brings
// a little. Rates of 100, 1000 and 1000 give almost 100, while three equal rates of 100 give about
// 76. If any stage is at zero nothing arrives, and the early return also keeps zero away from the
// negative powers.
double PurchaseRule::Delivery(const Rates& rates) {
    if (rates.elevator <= 0 || rates.warehouse <= 0 || rates.shafts <= 0) {
        return 0;
    }
    // Scaled by the largest so that the fourth powers stay in range.
    const double top = std::max({rates.elevator, rates.warehouse, rates.shafts});
    const double sum = std::pow(rates.elevator / top, -4) + std::pow(rates.warehouse / top, -4) +
                       std::pow(rates.shafts / top, -4);
    return top * std::pow(sum, -0.25);
}

// For a shaft this is its own rate, not the sum held in rates.
double PurchaseRule::RateOf(const Rates& rates, const Workplace& workplace) const {
    if (&workplace == mine.Game().GetElevator()) {
        return rates.elevator;
    }
    if (&workplace == mine.Game().GetWarehouse()) {
        return rates.warehouse;
    }
    return IdleCapacityOf(workplace.GetActiveStatsRecord());
}

PurchaseRule::Rates PurchaseRule::WithRate(const Rates& rates, const Workplace& workplace,
                                           double newRate) const {
    Rates changed = rates;
    if (&workplace == mine.Game().GetElevator()) {
        changed.elevator = newRate;
    } else if (&workplace == mine.Game().GetWarehouse()) {
        changed.warehouse = newRate;
    } else {
        // Only this shaft's part of the sum is replaced: with 300 in total, raising one shaft from
        // 50 to 80 gives 330.
        changed.shafts += newRate - RateOf(rates, workplace);
    }
    return changed;
}

void PurchaseRule::AddLevelSteps(Workplace& workplace, const Rates& rates,
                                 std::vector<Purchase>& out) {
    if (workplace.GetUpgradeLevel() >= workplace.GetMaxUpgradeLevel()) {
        return;
    }
    const GameManager& game = mine.Game();
    const double now = Delivery(rates);
    const double oldRate = RateOf(rates, workplace);
    bool tenAffordable = false;
    // The order counts: x10 has to come before x50 and Max, because it sets the flag that lets
    // them through.
    for (UpgradeStep step :
         {UpgradeStep::x1, UpgradeStep::x10, UpgradeStep::x50, UpgradeStep::Max}) {
        // Fifty levels or the purse's worth are looked at only once ten are within reach: each
        // costs a record per level.
        if ((step == UpgradeStep::x50 || step == UpgradeStep::Max) && !tenAffordable) {
            continue;
        }
        std::unique_ptr<WorkplaceUpgradeStats> stats = workplace.GetUpgradeStats(step);
        // A step that gains no level is no purchase.
        if (stats == nullptr || stats->upgradeLevel <= workplace.GetUpgradeLevel()) {
            continue;
        }
        if (step == UpgradeStep::x10) {
            tenAffordable = game.HasMoney(stats->upgradeCost);
        }
        Purchase purchase;
        purchase.kind = PurchaseKind::Levels;
        purchase.workplace = &workplace;
        purchase.step = step;
        purchase.price = stats->upgradeCost;
        purchase.priceValue = ToDouble(stats->upgradeCost);
        const double newRate = IdleCapacityOf(stats.get());
        // A step that does not raise the rate stays in the list with a gain of 0. Choose() will
        // not pick it, but it still counts when asking whether anything is affordable.
        purchase.gainPerSecond =
            newRate > oldRate ? Delivery(WithRate(rates, workplace, newRate)) - now : 0;
        purchase.label = mine.NameOf(&workplace) + " " + StepName(step) + " to " +
                         std::to_string(stats->upgradeLevel);
        out.push_back(std::move(purchase));
    }
}

void PurchaseRule::AddManager(Workplace& workplace, const Rates& rates,
                              std::vector<Purchase>& out) {
    Manager* manager = workplace.manager;
    if (manager == nullptr || manager->IsAssigned() ||
        workplace.GetUpgradeLevel() >= workplace.GetMaxUpgradeLevel()) {
        return;
    }
    const double delivery = Delivery(rates);
    double share = 1;
    // A shaft's manager keeps only that shaft's part going, whereas the elevator and the warehouse
    // carry everything. With a delivery of 80 and a shaft giving 30 of 120, the gain is 0.5 * 80 *
    // 0.25 = 10 per second.
    if (dynamic_cast<Shaft*>(&workplace) != nullptr && rates.shafts > 0) {
        share = RateOf(rates, workplace) / rates.shafts;
    }
    Purchase purchase;
    purchase.kind = PurchaseKind::Manager;
    purchase.workplace = &workplace;
    purchase.price = manager->GetHireCost();
    purchase.priceValue = ToDouble(purchase.price);
    purchase.gainPerSecond = kManagerShareOfRate * delivery * share;
    purchase.label = mine.NameOf(&workplace) + " manager";
    out.push_back(std::move(purchase));
}

void PurchaseRule::AddEffects(Workplace& workplace, const Rates& rates,
                              std::vector<Purchase>& out) {
    if (workplace.manager == nullptr || !workplace.manager->IsAssigned()) {
        return;
    }
    WorkplaceEffect* running = workplace.GetEffect();
    // One effect that is not Ready rules out every effect of this workplace for now.
    if (running != nullptr && running->GetState() != WorkplaceEffect::State::Ready) {
        return;
    }
    const double now = Delivery(rates);
    // The doubled rate is the same for each effect that is not a cost effect, so only their prices
    // set them apart. If doubling lifts the delivery from 90 to 120, the gain counted is 10.
    const double doubled = Delivery(WithRate(rates, workplace, 2 * RateOf(rates, workplace)));
    const auto& effects = workplace.GetAllPossibleEffects();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        WorkplaceEffect& effect = *effects[i];
        Purchase purchase;
        purchase.kind = PurchaseKind::Effect;
        purchase.workplace = &workplace;
        // MineControls::BuyEffect() uses this position as the row in the effect menu.
        purchase.effectIndex = static_cast<int>(i);
        purchase.price = effect.GetCost();
        purchase.priceValue = ToDouble(purchase.price);
        // The cost effect earns nothing by itself; it is weighed against a level purchase.
        const bool costEffect =
            dynamic_cast<WorkplaceEffectUpgradeCostMultiplier*>(&effect) != nullptr;
        purchase.gainPerSecond = costEffect ? 0 : kEffectShareOfCycle * (doubled - now);
        purchase.label = mine.NameOf(&workplace) + " effect " + effect.GetDesc();
        out.push_back(std::move(purchase));
    }
}

void PurchaseRule::AddShaftAndBarrier(const Rates& rates, std::vector<Purchase>& out) {
    // The index of the first shaft not yet open, counted from 0; the limit is checked before that
    // shaft is looked up.
    const int next = mine.Shafts().GetShaftCount() + 1;
    if (next >= ShaftManager::MaxShafts) {
        return;
    }
    std::unique_ptr<WorkplaceUpgradeStats> stats =
        mine.Shafts().GetShaftAt(next)->CalculateUpgradeStats(1);
    Rates withShaft = rates;
    withShaft.shafts += IdleCapacityOf(stats.get());
    const double gain = Delivery(withShaft) - Delivery(rates);
    // Either the shaft or the barrier in front of it is offered, never both. The barrier earns
    // nothing itself, so it is credited with the gain of the shaft it blocks.
    if (mine.CanBuyShaft()) {
        Purchase purchase;
        purchase.kind = PurchaseKind::Shaft;
        purchase.price = mine.Shafts().GetShaftCost();
        purchase.priceValue = ToDouble(purchase.price);
        purchase.gainPerSecond = gain;
        purchase.label = "shaft " + std::to_string(next + 1);
        out.push_back(std::move(purchase));
        return;
    }
    Barrier* barrier = mine.BlockingBarrier();
    if (barrier != nullptr && mine.IsBarrierForSale(*barrier)) {
        Purchase purchase;
        purchase.kind = PurchaseKind::Barrier;
        purchase.barrier = barrier;
        purchase.price = barrier->GetCost();
        purchase.priceValue = ToDouble(purchase.price);
        purchase.gainPerSecond = gain;
        purchase.label = "barrier below shaft " + std::to_string(barrier->shaftNum);
        out.push_back(std::move(purchase));
    }
}

std::vector<Purchase> PurchaseRule::Candidates() {
    // One snapshot serves all candidates, so their gains are measured from the same starting
    // point.
    const Rates rates = CurrentRates();
    std::vector<Purchase> all;
    for (Workplace* workplace : mine.Workplaces()) {
        AddLevelSteps(*workplace, rates, all);
        AddManager(*workplace, rates, all);
        AddEffects(*workplace, rates, all);
    }
    AddShaftAndBarrier(rates, all);
    return all;
}

// Looks for a cost effect worth buying ahead of the given levels at the same workplace. Its
// presence among the candidates already shows that a manager is assigned and no effect is in the
// way. For levels priced 1000 the saving is taken as 700, so the effect may cost up to 350, and
// the purse must hold its price now.
std::optional<Purchase> PurchaseRule::CostEffectBefore(
    const Purchase& levels, const std::vector<Purchase>& candidates) const {
    if (levels.kind != PurchaseKind::Levels) {
        return std::nullopt;
    }
    for (const Purchase& candidate : candidates) {
        if (candidate.kind != PurchaseKind::Effect || candidate.workplace != levels.workplace) {
            continue;
        }
        const auto& effects = candidate.workplace->GetAllPossibleEffects();
        auto* effect = effects[static_cast<std::size_t>(candidate.effectIndex)].get();
        if (dynamic_cast<WorkplaceEffectUpgradeCostMultiplier*>(effect) != nullptr &&
            mine.Game().HasMoney(candidate.price) &&
            kCostEffectSaving * levels.priceValue >= kCostEffectPayback * candidate.priceValue) {
            return candidate;
        }
    }
    return std::nullopt;
}

PurchaseRule::Choice PurchaseRule::Choose() {
    const std::vector<Purchase> candidates = Candidates();
    const GameManager& game = mine.Game();
    Choice choice;
    // Both point into candidates, which stays unchanged until the end; the choice receives copies.
    const Purchase* best = nullptr;
    const Purchase* bestAffordable = nullptr;
    for (const Purchase& candidate : candidates) {
        const bool affordable = game.HasMoney(candidate.price);
        // Counted before the filter below, so candidates without a gain are included.
        choice.anyAffordable = choice.anyAffordable || affordable;
        // Written as a negation so that NaN is rejected along with zero and negative ratios.
        if (!(candidate.Ratio() > 0) || !std::isfinite(candidate.Ratio())) {
            continue;
        }
        if (best == nullptr || candidate.Ratio() > best->Ratio()) {
            best = &candidate;
        }
        if (affordable &&
            (bestAffordable == nullptr || candidate.Ratio() > bestAffordable->Ratio())) {
            bestAffordable = &candidate;
        }
    }
    // Whenever something affordable was found, best is set as well, so it can be read here. With a
    // best ratio of 0.004, an affordable 0.002 is enough.
    if (bestAffordable != nullptr &&
        bestAffordable->Ratio() >= kTakeAffordableShare * best->Ratio()) {
        std::optional<Purchase> effect = CostEffectBefore(*bestAffordable, candidates);
        choice.buyNow = effect ? *effect : *bestAffordable;
    } else if (best != nullptr) {
        // Even when the levels themselves are out of reach, a cost effect for them can be
        // affordable and is then bought first. Otherwise the best purchase becomes the one to save
        // for.
        std::optional<Purchase> effect = CostEffectBefore(*best, candidates);
        if (effect) {
            choice.buyNow = *effect;
        } else {
            choice.savingFor = *best;
        }
    }
    return choice;
}

}  // namespace delvora::sim
