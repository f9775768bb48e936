/*
 * Drives the running mine and reads back the idle income, the boost labels and the purse label.
 * Tests change the mine through managers, upgrades, boosts and money, then compare the texts and
 * idle money held by GameLogic. Idle income is read straight after a hire or an upgrade, with no
 * frame between, while the boost and purse labels are read after a Step because the frame pass
 * refreshes them.
 */
#include "game/GameLogic.h"

#include <gtest/gtest.h>

#include <string>

#include "boosts/BoostManager.h"
#include "engine/GameObject.h"
#include "engine/widgets/Text.h"
#include "localization/LocalizationManager.h"
#include "mine/LoopFixture.h"
#include "mine/Manager.h"

using delvora::GameLogic;
using delvora::LargeNumber;

namespace {

class GameLogicTest : public LoopTest {
protected:
    // One test calls this again by hand after resetting the harness, so logic has to be fetched
    // anew: the old pointer belonged to the mine that is gone. The base SetUp goes first because
    // game is read right after it.
    void SetUp() override {
        LoopTest::SetUp();
        logic = game->GetLogic();
        ASSERT_NE(logic, nullptr);
    }
    bool IdleShown() const { return logic->holderIdleIncome->activeSelf(); }

    GameLogic* logic = nullptr;
};

TEST_F(GameLogicTest, IdleIncomeAppearsWithTheThirdKindOfManagerWhateverTheOrder) {
    // At level 1: elevator 600 x 0.075 / 60, warehouse 600 x 0.00125, shaft 0 10 / 1200.
    const double expected = 0.75 + 0.75 + 10 * 0.0008333333333333334;
    enum Kind { Elevator, Warehouse, Shaft };
    // Each kind is hired last in one of the orders, so each must be able to complete the set and
    // trigger the recompute.
    const Kind orders[][3] = {
        {Elevator, Warehouse, Shaft}, {Shaft, Elevator, Warehouse}, {Warehouse, Shaft, Elevator}};
    for (const auto& order : orders) {
        // The last hire differs between the orders, so it is enough to tell which one failed.
        SCOPED_TRACE(order[2]);
        harness.reset();  // a fresh mine for each order
        SetUp();
        EXPECT_FALSE(IdleShown());
        for (int hired = 0; hired < 3; ++hired) {
            delvora::Workplace* w =
                order[hired] == Elevator    ? static_cast<delvora::Workplace*>(elevator)
                : order[hired] == Warehouse ? static_cast<delvora::Workplace*>(warehouse)
                                            : &ShaftAt(0);
            w->manager->Assign();  // no frame in between: the hire itself recomputes
            if (hired < 2) {
                EXPECT_FALSE(IdleShown());
                EXPECT_EQ(logic->txtIdleMoney->text(), "0/s");
                EXPECT_TRUE(logic->GetIdleMoney().IsZero());
            }
        }
        EXPECT_TRUE(IdleShown());
        EXPECT_NEAR(ValueOf(logic->GetIdleMoney()), expected, 1e-12);
        EXPECT_EQ(logic->txtIdleMoney->text(), logic->GetIdleMoney().GetAsString() + "/s");
    }
}

TEST_F(GameLogicTest, IdleIncomeFollowsUpgradesAndCountsOnlyManagedShafts) {
    ShowShafts({0, 0});
    elevator->manager->Assign();
    warehouse->manager->Assign();
    ShaftAt(1).manager->Assign();
    // Two shafts shown: the elevator's share is spread over both; shaft 0 has no manager.
    const double shaftOne = 100 * 0.0008333333333333334;
    // 0.375 from the elevator, half of what it gives with one shaft, plus 0.75 from the warehouse
    // and 0.0833 from shaft 1: about 1.2083.
    EXPECT_NEAR(ValueOf(logic->GetIdleMoney()), 600 * 0.075 / 120 + 0.75 + shaftOne, 1e-12);
    SetPurse(LargeNumber(1, 6));
    warehouse->UpgradeLevel(delvora::UpgradeStep::x1);  // figures steady: no change in value
    EXPECT_EQ(warehouse->GetUpgradeLevel(), 2);
    warehouse->workplaceStats.moneyGrowthRate = 2;
    // Growth 2 over the two steps from level 1 gives a factor of 4, so the warehouse share goes
    // from 0.75 to 3 and the sum to about 3.458.
    warehouse->UpgradeLevel(delvora::UpgradeStep::x1);  // level 3: 600 x 4
    EXPECT_EQ(logic->txtIdleMoney->text(),
              LargeNumber(600 * 0.075 / 120 + 2400 * 0.00125 + shaftOne, 0).GetAsString() + "/s");
}

TEST_F(GameLogicTest, BoostLabelsShowTheMultiplierOnlyWhileABoostRuns) {
    ASSERT_EQ(logic->txtBoostMultiplier.size(), 1u);
    engine::widgets::Text& multiplier = *logic->txtBoostMultiplier.front();
    harness->Step(1);
    EXPECT_FALSE(multiplier.gameObject()->activeSelf());
    EXPECT_EQ(logic->txtBoostTime->text(),
              delvora::LocalizationManager::instance()->GetLocalizedValue("Boost"));
    EXPECT_EQ(logic->txtBoostTime->text(), "Boost");

    delvora::BoostManager& boosts = game->GetBoostManager();
    boosts.NewAdBoost();
    harness->Step(1);
    EXPECT_TRUE(multiplier.gameObject()->activeSelf());
    EXPECT_EQ(multiplier.text(), "x2");
    EXPECT_EQ(logic->txtBoostTime->text(), boosts.GetAdBoost().GetTimeAsString());
    const std::string before = logic->txtBoostTime->text();
    // More than a minute, so the text would differ even if it showed no seconds.
    harness->RunFor(61);
    EXPECT_NE(logic->txtBoostTime->text(), before) << "the time counts down every frame";

    // The boost ends: the label is switched off and keeps its last text.
    harness->AdvanceWallClock(5 * 3600);
    harness->Step(1);
    EXPECT_FALSE(multiplier.gameObject()->activeSelf());
    EXPECT_EQ(multiplier.text(), "x2");
    EXPECT_EQ(logic->txtBoostTime->text(), "Boost");
}

TEST_F(GameLogicTest, PurseLabelShowsTheMoneyFromTheNextPass) {
    EXPECT_EQ(logic->txtMoney->text(), "10");
    // The purse holds 1510 as soon as this returns; only the label waits for the pass.
    game->Earn(LargeNumber(1.5, 3), false, false);
    EXPECT_EQ(logic->txtMoney->text(), "10");
    harness->Step(1);
    EXPECT_EQ(logic->txtMoney->text(), "1.51 K");
}

}  // namespace
