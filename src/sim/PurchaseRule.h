#pragma once

#include <optional>
#include <vector>

#include "sim/Purchase.h"

namespace delvora::sim {

class MineControls;

// The players' shared rule for spending: the best return per price among level steps
// (x1, x10, x50, Max), the next shaft, managers, effects and the barrier in the way.
//
// Return is judged on the mine's delivery rate, estimated from each workplace's own per-second
// figure: the shafts together, the elevator and the warehouse work in a row, so the rate is a
// soft minimum of the three that favours the bottleneck without ignoring the rest.
class PurchaseRule {
public:
    struct Choice {
        std::optional<Purchase> buyNow;
        std::optional<Purchase> savingFor;  // the better purchase not yet affordable
        bool anyAffordable = false;         // something, anything, could be bought now
    };

    explicit PurchaseRule(MineControls& mine);

    std::vector<Purchase> Candidates();
    // An affordable purchase is taken when its return per price is at least half the best on
    // offer; otherwise the player saves for the best.
    Choice Choose();

private:
    struct Rates {
        double elevator = 0;
        double warehouse = 0;
        double shafts = 0;
    };
    Rates CurrentRates() const;
    static double Delivery(const Rates& rates);
    void AddLevelSteps(Workplace& workplace, const Rates& rates, std::vector<Purchase>& out);
    void AddManager(Workplace& workplace, const Rates& rates, std::vector<Purchase>& out);
    void AddEffects(Workplace& workplace, const Rates& rates, std::vector<Purchase>& out);
    void AddShaftAndBarrier(const Rates& rates, std::vector<Purchase>& out);
    // The workplace's rate replaced by newRate.
    Rates WithRate(const Rates& rates, const Workplace& workplace, double newRate) const;
    double RateOf(const Rates& rates, const Workplace& workplace) const;
    // A ready cost effect, bought before a level purchase it would make much cheaper.
    std::optional<Purchase> CostEffectBefore(const Purchase& levels,
                                             const std::vector<Purchase>& candidates) const;

    MineControls& mine;
};

}  // namespace delvora::sim
