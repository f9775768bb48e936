#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MineFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "mine/Digger.h"
#include "mine/Manager.h"

using delvora::LargeNumber;
using delvora::Shaft;

namespace {

int ShownIndicator(const Shaft& shaft) {
    int shown = -1;
    for (std::size_t i = 0; i < shaft.storageIndicators.size(); ++i) {
        if (shaft.storageIndicators[i]->enabled()) {
            EXPECT_EQ(shown, -1) << "more than one indicator shown";
            shown = static_cast<int>(i);
        }
    }
    return shown;
}

}  // namespace

TEST_F(MineTest, StorageIndicatorCountsLoadsOfAllDiggers) {
    Shaft& shaft = ShaftAt(0);
    // Two diggers carrying 10 each from level 2 on.
    shaft.workplaceStats = {1.0f, 1.1f};
    shaft.moneyBoost.clear();
    shaft.workerBoost = {{2, 1}};
    shaft.RefreshLevelStats(*shaft.CalculateUpgradeStats(2));
    shaft.UpdateActiveStats();
    ASSERT_EQ(shaft.GetShaftStats()->workerCount, 2);

    struct Case {
        double stored;
        int indicator;
        const char* text;
    };
    const Case cases[] = {{0, -1, "0"},    {1, 0, "1"},     {99, 0, "99"},   {100, 1, "100"},
                          {199, 1, "199"}, {200, 2, "200"}, {5000, 2, "5 K"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        shaft.GetStoredCurrency().ClearToZero();
        shaft.ReceivedMoney(LargeNumber(c.stored, 0));
        EXPECT_EQ(ShownIndicator(shaft), c.indicator);
        EXPECT_EQ(shaft.txtStoredCash->text(), c.text);
    }
    // The elevator takes in place and tells the shaft.
    shaft.GetStoredCurrency().ClearToZero();
    shaft.Taken();
    EXPECT_EQ(ShownIndicator(shaft), -1);
}

// A refresh with the amount unchanged still follows what else the label and the indicator show:
// the number format, and the figures of a new level.
TEST_F(MineTest, StorageRefreshWithTheSameAmountFollowsFormatAndLevel) {
    Shaft& shaft = ShaftAt(0);
    shaft.workplaceStats = {1.0f, 1.1f};
    shaft.moneyBoost.clear();
    shaft.workerBoost = {{2, 1}, {3, 1}};
    shaft.RefreshLevelStats(*shaft.CalculateUpgradeStats(2));
    shaft.UpdateActiveStats();
    shaft.GetStoredCurrency().ClearToZero();
    // Two diggers carrying 10 each: 120 is at least 5 loads of all of them, short of 10.
    shaft.ReceivedMoney(LargeNumber(120, 0));
    ASSERT_EQ(ShownIndicator(shaft), 1);

    // A third digger from level 3: 120 is short of 5 loads of all of them.
    shaft.RefreshLevelStats(*shaft.CalculateUpgradeStats(3));
    shaft.UpdateActiveStats();
    shaft.Taken();
    EXPECT_EQ(ShownIndicator(shaft), 0);

    shaft.GetStoredCurrency().ClearToZero();
    shaft.ReceivedMoney(LargeNumber(5000, 0));
    ASSERT_EQ(shaft.txtStoredCash->text(), "5 K");
    const delvora::NumberFormat before = LargeNumber::GetNumberFormat();
    LargeNumber::SetNumberFormat(delvora::NumberFormat::Scientific);
    const std::string scientific = LargeNumber(5000, 0).GetAsString();
    shaft.Taken();
    const std::string shown = shaft.txtStoredCash->text();
    LargeNumber::SetNumberFormat(before);
    EXPECT_NE(scientific, "5 K");
    EXPECT_EQ(shown, scientific);
}

TEST_F(MineTest, SaveRecordRoundTrip) {
    Shaft& shaft = ShaftAt(0);
    shaft.ReceivedMoney(LargeNumber(1500, 0));
    delvora::SavegameMineShaft record = shaft.GetSavegame();
    EXPECT_EQ(record.level, 1);
    EXPECT_FALSE(record.manager);
    EXPECT_EQ(record.storedMoney, "1.5e3");
    EXPECT_TRUE(record.effects.empty());

    record.level = 12;
    record.manager = true;
    record.storedMoney = "2.25e6";
    shaft.SetSavegame(record);
    EXPECT_EQ(shaft.GetUpgradeLevel(), 12);
    EXPECT_EQ(shaft.txtLevel->text(), "Level\n12");
    EXPECT_TRUE(shaft.manager->IsAssigned());
    EXPECT_TRUE(shaft.manager->btnEffect->activeSelf());
    EXPECT_FALSE(shaft.manager->btnHire->activeSelf());
    EXPECT_EQ(shaft.GetStoredCurrency().GetAsString(), "2.25 M");
    EXPECT_EQ(shaft.txtStoredCash->text(), "2.25 M");
    EXPECT_TRUE(shaft.GetWorkers()[1]->gameObject()->activeSelf());  // level 12 has two diggers
    EXPECT_EQ(shaft.GetSavegame().storedMoney, "2.25e6");
}

TEST_F(MineTest, AFreshShaftIsUnmanagedAndAHireMakesItWorkWithoutTaps) {
    harness->Step(1);  // the manager, kept hidden by the guide until now, starts
    Shaft& shaft = ShaftAt(0);
    delvora::Manager& manager = *shaft.manager;
    EXPECT_FALSE(manager.IsAssigned());
    EXPECT_TRUE(manager.btnHire->activeSelf());
    EXPECT_FALSE(manager.btnEffect->activeSelf());
    EXPECT_FALSE(manager.sprAssignedManager->enabled());
    EXPECT_TRUE(manager.sprUnassignedManager->enabled());
    EXPECT_FALSE(manager.sprCooldownManager->enabled());
    EXPECT_EQ(manager.GetHireCost().GetAsString(), "50");
    EXPECT_EQ(manager.GetWorkplace(), &shaft);

    std::vector<delvora::Workplace*> updated;
    game->OnWorkplaceUpdate.Subscribe([&updated](delvora::Workplace* w) { updated.push_back(w); });
    manager.Assign();
    EXPECT_TRUE(manager.IsAssigned());
    EXPECT_EQ(updated, (std::vector<delvora::Workplace*>{&shaft}));
    harness->Step(1);
    auto* digger = static_cast<delvora::Digger*>(shaft.GetWorkers()[0]);
    EXPECT_EQ(digger->GetAnimState(), delvora::Digger::AnimState::Dig);
    // And again after the trip, without a tap.
    harness->RunFor(8);
    EXPECT_FALSE(shaft.GetStoredCurrency().IsZero());
    EXPECT_NE(digger->GetAnimState(), delvora::Digger::AnimState::Idle);
}

TEST_F(MineTest, ManagersOfDeeperShaftsCostTenTimesMore) {
    delvora::SavegameMine mine;
    mine.shafts.resize(11);
    shafts->SetSavegame(mine);
    harness->Step(1);  // the new shafts' managers start
    EXPECT_EQ(ShaftAt(3).manager->GetHireCost().GetAsString(), "50 K");
    EXPECT_DOUBLE_EQ(ValueOf(ShaftAt(10).manager->GetHireCost()), 50e10);
}

TEST_F(MineTest, ExplodeShowsTheEffectWhileTheShaftIsStillHidden) {
    Shaft& next = ShaftAt(1);
    ASSERT_FALSE(next.gameObject()->activeSelf());
    const engine::Vec3 where = next.explosionEffect->GetPosition();
    next.Explode();
    EXPECT_EQ(next.explosionEffect->parent(), nullptr);
    EXPECT_TRUE(next.explosionEffect->activeInHierarchy());
    EXPECT_EQ(next.explosionEffect->GetPosition(), where);
}

// --- A managed shaft at scene start

namespace {
class ManagedStartTest : public MineTest {
protected:
    void SetUp() override {
        startScene = false;
        MineTest::SetUp();
        BuildWithoutStarting();
    }
};
}  // namespace

TEST_F(ManagedStartTest, PreRunDrawsAfreshBeforeEveryRun) {
    Shaft& shaft = ShaftAt(0);
    shaft.manager->Assign();
    // Draws stay high for 700 runs, then one draw below the runs done ends the pre-run.
    std::vector<std::pair<int, int>> ranges;
    int draws = 0;
    shaft.randomRange = [&](int minInclusive, int maxExclusive) {
        ranges.emplace_back(minInclusive, maxExclusive);
        return ++draws <= 700 ? 1999 : 500;
    };
    harness->Step(1);
    EXPECT_EQ(draws, 701);  // 700 runs, and the draw that stopped them
    EXPECT_EQ(ranges.front(), std::make_pair(500, 2000));
    // 700 frames of 1/30 s: the first trips' money is in the storage on the first frame.
    EXPECT_FALSE(shaft.GetStoredCurrency().IsZero());
}

TEST_F(ManagedStartTest, AnUnmanagedShaftIsNotPreRun) {
    Shaft& shaft = ShaftAt(0);
    int draws = 0;
    shaft.randomRange = [&draws](int, int) {
        ++draws;
        return 500;
    };
    harness->Step(1);
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(shaft.GetStoredCurrency().IsZero());
}

TEST_F(ManagedStartTest, TheDefaultDrawIsInItsRange) {
    Shaft& shaft = ShaftAt(0);
    for (int i = 0; i < 2000; ++i) {
        const int draw = shaft.randomRange(500, 2000);
        ASSERT_GE(draw, 500);
        ASSERT_LT(draw, 2000);
    }
}
