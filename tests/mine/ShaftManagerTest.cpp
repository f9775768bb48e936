/*
 * Checks how the mine grows downward: buying the next shaft, restoring a saved column, the depth
 * limit, the production sum and the barriers that block digging. Tests change the mine by a tap,
 * NewShaft or SetSavegame, step the harness where frames are needed, and read back the buy button,
 * its price, the purse and the shaft objects. GetShaftCount is the index of the deepest open
 * shaft, one less than the number shown. The button's height and price follow from that index, so
 * they serve as a second gauge of it. The last test builds its own scene, because it needs
 * barriers laid out with the column.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MineFixture.h"
#include "boosts/Barrier.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/TextRenderer.h"
#include "engine/widgets/PanelGroup.h"
#include "game/GameLevel.h"
#include "mine/Manager.h"
#include "scenes/MineBalance.h"
#include "scenes/MineBuilders.h"
#include "ui/UIButton.h"

using delvora::LargeNumber;

namespace {

constexpr double kFrame = 1.0 / 30;

// Gives a record with count default shaft entries. Entry 0 is the first shaft, so a record of 3
// restores to a GetShaftCount of 2.
delvora::SavegameMine MineWithShafts(int count) {
    delvora::SavegameMine mine;
    mine.shafts.resize(static_cast<std::size_t>(count));
    return mine;
}

class ShaftManagerTest : public MineTest {
protected:
    delvora::UIButton& Button() {
        return *shafts->newShaftButton->GetComponent<delvora::UIButton>();
    }
    engine::Vec3 ButtonPosition() { return shafts->newShaftButton->GetPosition(); }
    bool Shown(int shaft) { return ShaftAt(shaft).gameObject()->activeSelf(); }
};

}  // namespace

TEST_F(ShaftManagerTest, AFreshGameShowsTheFirstShaftAndOffersTheSecondFor840) {
    EXPECT_EQ(shafts->GetShaftCount(), 0);
    EXPECT_TRUE(Shown(0));
    // Shafts not yet bought already exist, hidden, with number and place set: shaft 2 stands at -3
    // x 2 - 1.5 = -7.5.
    for (int i = 1; i < delvora::ShaftManager::MaxShafts; ++i) {
        ASSERT_FALSE(Shown(i)) << i;
        ASSERT_EQ(ShaftAt(i).GetShaftNum(), i);
        ASSERT_FLOAT_EQ(ShaftAt(i).gameObject()->GetPosition().y,
                        -3.0f * static_cast<float>(i) - 1.5f);
    }
    EXPECT_TRUE(shafts->newShaftButton->activeSelf());
    EXPECT_EQ(shafts->txtShaftNewCost->text(), "840");
    EXPECT_FLOAT_EQ(ButtonPosition().y, -4.5f);
    // The starting purse of 10 does not cover it: dimmed button, red price at the label's alpha.
    EXPECT_FALSE(Button().IsInteractable());
    EXPECT_EQ(shafts->txtShaftNewCost->color, engine::Color::Hex(0xe04040, 0.5f));
    EXPECT_TRUE(shafts->GetTotalProduction().IsZero());
    EXPECT_FALSE(shafts->HasAnyManager());
}

TEST_F(ShaftManagerTest, BuyingWithExactlyThePriceShowsTheShaftAfterTheExplosion) {
    // Exactly the price, so a purse that had to exceed it would fail here.
    SetPurse(LargeNumber(840, 0));
    harness->Step(1);
    ASSERT_TRUE(Button().IsInteractable());
    EXPECT_EQ(shafts->txtShaftNewCost->color, engine::Color::White());
    engine::GameObject* rig = engine::FindObjectOfType<engine::Camera>()->transform()->parent();
    const engine::Vec3 rest = rig->GetPosition();

    ASSERT_TRUE(harness->TapWorld(ButtonPosition()));
    // The price's own arithmetic may leave a residue far below a cent: the purse shows 0.
    EXPECT_EQ(game->GetAvailableMoney().GetAsString(), "0");
    // The purchase counts at once, while the shaft stays hidden until the explosion has run for a
    // while. The effect must be active in the hierarchy, so it cannot hang under the hidden shaft.
    EXPECT_EQ(shafts->GetShaftCount(), 1);
    EXPECT_TRUE(ShaftAt(1).explosionEffect->activeInHierarchy());
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(shafts->newShaftButton->activeSelf());

    bool shook = false;
    int framesUntilShown = 0;
    // The bound of 100 steps makes a shaft that stays hidden fail the time check below, at about
    // 3.3 s, instead of hanging the test.
    while (!Shown(1) && framesUntilShown < 100) {
        harness->Step(1);
        ++framesUntilShown;
        shook = shook || !(rig->GetPosition() == rest);
    }
    EXPECT_NEAR(framesUntilShown * kFrame, 0.4, kFrame);
    EXPECT_TRUE(shook);
    EXPECT_TRUE(shafts->newShaftButton->activeSelf());
    EXPECT_FLOAT_EQ(ButtonPosition().y, -7.5f);
    EXPECT_EQ(shafts->txtShaftNewCost->text(), "16.8 K");  // 84 x 2 x 10^2
    EXPECT_FLOAT_EQ(shafts->elevatorBottom->GetPosition().y, -6.0f);
    harness->RunFor(2);
    EXPECT_EQ(rig->GetPosition(), rest);
}

TEST_F(ShaftManagerTest, AnUnaffordableShaftChangesNothing) {
    // The tap lands although the button is dimmed. A second then passes, so that an opening
    // delayed by the 0.4 s of a purchase would be caught too.
    ASSERT_TRUE(harness->TapWorld(ButtonPosition()));
    harness->RunFor(1);
    EXPECT_EQ(shafts->GetShaftCount(), 0);
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(game->GetAvailableMoney().GetAsString(), "10");
    EXPECT_FLOAT_EQ(ButtonPosition().y, -4.5f);
    EXPECT_FALSE(ShaftAt(1).explosionEffect->activeSelf());
}

TEST_F(ShaftManagerTest, RestoringThreeShaftsShowsThemAtOnceWithoutExplosions) {
    shafts->SetSavegame(MineWithShafts(3));
    EXPECT_EQ(shafts->GetShaftCount(), 2);
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(3));
    EXPECT_FALSE(ShaftAt(1).explosionEffect->activeSelf());
    // A played explosion is detached from its shaft, so a parent still being set shows that
    // restoring did not play it.
    EXPECT_NE(ShaftAt(1).explosionEffect->parent(), nullptr);
    EXPECT_FLOAT_EQ(ButtonPosition().y, -10.5f);
    EXPECT_EQ(shafts->txtShaftNewCost->text(), "252 K");  // 84 x 3 x 10^3
}

TEST_F(ShaftManagerTest, FiftyShaftsAtMost) {
    shafts->SetSavegame(MineWithShafts(60));
    EXPECT_EQ(shafts->GetShaftCount(), 49);
    EXPECT_TRUE(Shown(49));
    EXPECT_FALSE(shafts->newShaftButton->activeSelf());
    // By the pattern of the prices above, shaft 50 would cost 84 x 50 x 10^50 = 4.2e53. A purse of
    // 1e60 covers that, so the refusal must come from the limit. NewShaft is called directly
    // because the button is hidden.
    SetPurse(LargeNumber(1, 60));
    shafts->NewShaft();
    harness->Step(1);
    EXPECT_EQ(shafts->GetShaftCount(), 49);
    EXPECT_EQ(game->GetAvailableMoney().GetAsString(), LargeNumber(1, 60).GetAsString());
    EXPECT_EQ(shafts->GetSavegame().shafts.size(), 50u);
}

TEST_F(ShaftManagerTest, TheMineRecordCarriesTheShaftsAndTheLastCollectTime) {
    shafts->SetSavegame(MineWithShafts(2));
    ShaftAt(1).ReceivedMoney(LargeNumber(7, 3));
    const std::int64_t before = engine::Time::UtcNowTicks();
    delvora::SavegameMine record = shafts->GetSavegame();
    EXPECT_EQ(record.mineName, "CoalMine");
    ASSERT_EQ(record.shafts.size(), 2u);
    EXPECT_EQ(record.shafts[1].storedMoney, "7e3");
    // Never collected: the record is written with the current time, which is kept.
    EXPECT_GE(record.lastCollectTimestamp, before);
    EXPECT_EQ(shafts->GetLastCollectTimestamp(), record.lastCollectTimestamp);

    delvora::SavegameMine restored = MineWithShafts(1);
    restored.lastCollectTimestamp = 123456789;
    shafts->SetSavegame(restored);
    EXPECT_EQ(shafts->GetSavegame().lastCollectTimestamp, 123456789);
}

TEST_F(ShaftManagerTest, ProductionSumsOnlyTheManagedShafts) {
    shafts->SetSavegame(MineWithShafts(3));
    EXPECT_TRUE(shafts->GetTotalProduction().IsZero());
    // Shaft 1 stays unmanaged between two managed ones, so a sum that stops at the gap or counts
    // all three gives a different figure.
    ShaftAt(0).manager->Assign();
    ShaftAt(2).manager->Assign();
    LargeNumber expected;
    expected.Add(*ShaftAt(0).GetTotalProduction());
    expected.Add(*ShaftAt(2).GetTotalProduction());
    EXPECT_EQ(shafts->GetTotalProduction().GetAsExpStr(), expected.GetAsExpStr());
    EXPECT_TRUE(shafts->HasAnyManager());
}

TEST_F(ShaftManagerTest, ALockedBarrierRightBelowTheDeepestShaftHidesTheButton) {
    engine::Scene& scene = *harness->App().scenes().GetActiveScene();
    auto* barrier = scene.CreateObject("Barrier")->AddComponent<delvora::Barrier>();
    // Below shaft 1, so the barrier matters once shaft 1 is the deepest.
    barrier->shaftNum = 1;
    engine::FindObjectOfType<delvora::GameLevel>()->barriers.push_back(barrier);

    shafts->RefreshNewShaftButton();
    EXPECT_TRUE(shafts->newShaftButton->activeSelf());  // it stands below shaft 1, not shaft 0
    shafts->SetSavegame(MineWithShafts(2));
    EXPECT_FALSE(shafts->newShaftButton->activeSelf());

    barrier->SetLockState(false);
    game->TriggerMoneyChange();
    harness->Step(1);
    EXPECT_TRUE(shafts->newShaftButton->activeSelf());
}

TEST_F(ShaftManagerTest, BarriersAboveTheDeepestShaftOpenSilently) {
    engine::Scene& scene = *harness->App().scenes().GetActiveScene();
    auto* barrier = scene.CreateObject("Barrier")->AddComponent<delvora::Barrier>();
    barrier->shaftNum = 1;
    engine::FindObjectOfType<delvora::GameLevel>()->barriers.push_back(barrier);
    // Four shafts make 3 the deepest index, past the barrier at 1. Restoring has to open it, as
    // the test does not touch its lock.
    shafts->SetSavegame(MineWithShafts(4));
    EXPECT_FALSE(barrier->IsLocked());
    EXPECT_TRUE(shafts->newShaftButton->activeSelf());
}

// A mine with a barrier model: the shaft manager lays out nine copies, every five shafts.
TEST(ShaftManagerBarrierTest, NineBarriersWithGrowingLockTimes) {
    unsetenv("DELVORA_DEBUG_MONEY");
    engine::testing::Harness harness;
    harness.App().scenes().AddToBuildOrder(
        {"BarrierMine", [](engine::Scene& scene) {
             scene.CreateObject("Game")->AddComponent<delvora::GameManager>();
             // The model's shaft number 4 and height -15 are the start of both series checked
             // below.
             engine::GameObject* model =
                 scene.CreateFromPrefab("Barrier", [](engine::GameObject& root) {
                     root.AddComponent<delvora::Barrier>()->shaftNum = 4;
                 });
             model->localPosition = {0, -15, 0};
             delvora::scenes::BuildMineColumn(
                 scene,
                 delvora::scenes::LoadMineBalance(delvora::scenes::MineDataPath("coal_mine.json")),
                 "TestMine", {});
         }});
    harness.LoadScene("BarrierMine");
    auto* level = engine::FindObjectOfType<delvora::GameLevel>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->barriers.size(), 9u);
    // Whole seconds of (1.2 k)^1.65 hours, single precision: 1 h 21 min to 50 h 43 min.
    const std::int64_t lockSeconds[] = {4863,  15263,  29798,  47901, 69223,
                                        93519, 120604, 150331, 182579};
    // Here k counts from 0, while the formula above counts from 1: entry 0 is 1.2^1.65 hours =
    // 4863 s. The last barrier, k = 8, belongs to shaft 44 at -135.
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        delvora::Barrier& barrier = *level->barriers[static_cast<std::size_t>(k)];
        EXPECT_EQ(barrier.shaftNum, 4 + 5 * k);
        EXPECT_FLOAT_EQ(barrier.transform()->localPosition.y,
                        -15.0f - 15.0f * static_cast<float>(k));
        // Lock times are in ticks of 100 ns, ten million to the second, so the first is
        // 48,630,000,000.
        EXPECT_EQ(barrier.GetLockTime(), lockSeconds[k] * 10'000'000LL);
        EXPECT_TRUE(barrier.IsLocked());
    }
    auto* shafts = engine::FindObjectOfType<delvora::ShaftManager>();
    // Five shafts make 4 the deepest index, which is the first barrier's number, and its lock
    // keeps the button hidden.
    shafts->SetSavegame(MineWithShafts(5));
    EXPECT_FALSE(shafts->newShaftButton->activeSelf());
}
