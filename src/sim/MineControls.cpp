/*
 * Presses the scene's buttons on the player's behalf and reads back what the game shows. The
 * constructor looks up the game manager and the menus once and throws if one is missing, so the
 * other methods use those pointers without checking them. Outside Buy(), which records the attempt
 * first, an action goes from a test that its control is available, through Note(), which writes it
 * to the journal, to the game's own operation. Whether a purchase went through is read back from
 * the game, by the purse or by the manager's state.
 */
#include "sim/MineControls.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "boosts/Barrier.h"
#include "boosts/BoostManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/Button.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/GameManager.h"
#include "mine/Elevator.h"
#include "mine/Manager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "mine/Warehouse.h"
#include "mine/Worker.h"
#include "ui/EffectMenuEntry.h"
#include "ui/MenuBoost.h"
#include "ui/MenuBoostReward.h"
#include "ui/MenuEffectManager.h"
#include "ui/MenuHireManager.h"
#include "ui/MenuIdleMoney.h"
#include "ui/MenuIdleReward.h"
#include "ui/UIButton.h"

namespace delvora::sim {

// The number is a mantissa and a power of ten: Get() of 1.5 with GetExp() of 6 gives 1500000.
double ToDouble(const LargeNumber& number) {
    return number.Get() * std::pow(10.0, number.GetExp());
}

namespace {
// Compares both parts exactly, with no tolerance and no normalising: 10 with exponent 0 and 1 with
// exponent 1 count as different. That suits its use here, which is to see whether the purse
// changed across a call.
bool SameAmount(const LargeNumber& a, const LargeNumber& b) {
    return a.Get() == b.Get() && a.GetExp() == b.GetExp();
}

// A missing button counts as hidden, so the barrier checks below need no null tests of their own.
bool IsShown(const UIButton* button) {
    return button != nullptr && button->gameObject()->activeInHierarchy();
}
}  // namespace

MineControls::MineControls(engine::testing::Harness& harness) : harness(harness) {
    game = GameManager::Instance();
    // Without a game the values that hang on it become null too, so the check below reports the
    // failure in one place.
    shafts = game != nullptr ? game->GetShaftManager() : nullptr;
    hireMenu = engine::FindObjectOfType<MenuHireManager>();
    effectMenu = engine::FindObjectOfType<MenuEffectManager>();
    idleMenu = game != nullptr ? game->menuIdleMoney : nullptr;
    idleRewardMenu = engine::FindObjectOfType<MenuIdleReward>();
    boostMenu = engine::FindObjectOfType<MenuBoost>();
    boostRewardMenu = engine::FindObjectOfType<MenuBoostReward>();
    if (game == nullptr || shafts == nullptr || hireMenu == nullptr || effectMenu == nullptr ||
        idleMenu == nullptr || idleRewardMenu == nullptr || boostMenu == nullptr ||
        boostRewardMenu == nullptr) {
        throw std::runtime_error("The mine scene is not running: no game manager or menus");
    }
}

// GetShaftCount() does not count the first shaft: it is 0 while one shaft is shown, and so it is
// also the index of the deepest one.
int MineControls::ShaftCount() const {
    return shafts->GetShaftCount() + 1;
}

// The order is a contract, because Note() stores positions in this list: 0 is the elevator, 1 the
// warehouse and 2 + i the shaft at index i. New shafts join at the end, so positions already
// recorded stay valid.
std::vector<Workplace*> MineControls::Workplaces() const {
    std::vector<Workplace*> all{game->GetElevator(), game->GetWarehouse()};
    for (int i = 0; i < ShaftCount(); ++i) {
        all.push_back(shafts->GetShaftAt(i));
    }
    return all;
}

std::string MineControls::NameOf(const Workplace* workplace) const {
    if (workplace == game->GetElevator()) {
        return "elevator";
    }
    if (workplace == game->GetWarehouse()) {
        return "warehouse";
    }
    // GetShaftNum() counts from 0, so number 2 becomes "shaft 3". What matches none of the three
    // kinds gets the general name below.
    if (const auto* shaft = dynamic_cast<const Shaft*>(workplace)) {
        return "shaft " + std::to_string(shaft->GetShaftNum() + 1);
    }
    return "workplace";
}

int MineControls::TapIdleWorkplaces() {
    int taps = 0;
    for (Workplace* workplace : Workplaces()) {
        // A workplace with a manager is left alone.
        if (workplace->manager->IsAssigned()) {
            continue;
        }
        // A tap reaches the hidden workers too, and they never clear it: only the ones on
        // screen tell whether the workplace stands idle. The elevator has no worker objects.
        bool idle = workplace->GetWorkers().empty() && !workplace->IsWorkerContinueAnimating();
        // One idle worker on screen is enough for a tap, even while others of the same workplace
        // are busy.
        for (const Worker* worker : workplace->GetWorkers()) {
            idle = idle ||
                   (worker->gameObject()->activeInHierarchy() && !worker->IsContinueAnimating());
        }
        if (idle) {
            Note({.kind = ControlAction::Kind::Tap}, workplace, nullptr);
            workplace->WorkerAction();
            ++taps;
        }
    }
    return taps;
}

bool MineControls::CanBuyShaft() const {
    return shafts->newShaftButton != nullptr && shafts->newShaftButton->activeInHierarchy();
}

// Matches against GetShaftCount(), which is one less than ShaftCount(). Barriers that are unlocked
// or sit at another depth are passed over, and a game without a level has none.
Barrier* MineControls::BlockingBarrier() const {
    GameLevel* level = game->GetLevel();
    if (level == nullptr) {
        return nullptr;
    }
    for (Barrier* barrier : level->barriers) {
        if (barrier->IsLocked() && barrier->shaftNum == shafts->GetShaftCount()) {
            return barrier;
        }
    }
    return nullptr;
}

bool MineControls::IsBarrierForSale(const Barrier& barrier) const {
    return barrier.IsLocked() && IsShown(barrier.btnBuyUnlock);
}

// The shown button is not enough: CanUnlock() has to agree as well.
bool MineControls::IsBarrierReadyToOpen(const Barrier& barrier) const {
    return barrier.IsLocked() && IsShown(barrier.btnUnlock) && barrier.CanUnlock();
}

// The button may be on screen but greyed out, so it must also be interactable.
bool MineControls::IsBarrierAdOffered(const Barrier& barrier) const {
    return barrier.IsLocked() && IsShown(barrier.btnTimeReduction) &&
           barrier.btnTimeReduction->IsInteractable();
}

// Completes an action with the frame and the positions of its targets, then appends it. The action
// is taken by value so that callers can pass just the fields that matter; the others keep their
// defaults, such as -1 for no workplace. Without a journal it returns before any lookup.
void MineControls::Note(ControlAction action, const Workplace* workplace, const Barrier* barrier) {
    if (journal == nullptr) {
        return;
    }
    action.frame = harness.App().frameTime().frameCount;
    // A position is stored instead of the pointer, since a pointer means nothing in another run.
    // The third shaft, for example, is stored as 4.
    if (workplace != nullptr) {
        const std::vector<Workplace*> all = Workplaces();
        action.workplaceIndex =
            static_cast<int>(std::find(all.begin(), all.end(), workplace) - all.begin());
    }
    if (barrier != nullptr) {
        action.barrierShaft = barrier->shaftNum;
    }
    journal->push_back(action);
}

// The attempt is recorded before any check, so a refused purchase is in the journal too. Levels,
// shafts and barriers are judged by the purse at the end, while managers and effects return their
// own result. The purchase must carry a workplace for levels, managers and effects.
bool MineControls::Buy(const Purchase& purchase) {
    Note({.kind = ControlAction::Kind::Buy,
          .purchaseKind = purchase.kind,
          .step = purchase.step,
          .effectIndex = purchase.effectIndex},
         purchase.workplace, purchase.barrier);
    // A copy, not a reference: a reference to the purse would follow the payment and the
    // comparison at the end would find no change.
    const LargeNumber before = game->GetAvailableMoney();
    switch (purchase.kind) {
        case PurchaseKind::Levels:
            purchase.workplace->UpgradeLevel(purchase.step);
            break;
        case PurchaseKind::Shaft:
            if (!CanBuyShaft()) {
                return false;
            }
            shafts->NewShaft();
            break;
        case PurchaseKind::Manager:
            return Hire(*purchase.workplace);
        case PurchaseKind::Effect:
            return BuyEffect(*purchase.workplace, purchase.effectIndex);
        case PurchaseKind::Barrier:
            if (purchase.barrier == nullptr || !IsBarrierForSale(*purchase.barrier)) {
                return false;
            }
            purchase.barrier->BuyUnlock();
            break;
    }
    // Any change of the purse counts as paid, so a purchase that costs nothing reads as false.
    return !SameAmount(game->GetAvailableMoney(), before);
}

// Success is read from the manager being assigned, not from the purse. A workplace that already
// has one is refused before a menu opens.
bool MineControls::Hire(Workplace& workplace) {
    if (workplace.manager == nullptr || workplace.manager->IsAssigned()) {
        return false;
    }
    // The manager's button opens the hire menu; a hire there opens the effect menu, which the
    // player closes again.
    hireMenu->InitMenu(&workplace);
    hireMenu->Show();
    hireMenu->Hire();
    const bool hired = workplace.manager->IsAssigned();
    game->PopMenu();
    return hired;
}

// Needs the opposite of Hire(): effects are sold only where a manager is already assigned.
bool MineControls::BuyEffect(Workplace& workplace, int effectIndex) {
    if (workplace.manager == nullptr || !workplace.manager->IsAssigned()) {
        return false;
    }
    effectMenu->InitMenu(&workplace);
    effectMenu->Show();
    bool bought = false;
    // The rows are read after InitMenu() and Show() for this workplace. effectIndex comes from the
    // workplace's list of possible effects, so rows and list must share one order.
    const std::vector<engine::GameObject*>& rows = effectMenu->GetEntries();
    if (effectIndex >= 0 && effectIndex < static_cast<int>(rows.size())) {
        auto* row = rows[static_cast<std::size_t>(effectIndex)]->GetComponent<EffectMenuEntry>();
        if (row != nullptr && row->CanBuyThisEffect()) {
            const LargeNumber before = game->GetAvailableMoney();
            row->Buy();
            bought = !SameAmount(game->GetAvailableMoney(), before);
        }
    }
    // Reached for a bad index or an unaffordable row as well, so the menu does not stay open after
    // a failed purchase.
    game->PopMenu();
    return bought;
}

// Returns the barrier's state after the call, so true means it really opened.
bool MineControls::OpenBarrier(Barrier& barrier) {
    if (!IsBarrierReadyToOpen(barrier)) {
        return false;
    }
    Note({.kind = ControlAction::Kind::OpenBarrier}, nullptr, &barrier);
    barrier.Unlock();
    return !barrier.IsLocked();
}

// True says that the ad was started, not that the timer is already shorter.
bool MineControls::WatchBarrierAd(Barrier& barrier) {
    if (!IsBarrierAdOffered(barrier)) {
        return false;
    }
    Note({.kind = ControlAction::Kind::WatchBarrierAd}, nullptr, &barrier);
    barrier.TimeReduction();
    return true;
}

bool MineControls::IsIdleMenuOpen() const {
    return idleMenu->IsMenuOpen();
}

const LargeNumber& MineControls::IdleOffer() const {
    return idleMenu->GetPendingAmount();
}

bool MineControls::CollectIdle() {
    if (!IsIdleMenuOpen()) {
        return false;
    }
    Note({.kind = ControlAction::Kind::CollectIdle}, nullptr, nullptr);
    idleMenu->Collect(1);
    return true;
}

// Needs the collect button to be interactable, which CollectIdle() does not ask for. The argument
// 2 asks for the doubled amount; the money itself is taken later by CollectIdleReward().
bool MineControls::CollectIdleDoubled() {
    if (!IsIdleMenuOpen() || idleMenu->btnCollect == nullptr ||
        !idleMenu->btnCollect->interactable) {
        return false;
    }
    Note({.kind = ControlAction::Kind::CollectIdleDoubled}, nullptr, nullptr);
    idleMenu->Collect(2);
    return true;
}

bool MineControls::CollectIdleReward(LargeNumber& paid) {
    if (!idleRewardMenu->IsMenuOpen()) {
        return false;
    }
    Note({.kind = ControlAction::Kind::CollectIdleReward}, nullptr, nullptr);
    // Read before Collect(), so the amount reported does not depend on what collecting does to the
    // menu. When the menu is closed, paid is left untouched.
    paid = idleRewardMenu->GetReward();
    idleRewardMenu->Collect();
    return true;
}

double MineControls::BoostSecondsLeft() const {
    const BoostManager::Boost& boost = game->GetBoostManager().GetAdBoost();
    return boost.IsActive() ? static_cast<double>(boost.GetRemainingSeconds()) : 0;
}

// Tests only that the button can be pressed, not that it is on screen, because WatchBoostAd()
// opens the menu itself before pressing it.
bool MineControls::IsBoostAdOffered() const {
    return boostMenu->btnBoost != nullptr && boostMenu->btnBoost->interactable;
}

bool MineControls::WatchBoostAd() {
    if (!IsBoostAdOffered()) {
        return false;
    }
    Note({.kind = ControlAction::Kind::WatchBoostAd}, nullptr, nullptr);
    boostMenu->Show();
    boostMenu->Boost();
    return true;
}

bool MineControls::CollectBoostReward() {
    if (!boostRewardMenu->IsMenuOpen()) {
        return false;
    }
    Note({.kind = ControlAction::Kind::CollectBoostReward}, nullptr, nullptr);
    boostRewardMenu->Collect();
    // The collect opens the boost menu again on its new time; the player closes it.
    game->PopMenu();
    return true;
}

const LargeNumber& MineControls::Purse() const {
    return game->GetAvailableMoney();
}

// Without game logic the rate is a default LargeNumber, so callers need no special case.
LargeNumber MineControls::IdleRate() const {
    GameLogic* logic = game->GetLogic();
    return logic != nullptr ? logic->GetIdleMoney() : LargeNumber{};
}

// Elevator and warehouse come first, then the shafts from the top: levels 12 and 9 with shafts at
// 30 and 4 give "12 9 | 30 4".
std::string MineControls::LevelsText() const {
    std::string text = std::to_string(game->GetElevator()->GetUpgradeLevel());
    text += ' ';
    text += std::to_string(game->GetWarehouse()->GetUpgradeLevel());
    text += " |";
    for (int i = 0; i < ShaftCount(); ++i) {
        text += ' ';
        text += std::to_string(shafts->GetShaftAt(i)->GetUpgradeLevel());
    }
    return text;
}

}  // namespace delvora::sim
