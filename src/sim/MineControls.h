#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LargeNumber.h"
#include "sim/Purchase.h"

namespace engine::testing {
class Harness;
}

namespace delvora {
class Barrier;
class GameManager;
class MenuEffectManager;
class MenuBoost;
class MenuBoostReward;
class MenuHireManager;
class MenuIdleMoney;
class MenuIdleReward;
class ShaftManager;
class Workplace;
}  // namespace delvora

namespace delvora::sim {

// One thing the player did, by the frame it was done in; workplaces by their place in
// Workplaces() and barriers by the shaft they sit under, so that it can be done again in
// another run of the scene.
struct ControlAction {
    enum class Kind {
        Tap,
        Buy,
        OpenBarrier,
        WatchBarrierAd,
        CollectIdle,
        CollectIdleDoubled,
        CollectIdleReward,
        WatchBoostAd,
        CollectBoostReward
    };
    std::uint64_t frame = 0;
    Kind kind = Kind::Tap;
    int workplaceIndex = -1;
    int barrierShaft = -1;
    PurchaseKind purchaseKind = PurchaseKind::Levels;
    UpgradeStep step = UpgradeStep::x1;
    int effectIndex = -1;
};

// The player's hands on the running mine: only what a player can see and press, through the
// operations the scene's buttons call. Nothing here decides; strategies do.
class MineControls {
public:
    explicit MineControls(engine::testing::Harness& harness);

    GameManager& Game() const { return *game; }
    ShaftManager& Shafts() const { return *shafts; }
    engine::testing::Harness& Harness() const { return harness; }

    // Shafts shown, counting the first.
    int ShaftCount() const;
    // The elevator, the warehouse, then the shown shafts from the top.
    std::vector<Workplace*> Workplaces() const;
    // A name for logs: "elevator", "warehouse", "shaft 3" (counted from 1).
    std::string NameOf(const Workplace* workplace) const;

    // Taps every workplace without a manager whose workers stand idle; returns the taps made.
    int TapIdleWorkplaces();

    bool CanBuyShaft() const;
    // The barrier right below the deepest shaft while it is still locked, or none.
    Barrier* BlockingBarrier() const;
    bool IsBarrierForSale(const Barrier& barrier) const;
    bool IsBarrierReadyToOpen(const Barrier& barrier) const;
    bool IsBarrierAdOffered(const Barrier& barrier) const;

    // Spends through the game; true when the purse paid.
    bool Buy(const Purchase& purchase);
    // The open button of a barrier whose timer ran out.
    bool OpenBarrier(Barrier& barrier);
    // Starts the ad that takes time off a barrier's timer; the simulation plays the ad.
    bool WatchBarrierAd(Barrier& barrier);

    // The idle-earnings menu the game opened on return, if it is open.
    bool IsIdleMenuOpen() const;
    const LargeNumber& IdleOffer() const;
    // Takes the offer plainly; or, with an ad ready, starts the ad that doubles it (the reward
    // menu follows a frame after the ad). False when nothing was done.
    bool CollectIdle();
    bool CollectIdleDoubled();
    // The reward menu after a doubling ad, when it is open: takes the doubled amount.
    bool CollectIdleReward(LargeNumber& paid);

    // Seconds the ad boost has left (0 when it is not running), and whether its menu's button
    // would play an ad now.
    double BoostSecondsLeft() const;
    bool IsBoostAdOffered() const;
    // Opens the boost menu from the top bar and plays its ad.
    bool WatchBoostAd();
    // The boost-reward menu after the ad, when it is open: takes the boost and closes the menus.
    bool CollectBoostReward();

    // Every action from now on is appended there (none: not kept).
    void SetJournal(std::vector<ControlAction>* newJournal) { journal = newJournal; }

    // The purse, idle rate and levels as the game shows them.
    const LargeNumber& Purse() const;
    LargeNumber IdleRate() const;
    std::string LevelsText() const;

private:
    bool Hire(Workplace& workplace);
    bool BuyEffect(Workplace& workplace, int effectIndex);
    void Note(ControlAction action, const Workplace* workplace, const Barrier* barrier);

    engine::testing::Harness& harness;
    GameManager* game = nullptr;
    ShaftManager* shafts = nullptr;
    MenuHireManager* hireMenu = nullptr;
    MenuEffectManager* effectMenu = nullptr;
    MenuIdleMoney* idleMenu = nullptr;
    MenuIdleReward* idleRewardMenu = nullptr;
    MenuBoost* boostMenu = nullptr;
    MenuBoostReward* boostRewardMenu = nullptr;
    std::vector<ControlAction>* journal = nullptr;
};

// A purse or price as a plain double for the strategies' comparisons (infinite past its range).
double ToDouble(const LargeNumber& number);

}  // namespace delvora::sim
