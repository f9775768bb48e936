/*
 * Plays the manager menus through taps and frames: hiring a manager, buying one of a workplace's
 * three effects, then its active time, cooldown and end. A test sets the purse, loads a savegame
 * where it needs certain shafts or levels, opens a menu by its button in the world and reads the
 * widgets. Hiring leads straight on to the effect menu of the same workplace. Effects run on
 * wall-clock ticks, so the timed tests set the harness clock before a step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WorkplaceMenuFixture.h"
#include "boosts/WorkplaceEffect.h"
#include "core/Util.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "mine/Elevator.h"
#include "mine/Warehouse.h"
#include "ui/EffectMenuEntry.h"

namespace {

using delvora::LargeNumber;
using State = delvora::WorkplaceEffect::State;

// A tick is 100 ns, so 900 s are already 9,000,000,000 ticks and need the 64-bit type.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
const engine::Color kRed = engine::Color::Hex(0xe04040);
const engine::Color kActive = engine::Color::Hex(0x41c86a);
const engine::Color kCooldown = engine::Color::Hex(0xe05050);

// Alpha has to be compared too: a blocked price is black at alpha 0.5 and would otherwise equal
// the opaque black of an affordable one.
bool SameColor(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class ManagerMenuTest : public WorkplaceMenuTest {
protected:
    // Works only while the shaft has no manager: once one is assigned, the hire button is inactive
    // and OpenEffectMenu is the way in.
    void OpenHireMenu(int shaft) {
        TapWorldButton(*ShaftAt(shaft).gameObject(), "HireButton");
        WaitOpen(hireMenu);
    }
    void OpenEffectMenu(int shaft) {
        TapWorldButton(*ShaftAt(shaft).gameObject(), "EffectButton");
        WaitOpen(effectMenu);
    }
    // Reads the menu's current rows on each call. The pointers last only until the menu builds its
    // rows again, so after another Show() call this anew.
    std::vector<delvora::EffectMenuEntry*> Rows() const {
        std::vector<delvora::EffectMenuEntry*> rows;
        for (engine::GameObject* entry : effectMenu->GetEntries()) {
            rows.push_back(entry->GetComponent<delvora::EffectMenuEntry>());
        }
        return rows;
    }
    std::vector<std::string> Descriptions() const {
        std::vector<std::string> descs;
        for (delvora::EffectMenuEntry* row : Rows()) {
            descs.push_back(row->txtDesc->text());
        }
        return descs;
    }
    // Runs one frame that samples the wall clock exactly `seconds` after `startTicks`.
    void FrameAt(std::int64_t startTicks, double seconds) {
        // One frame in ticks, cut to a whole number: a frame of 1/30 s would give 333,333. The
        // step moves the clock on by a frame, so the clock is set that much early; otherwise the
        // frame would sample too late.
        const auto frameTicks =
            static_cast<std::int64_t>(harness->options().frameSeconds * kTicksPerSecond);
        harness->Clock().SetTicks(
            startTicks + static_cast<std::int64_t>(seconds * kTicksPerSecond) - frameTicks);
        harness->Step();
    }

    // As the labels show them: the cost effect says what it does (costs at 70 %), while its
    // description in the rules keeps its bytes.
    const std::vector<std::string> kShaftEffects = {"x2 capacity", "Upgrades cost 30% less",
                                                    "x2 worker speed"};
};

// The purse holds 10 and the first manager costs 50. Two barriers are checked: the disabled
// button, whose tap does not even raise the notice, and Hire() itself, which takes no money,
// raises the notice and leaves the hire menu open.
TEST_F(ManagerMenuTest, HiringWithTooLittleMoneyLeavesTheManagerAndShowsTheNotice) {
    OpenHireMenu(0);
    EXPECT_EQ(hireMenu->GetWorkplace(), &ShaftAt(0));
    EXPECT_EQ(hireMenu->txtHireCost->text(), "50");
    EXPECT_TRUE(SameColor(hireMenu->txtHireCost->color, kRed));
    EXPECT_FALSE(hireMenu->btnHire->interactable);
    Tap(hireMenu->btnHire);  // a disabled button takes no tap
    EXPECT_EQ(game->canvasInsufficientFunds->alpha, 0.0f);

    // Should the purse have shrunk since the last refresh, the hire itself refuses.
    hireMenu->Hire();
    EXPECT_FALSE(ShaftAt(0).manager->IsAssigned());
    EXPECT_EQ(Purse(), LargeNumber(10, 0).GetAsExpStr());
    EXPECT_GT(game->canvasInsufficientFunds->alpha, 0.0f);
    EXPECT_TRUE(hireMenu->IsMenuOpen());
    EXPECT_FALSE(effectMenu->IsMenuOpen());
}

TEST_F(ManagerMenuTest, AHireClosesEveryMenuAndOpensTheEffectMenuWithTheThreeEffects) {
    shafts->SetSavegame([] {
        delvora::SavegameMine mine;
        mine.shafts.resize(2);
        return mine;
    }());
    SetPurse(LargeNumber(1, 6));
    OpenHireMenu(1);
    EXPECT_EQ(hireMenu->txtHireCost->text(), "500");  // 50 x 10 for the second shaft
    EXPECT_TRUE(SameColor(hireMenu->txtHireCost->color, engine::Color::Black()));
    Tap(hireMenu->btnHire);
    EXPECT_TRUE(ShaftAt(1).manager->IsAssigned());
    EXPECT_FALSE(ShaftAt(0).manager->IsAssigned());
    LargeNumber expected(1, 6);
    expected.Take(LargeNumber(500, 0));
    EXPECT_EQ(Purse(), expected.GetAsExpStr());
    EXPECT_FALSE(hireMenu->IsMenuOpen());
    EXPECT_TRUE(effectMenu->IsMenuOpen());
    EXPECT_EQ(effectMenu->GetWorkplace(), &ShaftAt(1));
    EXPECT_EQ(Descriptions(), kShaftEffects);
    WaitOpen(effectMenu);
    WaitClosed(hireMenu);
    // The manager's effect button replaces its hire button.
    EXPECT_FALSE(ShaftAt(1).manager->btnHire->activeSelf());
    EXPECT_TRUE(ShaftAt(1).manager->btnEffect->activeSelf());
}

// One hire menu and one effect menu serve the different workplaces, and GetWorkplace() tells whose
// they show at the moment. The elevator lists its effects in an order of its own, while the
// warehouse has the same list as a shaft.
TEST_F(ManagerMenuTest, TheElevatorsAndTheWarehousesManagersOpenTheirOwnMenus) {
    SetPurse(LargeNumber(1, 3));
    delvora::Elevator* elevator = game->GetElevator();
    TapWorldButton(*elevator->gameObject(), "HireButton");
    WaitOpen(hireMenu);
    EXPECT_EQ(hireMenu->GetWorkplace(), elevator);
    Tap(hireMenu->btnHire);
    EXPECT_TRUE(elevator->manager->IsAssigned());
    EXPECT_EQ(effectMenu->GetWorkplace(), elevator);
    EXPECT_EQ(Descriptions(),
              (std::vector<std::string>{"Speed", "x2 capacity", "Upgrades cost 30% less"}));
    // Only the cost effect has a label that differs from its rule text; both stand for a price
    // multiplied by 0.7. The other two labels repeat the rule text.
    std::vector<std::string> rules;
    for (delvora::EffectMenuEntry* row : Rows()) {
        rules.push_back(row->GetEffect()->GetDesc());
    }
    EXPECT_EQ(rules,
              (std::vector<std::string>{"Speed", "x2 capacity", "Reduce upgrade cost by 70%"}));
    WaitOpen(effectMenu);
    TapClose(effectMenu);
    WaitClosed(effectMenu);

    delvora::Warehouse* warehouse = game->GetWarehouse();
    warehouse->manager->Assign();
    harness->Step();
    TapWorldButton(*warehouse->gameObject(), "EffectButton");
    WaitOpen(effectMenu);
    EXPECT_EQ(effectMenu->GetWorkplace(), warehouse);
    EXPECT_EQ(Descriptions(), kShaftEffects);
}

// With a purse of 1,000,000,000 it is the shaft's level, not the money, that disables the button.
// The price turns red as well, so the colour does not tell the two causes apart.
TEST_F(ManagerMenuTest, AWorkplaceAtItsTopLevelCannotHire) {
    shafts->SetSavegame([] {
        delvora::SavegameMine mine;
        mine.shafts.resize(1);
        mine.shafts[0].level = delvora::Shaft::kMaxLevel;
        return mine;
    }());
    SetPurse(LargeNumber(1, 9));
    OpenHireMenu(0);
    EXPECT_FALSE(hireMenu->btnHire->interactable);
    EXPECT_TRUE(SameColor(hireMenu->txtHireCost->color, kRed));
    Tap(hireMenu->btnHire);
    EXPECT_FALSE(ShaftAt(0).manager->IsAssigned());
}

TEST_F(ManagerMenuTest, RowsShowPriceDurationAndCooldown) {
    shafts->SetSavegame([] {
        delvora::SavegameMine mine;
        mine.shafts.resize(1);
        mine.shafts[0].level = 4;
        mine.shafts[0].manager = true;
        return mine;
    }());
    // Lies between the level 4 prices: 1,500 covers 400 and 1,000 but not 2,000, so only the
    // middle row is red and disabled.
    SetPurse(LargeNumber(1500, 0));
    harness->Step();
    OpenEffectMenu(0);
    const std::vector<delvora::EffectMenuEntry*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string> prices = {"400", "2 K", "1 K"};  // 100, 500, 250 x level 4
    const std::vector<bool> affordable = {true, false, true};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->txtCost->text(), prices[i]);
        // Hours and minutes carry a trailing blank and zero parts are left out, hence "30m " for
        // 1800 s and "1h " for 3600 s.
        EXPECT_EQ(rows[i]->txtDuration->text(), "Duration: 30m \nCooldown: 1h ");
        EXPECT_EQ(rows[i]->btnBuy->interactable, affordable[i]) << i;
        EXPECT_TRUE(
            SameColor(rows[i]->txtCost->color, affordable[i] ? engine::Color::Black() : kRed))
            << i;
        // Ready: no time, no bar.
        EXPECT_EQ(rows[i]->txtTime->text(), "");
        EXPECT_FALSE(rows[i]->sliderTime->gameObject()->activeSelf());
    }
}

// Bought, the effect blocks all three rows through its 30 minutes and its 60-minute cooldown;
// the bar runs down green, then red.
TEST_F(ManagerMenuTest, ABoughtEffectBlocksEveryRowUntilItIsReadyAgain) {
    ShaftAt(0).manager->Assign();
    SetPurse(LargeNumber(1, 6));
    OpenEffectMenu(0);
    std::vector<delvora::EffectMenuEntry*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    Tap(rows[0]->btnBuy);
    // The later FrameAt offsets count from here: the effect is active up to 1800 s, cools down up
    // to 5400 s and is then Ready.
    const std::int64_t bought = delvora::Util::GetTicksNow();
    LargeNumber expected(1, 6);
    expected.Take(LargeNumber(100, 0));
    EXPECT_EQ(Purse(), expected.GetAsExpStr());
    delvora::WorkplaceEffect* effect = rows[0]->GetEffect();
    EXPECT_EQ(ShaftAt(0).GetEffect(), effect);
    harness->Step();
    // Half-transparent black, not red: with 999,900 left in the purse it is the running effect
    // that blocks the rows, not the price.
    const engine::Color blocked{0, 0, 0, 0.5f};
    for (delvora::EffectMenuEntry* row : rows) {
        EXPECT_FALSE(row->btnBuy->interactable);
        EXPECT_TRUE(SameColor(row->txtCost->color, blocked));
    }
    EXPECT_TRUE(rows[0]->sliderTime->gameObject()->activeSelf());
    EXPECT_TRUE(SameColor(rows[0]->sliderTime->fillColor, kActive));
    EXPECT_GT(rows[0]->sliderTime->value(), 0.99f);
    EXPECT_FALSE(rows[1]->sliderTime->gameObject()->activeSelf());  // its own effect is Ready

    FrameAt(bought, 900);
    EXPECT_NEAR(rows[0]->sliderTime->value(), 0.5f, 1e-4);
    EXPECT_EQ(rows[0]->txtTime->text(), "15m 1s");
    FrameAt(bought, 1800);
    EXPECT_TRUE(SameColor(rows[0]->sliderTime->fillColor, kCooldown));
    EXPECT_NEAR(rows[0]->sliderTime->value(), 1.0f, 1e-4);
    EXPECT_EQ(rows[0]->txtTime->text(), "1h ");
    FrameAt(bought, 5399);
    for (delvora::EffectMenuEntry* row : rows) {
        EXPECT_FALSE(row->btnBuy->interactable);
    }
    FrameAt(bought, 5400);
    EXPECT_EQ(effect->GetState(), State::Ready);
    EXPECT_EQ(rows[0]->txtTime->text(), "");
    EXPECT_FALSE(rows[0]->sliderTime->gameObject()->activeSelf());
    harness->Step();  // the rows hear of it through the money listeners
    for (delvora::EffectMenuEntry* row : rows) {
        EXPECT_TRUE(row->btnBuy->interactable);
    }

    // A second purchase replaces the first in the workplace's slot.
    Tap(rows[2]->btnBuy);
    EXPECT_EQ(ShaftAt(0).GetEffect(), rows[2]->GetEffect());
    // Two effects were bought, yet the shaft saves one entry, the effect now in its slot. Its id 2
    // equals its row index here.
    const delvora::SavegameMine saved = shafts->GetSavegame();
    ASSERT_EQ(saved.shafts[0].effects.size(), 1u);
    EXPECT_EQ(saved.shafts[0].effects[0].id, 2);
}

TEST_F(ManagerMenuTest, TheCheaperUpgradesEffectLowersTheUpgradeMenusPrice) {
    ShaftAt(0).manager->Assign();
    SetPurse(LargeNumber(1, 6));
    const LargeNumber normal = ShaftAt(0).GetAccumulatedUpgradeStats(1)->upgradeCost;
    OpenEffectMenu(0);
    Tap(Rows()[1]->btnBuy);
    harness->Step();
    TapClose(effectMenu);
    WaitClosed(effectMenu);
    OpenShaftMenu(0);
    LargeNumber cheaper = normal;
    // The float 0.7f widened to double is about 0.69999999, not 0.7. Keeping that value lets the
    // expected price round as it does with a float factor.
    cheaper.Mul(static_cast<double>(0.7f));
    EXPECT_EQ(shaftMenu->txtUpgradeCost->text(), cheaper.GetAsString().str());
}

TEST_F(ManagerMenuTest, ShowingTheEffectMenuTwiceLeavesThreeRows) {
    ShaftAt(0).manager->Assign();
    OpenEffectMenu(0);
    // A copy of the list, since Show() on the open menu puts new rows in it. The old objects may
    // be read only until the next step.
    const std::vector<engine::GameObject*> first = effectMenu->GetEntries();
    effectMenu->Show();
    EXPECT_EQ(effectMenu->GetEntries().size(), 3u);
    for (engine::GameObject* old : first) {
        EXPECT_FALSE(old->activeSelf());  // out of the layout at once
    }
    harness->Step();
    // Counted on the parent object instead of through GetEntries(), so that a leftover row the
    // menu no longer lists would be found too.
    engine::GameObject* rows = effectMenu->templateEntryEffect->parent();
    int shown = 0;
    for (engine::GameObject* child : rows->children()) {
        shown += child->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(rows->childCount(), 4u);  // and the hidden template
    EXPECT_EQ(Descriptions(), kShaftEffects);
    // The replaced rows are no longer told of money changes: they are gone.
    game->Earn(LargeNumber(1, 6), false, false);
    harness->Step(2);
    for (delvora::EffectMenuEntry* row : Rows()) {
        EXPECT_TRUE(row->btnBuy->interactable);
    }
}

}  // namespace

// A delivery in the very frame an effect turns Ready makes the rows ask the workplace first,
// which empties its slot before the workplace's own step would have seen Ready.
TEST_F(ManagerMenuTest, ACoinArrivingAsTheEffectTurnsReadyLeavesTheManagerUntintedAndNoTime) {
    delvora::Shaft& shaft = ShaftAt(0);
    shaft.manager->Assign();
    const engine::Color working = shaft.manager->sprAssignedManager->color;
    SetPurse(LargeNumber(1, 6));
    OpenEffectMenu(0);
    Tap(Rows()[0]->btnBuy);
    const std::int64_t bought = delvora::Util::GetTicksNow();
    TapClose(effectMenu);
    WaitClosed(effectMenu);

    // The grey tint and the time must be there first; otherwise their absence at the end would
    // prove nothing.
    FrameAt(bought, 1800);
    ASSERT_TRUE(SameColor(shaft.manager->sprAssignedManager->color, {0.5f, 0.5f, 0.5f, 1}));
    ASSERT_EQ(shaft.txtEffectTime->text(), "1h ");

    // The same sum as in FrameAt, written out because Earn() has to come between setting the clock
    // and stepping. The step then samples 5400 s after the purchase, the first moment of Ready,
    // with the coin arriving in that frame.
    const auto frameTicks =
        static_cast<std::int64_t>(harness->options().frameSeconds * kTicksPerSecond);
    harness->Clock().SetTicks(bought + 5400 * kTicksPerSecond - frameTicks);
    game->Earn(LargeNumber(5, 0), false, true);
    harness->Step();
    EXPECT_EQ(shaft.GetEffect(), nullptr);
    EXPECT_TRUE(SameColor(shaft.manager->sprAssignedManager->color, working));
    EXPECT_EQ(shaft.txtEffectTime->text(), "");
    harness->RunFor(1);
    EXPECT_TRUE(SameColor(shaft.manager->sprAssignedManager->color, working));
    EXPECT_EQ(shaft.txtEffectTime->text(), "");
}
