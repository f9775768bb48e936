/*
 * Opens the upgrade menus of shafts, elevator and warehouse in the loaded mine scene and compares
 * their labels, bars, colours and buttons with the state of the game. A typical test puts levels
 * in place with MineWithShafts and money with SetPurse, opens the menu by tapping a level sign,
 * taps a step and then reads the widgets. Expected prices come from PriceOf, which asks the shaft
 * itself, so the tests hold menu and shaft to the same figure and contain no price table.
 * Purchases are checked on both sides, in the shaft's level and in the purse. Money changes reach
 * an open menu on a later frame, which is why a harness step stands between earning and checking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WorkplaceMenuFixture.h"
#include "engine/SystemInfo.h"
#include "engine/render/TextRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "mine/Elevator.h"
#include "mine/Warehouse.h"
#include "mine/WorkplaceUpgradeStats.h"
#include "ui/EffectMenuEntry.h"
#include "ui/MenuElevatorUpdate.h"
#include "ui/MenuWarehouseUpdate.h"
#include "ui/UpdateMenuStatEntry.h"

namespace {

using delvora::LargeNumber;
using delvora::UpgradeStep;

// The colour a price must have when the purse cannot cover it; SameColor compares it without
// tolerance.
const engine::Color kRed = engine::Color::Hex(0xe04040);

// The shafts all get the same level, and the rest of the savegame keeps its defaults. The count
// must not be negative, since the cast would turn it into a huge size.
delvora::SavegameMine MineWithShafts(int count, int level) {
    delvora::SavegameMine mine;
    mine.shafts.resize(static_cast<std::size_t>(count));
    for (delvora::SavegameMineShaft& shaft : mine.shafts) {
        shaft.level = level;
    }
    return mine;
}

// Exact on all four channels, alpha included, so a colour halfway through a fade would not match.
bool SameColor(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class WorkplaceUpgradeMenuTest : public WorkplaceMenuTest {
protected:
    // The enum value doubles as the index into stepButtons, so the two orders must agree: x1 is 0,
    // x50 is 2.
    void TapStep(UpgradeStep step) {
        Tap(shaftMenu->stepButtons[static_cast<std::size_t>(step)].plate);
    }
    // Taps the button even when it is not interactable, which lets tests show that a disabled
    // button buys nothing.
    void TapUpgrade() { Tap(shaftMenu->btnUpgrade); }
    std::string Price() const { return shaftMenu->txtUpgradeCost->text(); }
    // Counts from the first shaft's current level, so the same argument gives another price after
    // a purchase. At level 1, PriceOf(10) covers levels 2 to 11; at level 11 it covers 12 to 21.
    LargeNumber PriceOf(int levels) {
        return ShaftAt(0).GetAccumulatedUpgradeStats(levels)->upgradeCost;
    }
    // Name, value and change in that order, so one comparison covers a whole row.
    static std::vector<std::string> RowTexts(const delvora::UpdateMenuStatEntry* row) {
        return {row->txtStatName->text(), row->txtStatValue->text(), row->txtStatChange->text()};
    }
};

TEST_F(WorkplaceUpgradeMenuTest, TheLevelSignOpensTheMenuForItsShaft) {
    // Both shafts have level 3, so the level label cannot tell them apart; the workplace pointer
    // and the title "Shaft 2" for index 1 do.
    shafts->SetSavegame(MineWithShafts(2, 3));
    harness->Step();
    TapWorldButton(*ShaftAt(1).gameObject(), "LevelSign");
    WaitOpen(shaftMenu);
    EXPECT_EQ(shaftMenu->GetWorkplace(), &ShaftAt(1));
    EXPECT_EQ(shaftMenu->txtShaftNum->text(), "Shaft 2");
    EXPECT_EQ(shaftMenu->txtLevel->text(), "LEVEL 3");
    // Row names in screen order, units after both numbers, and no change for the shafts count.
    EXPECT_EQ(shaftMenu->statEntryCapacity->txtStatName->text(), "Capacity");
    EXPECT_EQ(shaftMenu->statEntryWorker->txtStatName->text(), "Workers");
    EXPECT_EQ(shaftMenu->statEntrySpeed->txtStatName->text(), "Speed");
    EXPECT_EQ(shaftMenu->statEntryExt->txtStatName->text(), "Extraction");
    // Going from level 3 to 4 adds no worker, and the row still writes the zero out.
    EXPECT_EQ(shaftMenu->statEntryWorker->txtStatChange->text(), "+ 0");
    const std::string speed = shaftMenu->statEntrySpeed->txtStatValue->text();
    // The text needs at least two characters: with fewer, the unsigned subtraction wraps and
    // substr throws.
    EXPECT_EQ(speed.substr(speed.size() - 2), "/s");
    const std::string speedChange = shaftMenu->statEntrySpeed->txtStatChange->text();
    EXPECT_EQ(speedChange.substr(0, 2), "+ ");
    EXPECT_EQ(speedChange.substr(speedChange.size() - 2), "/s");

    // The template stays hidden; four rows were made from it, once.
    engine::GameObject* rows = shaftMenu->entryTemplate->gameObject()->parent();
    int shown = 0;
    for (engine::GameObject* child : rows->children()) {
        shown += child->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 4);
    // Four rows plus the hidden template; building the rows a second time would give nine.
    EXPECT_EQ(rows->childCount(), 5u);
}

TEST_F(WorkplaceUpgradeMenuTest, TheElevatorCountsTheShaftsItServesAndTheWarehouseItsWorkers) {
    shafts->SetSavegame(MineWithShafts(3, 1));
    harness->Step();
    auto* elevatorMenu = engine::FindObjectOfType<delvora::MenuElevatorUpdate>();
    TapWorldButton(*game->GetElevator()->gameObject(), "LevelSign");
    WaitOpen(elevatorMenu);
    EXPECT_EQ(elevatorMenu->GetWorkplace(), game->GetElevator());
    EXPECT_EQ(RowTexts(elevatorMenu->statEntryShafts),
              (std::vector<std::string>{"Shafts", "3", ""}));
    EXPECT_EQ(elevatorMenu->statEntryCapacity->txtStatName->text(), "Capacity");
    // The elevator menu is fully closed before the next sign is tapped, so that tap is not made
    // with another menu on screen.
    TapClose(elevatorMenu);
    WaitClosed(elevatorMenu);

    auto* warehouseMenu = engine::FindObjectOfType<delvora::MenuWarehouseUpdate>();
    TapWorldButton(*game->GetWarehouse()->gameObject(), "LevelSign");
    WaitOpen(warehouseMenu);
    EXPECT_EQ(warehouseMenu->GetWorkplace(), game->GetWarehouse());
    EXPECT_EQ(RowTexts(warehouseMenu->statEntryWorker),
              (std::vector<std::string>{"Workers", "1", "+ 0"}));
    // Each menu keeps its own step.
    Tap(warehouseMenu->stepButtons[2].plate);
    EXPECT_EQ(warehouseMenu->GetUpgradeStep(), UpgradeStep::x50);
    EXPECT_EQ(shaftMenu->GetUpgradeStep(), UpgradeStep::x1);
    EXPECT_EQ(elevatorMenu->GetUpgradeStep(), UpgradeStep::x1);
}

TEST_F(WorkplaceUpgradeMenuTest, AnX10PurchaseSpendsExactlyThePriceShownAndAddsTenLevels) {
    SetPurse(LargeNumber(1, 6));
    OpenShaftMenu(0);
    TapStep(UpgradeStep::x10);
    // Taken before the purchase, because PriceOf would count from level 11 afterwards.
    const LargeNumber price = PriceOf(10);
    EXPECT_EQ(Price(), price.GetAsString().str());
    EXPECT_TRUE(SameColor(shaftMenu->txtUpgradeCost->color, engine::Color::Black()));
    EXPECT_TRUE(shaftMenu->btnUpgrade->interactable);
    // The rows preview level 11.
    const auto reached = ShaftAt(0).GetAccumulatedUpgradeStats(10);
    // The cast is unchecked and relies on the workplace being a shaft. The reference points at the
    // object behind reached, so reached has to stay in scope.
    const auto& next = static_cast<const delvora::ShaftUpgradeStats&>(*reached);
    // The 1 taken off is the worker count at level 1, so the row must show only the gain.
    EXPECT_EQ(shaftMenu->statEntryWorker->txtStatChange->text(),
              "+ " + std::to_string(next.workerCount - 1));

    // A copy of the purse goes through the same subtraction on LargeNumber, so the two results can
    // be compared as exact strings.
    LargeNumber expected = game->GetAvailableMoney();
    ASSERT_TRUE(expected.Take(price));
    TapUpgrade();
    EXPECT_EQ(ShaftAt(0).GetUpgradeLevel(), 11);
    EXPECT_EQ(Purse(), expected.GetAsExpStr());
    EXPECT_EQ(shaftMenu->txtLevel->text(), "LEVEL 11");
    // The step stays: the price shown is now that of levels 12 to 21.
    EXPECT_EQ(Price(), PriceOf(10).GetAsString().str());
}

TEST_F(WorkplaceUpgradeMenuTest, MaxWithTooLittleForOneLevelShowsThatLevelInRedAndBuysNothing) {
    // Mantissa 5 and exponent 0, so the purse holds 5, less than the first upgrade costs.
    SetPurse(LargeNumber(5, 0));
    OpenShaftMenu(0);
    TapStep(UpgradeStep::Max);
    EXPECT_EQ(shaftMenu->GetUpgradeStep(), UpgradeStep::Max);
    // With nothing affordable, Max falls back to the price of a single level.
    EXPECT_EQ(Price(), PriceOf(1).GetAsString().str());
    EXPECT_TRUE(SameColor(shaftMenu->txtUpgradeCost->color, kRed));
    EXPECT_FALSE(shaftMenu->btnUpgrade->interactable);
    EXPECT_FLOAT_EQ(shaftMenu->sliderBoostUpdated->value(), 0.2f);  // one level previewed

    TapUpgrade();
    EXPECT_EQ(ShaftAt(0).GetUpgradeLevel(), 1);
    EXPECT_EQ(Purse(), LargeNumber(5, 0).GetAsExpStr());

    // The purse grows while the menu is open: the next frame pass refreshes it.
    game->Earn(LargeNumber(1, 3), false, false);
    harness->Step();
    EXPECT_TRUE(shaftMenu->btnUpgrade->interactable);
    EXPECT_TRUE(SameColor(shaftMenu->txtUpgradeCost->color, engine::Color::Black()));
    EXPECT_NE(Price(), PriceOf(1).GetAsString().str());  // Max now offers several levels
}

TEST_F(WorkplaceUpgradeMenuTest, AtTheCapThePriceReadsDashesAndNothingIsOffered) {
    shafts->SetSavegame(MineWithShafts(1, delvora::Shaft::kMaxLevel));
    // With 1e300 in the purse, lack of money cannot be what disables the button; only the cap can.
    SetPurse(LargeNumber(1, 300));
    OpenShaftMenu(0);
    EXPECT_EQ(Price(), "-/-");
    EXPECT_FALSE(shaftMenu->btnUpgrade->interactable);
    for (const delvora::UpdateMenuStatEntry* row :
         {shaftMenu->statEntryCapacity, shaftMenu->statEntrySpeed, shaftMenu->statEntryExt}) {
        const std::string change = row->txtStatChange->text();
        // Only the first three characters are compared, because a unit may follow the number. The
        // worker row has none and is compared whole below.
        EXPECT_EQ(change.substr(0, 3), "+ 0") << row->txtStatName->text() << ": " << change;
    }
    EXPECT_EQ(shaftMenu->statEntryWorker->txtStatChange->text(), "+ 0");
    // No milestone above the cap: bar and caption are gone.
    EXPECT_FALSE(shaftMenu->sliderBoost->gameObject()->activeSelf());
    EXPECT_FALSE(shaftMenu->sliderBoostUpdated->gameObject()->activeSelf());
    EXPECT_FALSE(shaftMenu->txtNextBoostLevel->gameObject()->activeSelf());
    TapUpgrade();
    EXPECT_EQ(ShaftAt(0).GetUpgradeLevel(), delvora::Shaft::kMaxLevel);
}

// The shaft's milestones are at levels 10, 25, 50, 100, 200 and 300.
TEST_F(WorkplaceUpgradeMenuTest, TheMilestoneBarRunsFromTheLastMilestoneToTheNext) {
    struct Case {
        int level;
        UpgradeStep step;
        float current;
        float preview;
        const char* caption;
    };
    // The bar shows (level - last milestone) / (next - last), with 0 as the start below level 10.
    // Level 12 lies between 10 and 25, giving 2/15, and ten more levels reach 22, giving 12/15.
    // From 60, fifty more reach 110, beyond 100, so the preview stops at 1.
    const std::vector<Case> cases = {
        {1, UpgradeStep::x1, 0.1f, 0.2f, "Next bonus at level 10"},
        {1, UpgradeStep::x10, 0.1f, 1.0f, "Next bonus at level 10"},  // passes it: full
        {12, UpgradeStep::x10, 2.0f / 15, 12.0f / 15, "Next bonus at level 25"},
        {60, UpgradeStep::x50, 10.0f / 50, 1.0f, "Next bonus at level 100"},
        {299, UpgradeStep::x1, 0.99f, 1.0f, "Next bonus at level 300"},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so neither the chosen step nor the shaft's level carries
        // over. Boot also looks up the menu pointers again, since the old scene is gone.
        Boot({});
        shafts->SetSavegame(MineWithShafts(1, c.level));
        OpenShaftMenu(0);
        TapStep(c.step);
        EXPECT_TRUE(shaftMenu->sliderBoost->gameObject()->activeSelf()) << c.level;
        // Fractions such as 2/15 have no exact float value, hence the tolerance.
        EXPECT_NEAR(shaftMenu->sliderBoost->value(), c.current, 1e-6) << c.level;
        EXPECT_NEAR(shaftMenu->sliderBoostUpdated->value(), c.preview, 1e-6) << c.level;
        EXPECT_EQ(shaftMenu->txtNextBoostLevel->text(), c.caption) << c.level;
    }
}

TEST_F(WorkplaceUpgradeMenuTest, MaxPreviewsEveryAffordableLevelTogether) {
    SetPurse(PriceOf(5));  // exactly five levels, not six
    OpenShaftMenu(0);
    TapStep(UpgradeStep::Max);
    EXPECT_EQ(Price(), PriceOf(5).GetAsString().str());
    EXPECT_TRUE(shaftMenu->btnUpgrade->interactable);
    // Five levels on top of level 1 reach 6, and 6 of the 10 up to the first milestone is 0.6.
    EXPECT_FLOAT_EQ(shaftMenu->sliderBoostUpdated->value(), 0.6f);
    TapUpgrade();
    EXPECT_EQ(ShaftAt(0).GetUpgradeLevel(), 6);
    // The purse held exactly the price of five levels, so any other charge would leave a remainder
    // or fail.
    EXPECT_TRUE(game->GetAvailableMoney().IsZero()) << Purse();
}

TEST_F(WorkplaceUpgradeMenuTest, TheChosenStepIsHighlightedAndKeptWhenTheMenuOpensAgain) {
    OpenShaftMenu(0);
    // Collects the index of each highlighted plate instead of stopping at the first, so a
    // highlight left behind on the old step is caught too.
    auto selectedSteps = [this] {
        std::vector<std::size_t> selected;
        for (std::size_t i = 0; i < shaftMenu->stepButtons.size(); ++i) {
            if (shaftMenu->stepButtons[i].plate->sprite == shaftMenu->sprStepSelected) {
                selected.push_back(i);
            }
        }
        return selected;
    };
    EXPECT_EQ(selectedSteps(), std::vector<std::size_t>{0});
    TapStep(UpgradeStep::x50);
    EXPECT_EQ(selectedSteps(), std::vector<std::size_t>{2});

    TapClose(shaftMenu);
    WaitClosed(shaftMenu);
    EXPECT_FALSE(game->HasOpenMenus());
    OpenShaftMenu(0);
    EXPECT_EQ(shaftMenu->GetUpgradeStep(), UpgradeStep::x50);
    EXPECT_EQ(selectedSteps(), std::vector<std::size_t>{2});
    // The kept step must also drive the price after reopening, not just the highlight.
    EXPECT_EQ(Price(), PriceOf(50).GetAsString().str());
}

TEST_F(WorkplaceUpgradeMenuTest, APurseChangeWhileClosedLeavesTheMenuAlone) {
    SetPurse(LargeNumber(5, 0));
    OpenShaftMenu(0);
    EXPECT_FALSE(shaftMenu->btnUpgrade->interactable);
    shaftMenu->Close();
    WaitClosed(shaftMenu);
    game->Earn(LargeNumber(1, 6), false, false);
    // Gives listeners two frames to react; the closed menu must still show the state from a purse
    // of 5.
    harness->Step(2);
    EXPECT_FALSE(shaftMenu->btnUpgrade->interactable);
    EXPECT_TRUE(SameColor(shaftMenu->txtUpgradeCost->color, kRed));
    // Opening again refreshes before the first visible frame.
    shaftMenu->Show();
    // No frame runs after Show, so the refresh has to happen inside that call.
    EXPECT_TRUE(shaftMenu->btnUpgrade->interactable);
}

TEST_F(WorkplaceUpgradeMenuTest, RowNamesAndTitleComeInTheLanguageOfTheGame) {
    struct Case {
        const char* language;
        const char* title;
        // In the order capacity, workers, speed, extraction, matching the list read from the menu
        // below.
        std::vector<std::string> names;
        const char* caption;
        const char* level;
    };
    const std::vector<Case> cases = {
        {"de",
         "Schacht 1",
         {"Kapazität", "Arbeiter", "Tempo", "Förderung"},
         "Nächster Bonus ab Stufe 10",
         "STUFE 1"},
        {"ru",
         "Шахта 1",
         {"Объём", "Рабочие", "Скорость", "Добыча"},
         "Следующий бонус на уровне 10",
         "УРОВЕНЬ 1"},
    };
    for (const Case& c : cases) {
        // Set before Boot so that the scene loads in this language; SetUp has already booted one
        // without the override.
        ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride(c.language));
        Boot({});
        OpenShaftMenu(0);
        EXPECT_EQ(shaftMenu->txtShaftNum->text(), c.title);
        const std::vector<std::string> names = {shaftMenu->statEntryCapacity->txtStatName->text(),
                                                shaftMenu->statEntryWorker->txtStatName->text(),
                                                shaftMenu->statEntrySpeed->txtStatName->text(),
                                                shaftMenu->statEntryExt->txtStatName->text()};
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(shaftMenu->txtNextBoostLevel->text(), c.caption);
        // The rules write "LEVEL 1"; the label shows it in the game's language.
        EXPECT_EQ(shaftMenu->txtLevel->text(), c.level);
    }
    // Boot does not clear the override, and other tests here compare English labels.
    engine::SystemInfo::ClearLanguageOverride();
}

}  // namespace

namespace {

TEST_F(WorkplaceUpgradeMenuTest, MaxSaysHowManyLevelsItBuys) {
    delvora::Shaft& shaft = ShaftAt(0);
    SetPurse(delvora::LargeNumber(1, 6));
    OpenShaftMenu(0);
    // An argument of -1 asks for as many levels as the purse covers. The stats carry the level
    // reached, so the current one is taken off: reaching 6 from 1 means 5 levels.
    const int affordable =
        shaft.GetAccumulatedUpgradeStats(-1)->upgradeLevel - shaft.GetUpgradeLevel();
    // More than one level is needed here, or the later drop to "Max +1" would prove nothing.
    ASSERT_GT(affordable, 1);
    engine::widgets::Text* max = shaftMenu->stepButtons[3].label;
    EXPECT_EQ(max->text(), "Max +" + std::to_string(affordable));
    // The purse shrinks: the count follows on the next money pass.
    SetPurse(delvora::LargeNumber(0, 0));
    harness->Step(1);
    // An empty purse still reads one level, in line with the single-level price that Max falls
    // back to.
    EXPECT_EQ(max->text(), "Max +1");
}

}  // namespace

namespace {

// Red against black or white is lost on many eyes: an unaffordable price is also not bold.
TEST_F(WorkplaceUpgradeMenuTest, AffordabilityShowsInWeightNotOnlyInColour) {
    ShaftAt(0).manager->Assign();
    // The menus are opened by InitMenu and Show instead of taps, so that all three are up together
    // and their prices can be checked against the same purse.
    effectMenu->InitMenu(&ShaftAt(0));
    effectMenu->Show();
    hireMenu->InitMenu(game->GetElevator());
    hireMenu->Show();
    shaftMenu->InitMenu(&ShaftAt(0));
    shaftMenu->Show();
    // Searches the scene again at each call and leaves out effect rows that are not active.
    const auto prices = [&] {
        std::vector<const engine::widgets::Text*> texts = {shaftMenu->txtUpgradeCost,
                                                           hireMenu->txtHireCost};
        for (auto* row : engine::FindObjectsOfType<delvora::EffectMenuEntry>()) {
            if (row->gameObject()->activeInHierarchy()) {
                texts.push_back(row->txtCost);
            }
        }
        return texts;
    };
    // Poor first, then rich, so the weight has to change while the menus stay open.
    for (const bool rich : {false, true}) {
        SetPurse(rich ? delvora::LargeNumber(1, 12) : delvora::LargeNumber(0, 0));
        harness->Step(1);
        // The shaft and hire menus are refreshed by hand here; the effect rows and the new-shaft
        // price get only the frame above.
        shaftMenu->UpdateMenuContent();
        hireMenu->UpdateMenuContent();
        // Two fixed prices plus at least one effect row; without this check, finding no rows would
        // let the loop pass unnoticed.
        ASSERT_GE(prices().size(), 3u);
        for (const engine::widgets::Text* price : prices()) {
            EXPECT_EQ(price->bold, rich) << price->gameObject()->name() << " " << price->text();
        }
        // The price of a new shaft belongs to the shaft manager, not to a menu, and follows the
        // same rule.
        EXPECT_EQ(shafts->txtShaftNewCost->bold, rich);
    }
}

}  // namespace
