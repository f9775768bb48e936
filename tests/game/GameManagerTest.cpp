/*
 * Exercises the purse, its animation, the listener lists and the single-instance rule of
 * GameManager in a loaded mine. The fixture loads the scene and takes the manager from it; tests
 * then earn or spend, advance frames, and read the purse, the coin's scale, the notice's alpha or
 * a probe. Unanimated changes reach the purse inside the call, animated ones over later frames,
 * and money listeners hear of either in a pass. The flags are ordered differently: Earn takes
 * animation then coin, TrySpend takes notice then animation.
 */
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/LargeNumber.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/Text.h"
#include "game/GameLogic.h"
#include "game/IFrameUpdate.h"
#include "game/IMoneyUpdate.h"

namespace delvora {
namespace {

// Counts its calls, so a test can note the count, act, step and compare. It is registered by
// address and must therefore outlive the last Step that may call it.
class MoneyProbe : public IMoneyUpdate {
public:
    void OnMoneyUpdate(const LargeNumber& lnNewMoney) override {
        ++calls;
        // Keeps the text and not the reference, so the value stays as it was at the time of the
        // call.
        lastSeen = lnNewMoney.GetAsString();
    }
    int calls = 0;
    std::string lastSeen;
};

// Several probes write to one journal, which makes the order of calls between them visible and not
// just their number.
class FrameProbe : public IFrameUpdate {
public:
    FrameProbe(std::vector<std::string>* journal, std::string tag) : journal(journal), tag(tag) {}
    void OnFrameUpdate() override { journal->push_back(tag); }
    std::vector<std::string>* journal;
    std::string tag;
};

// Fits the amounts used here: 7.5e300 is still below the double limit of about 1.8e308. An
// exponent beyond that would give infinity and make the comparisons useless.
double ValueOf(const LargeNumber& n) {
    return n.Get() * std::pow(10.0, n.GetExp());
}

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.LoadScene("CoalMine");
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // Money without the animation, so tests start from a known purse.
    void SetPurse(const LargeNumber& amount) {
        // Held by value, so the amount to spend cannot shift while TrySpend empties the purse.
        const LargeNumber all = manager->GetAvailableMoney();
        manager->TrySpend(all, false, false);
        manager->Earn(amount, false, false);
    }

    float NoticeAlpha() const { return manager->canvasInsufficientFunds->alpha; }
    float CoinScale() const { return manager->goCoin->localScale.x; }

    engine::testing::Harness harness;
    // Belongs to the loaded scene, so it is valid only as long as the harness above keeps that
    // scene.
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, NewGameStartsWithPurseOfTen) {
    EXPECT_EQ(manager->GetAvailableMoney().GetAsExpStr(), "10e0");
    EXPECT_FALSE(manager->HasOpenMenus());
    EXPECT_TRUE(manager->panelNav->activeSelf());
}

// --- the money animation

struct AnimationCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // characters allowed in an identifier.
    const char* name;
    LargeNumber purse;
    LargeNumber amount;
    bool earn;
};

class MoneyAnimationTest : public GameManagerTest,
                           public ::testing::WithParamInterface<AnimationCase> {};

// Computes the expected purse with plain LargeNumber arithmetic, then lets the animation run and
// records the time of each change, so the number of steps, their spacing and the final sum can be
// checked apart.
TEST_P(MoneyAnimationTest, MovesExactlyTheAmountInAtMostEightSpacedSteps) {
    const AnimationCase& c = GetParam();
    SetPurse(c.purse);
    LargeNumber expected = c.purse;
    if (c.earn) {
        expected.Add(c.amount);
    } else {
        ASSERT_TRUE(expected.Take(c.amount));
    }
    const std::string before = manager->GetAvailableMoney().GetAsExpStr();

    if (c.earn) {
        manager->Earn(c.amount, true, true);
    } else {
        EXPECT_TRUE(manager->TrySpend(c.amount, true, true));
    }
    // The call only starts the animation; the purse must not move before the first frame.
    EXPECT_EQ(manager->GetAvailableMoney().GetAsExpStr(), before);

    std::vector<double> stepTimes;
    std::string last = before;
    for (int frame = 0; frame < 60; ++frame) {
        harness.Step();
        // A step is recognised by the purse's text changing from one frame to the next.
        const std::string now = manager->GetAvailableMoney().GetAsExpStr();
        if (now != last) {
            stepTimes.push_back(harness.App().frameTime().time);
            // The coin pops at every step (and has eased back a little in the same pass).
            EXPECT_GT(CoinScale(), 1.3f);
            last = now;
        }
    }

    // Without a recorded step the spacing loop below would pass without checking anything.
    ASSERT_FALSE(stepTimes.empty());
    EXPECT_LE(stepTimes.size(), 8u);
    for (std::size_t i = 1; i < stepTimes.size(); ++i) {
        // The 1e-9 absorbs rounding in the difference of two frame times.
        EXPECT_GE(stepTimes[i] - stepTimes[i - 1], 0.05 - 1e-9) << "step " << i;
    }
    const LargeNumber& purse = manager->GetAvailableMoney();
    EXPECT_EQ(purse.GetAsString(), expected.GetAsString());
    // The tolerance is relative, with a floor for small sums: 7.5e300 may be off by 7.5e291, while
    // SpendAll, which expects 0, may be off by 1e-9.
    EXPECT_NEAR(ValueOf(purse), ValueOf(expected), 1e-9 * std::max(1.0, ValueOf(expected)));
    EXPECT_EQ(NoticeAlpha(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyAnimationTest,
    ::testing::Values(
        AnimationCase{"EarnSmall", LargeNumber(10, 0), LargeNumber(5, 0), true},
        AnimationCase{"EarnMillions", LargeNumber(10, 0), LargeNumber(123.456, 6), true},
        // The exponent climbs step by step from 0 to 300.
        AnimationCase{"EarnHugeAmount", LargeNumber(10, 0), LargeNumber(7.5, 300), true},
        AnimationCase{"SpendPart", LargeNumber(2.5, 6), LargeNumber(1.2, 6), false},
        AnimationCase{"SpendAll", LargeNumber(3, 9), LargeNumber(3, 9), false}),
    [](const ::testing::TestParamInfo<AnimationCase>& info) { return info.param.name; });

TEST_F(GameManagerTest, AnimatedSpendOfTooMuchFails) {
    SetPurse(LargeNumber(100, 0));
    EXPECT_FALSE(manager->TrySpend(LargeNumber(101, 0), false, true));
    // Long enough for an animation to have run, which shows that the refused spend did not start
    // one.
    harness.RunFor(1.0);
    EXPECT_EQ(manager->GetAvailableMoney().GetAsExpStr(), "100e0");
}

TEST_F(GameManagerTest, AnimatingZeroOnlyMarksTheMoneyChanged) {
    MoneyProbe probe;
    manager->AddUpdateMoney(&probe);
    harness.Step();
    // Taken after a Step, so calls owed to earlier changes are already counted.
    const int calls = probe.calls;

    manager->Earn(LargeNumber(0, 0), true, true);
    harness.Step();

    EXPECT_EQ(probe.calls, calls + 1);
    EXPECT_EQ(manager->GetAvailableMoney().GetAsExpStr(), "10e0");
    EXPECT_FLOAT_EQ(CoinScale(), 1.0f);
}

// --- spending and earning without the animation

TEST_F(GameManagerTest, SpendingMoreThanThePurseWithTheNoticeShowsAndFadesIt) {
    EXPECT_FALSE(manager->TrySpend(LargeNumber(11, 0), true, false));
    EXPECT_EQ(manager->GetAvailableMoney().GetAsExpStr(), "10e0");
    EXPECT_FLOAT_EQ(NoticeAlpha(), 1.0f);

    harness.RunFor(1.0);  // 0.75 alpha per second
    EXPECT_NEAR(NoticeAlpha(), 0.25f, 0.03f);
    // After 1.4 s the fade amounts to 1.05, more than the full alpha of 1, so the notice is gone.
    // The last subtraction may end just below zero, hence the check for at most zero.
    harness.RunFor(0.4);
    EXPECT_LE(NoticeAlpha(), 0.0f);
}

TEST_F(GameManagerTest, SpendingMoreThanThePurseWithoutTheNoticeShowsNothing) {
    EXPECT_FALSE(manager->TrySpend(LargeNumber(11, 0), false, false));
    EXPECT_EQ(manager->GetAvailableMoney().GetAsExpStr(), "10e0");
    EXPECT_EQ(NoticeAlpha(), 0.0f);
}

TEST_F(GameManagerTest, SpendingWhatThePurseShowsSucceeds) {
    SetPurse(LargeNumber(1.5, 3));
    // Displays "1.5 K" like the purse: affordable by the display rule.
    LargeNumber price(1.500001, 3);
    EXPECT_TRUE(manager->HasMoney(price));
    EXPECT_TRUE(manager->TrySpend(price, true, false));
    EXPECT_EQ(NoticeAlpha(), 0.0f);
    // The purse is emptied, although the price was slightly more than it held.
    EXPECT_LT(ValueOf(manager->GetAvailableMoney()), 0.01);
}

TEST_F(GameManagerTest, EarnPopsTheCoinOnlyWhenAsked) {
    manager->Earn(LargeNumber(5, 0), false, false);
    EXPECT_FLOAT_EQ(CoinScale(), 1.0f);
    manager->Earn(LargeNumber(5, 0), false, true);
    // The coin jumps to 1.4 inside the call, before a frame has run.
    EXPECT_FLOAT_EQ(CoinScale(), 1.4f);
    EXPECT_EQ(manager->GetAvailableMoney().GetAsExpStr(), "20e0");

    // Back to rest in about 0.17 s at 4 units per second.
    harness.Step(6);
    EXPECT_FLOAT_EQ(CoinScale(), 1.0f);
}

TEST_F(GameManagerTest, EarnOfZeroChangesNothingButStillNotifies) {
    MoneyProbe probe;
    manager->AddUpdateMoney(&probe);
    harness.Step();
    const int calls = probe.calls;

    // The coin is asked for here, but a zero amount leaves it at rest.
    manager->Earn(LargeNumber(0, 0), false, true);
    EXPECT_FLOAT_EQ(CoinScale(), 1.0f);
    harness.Step();

    EXPECT_EQ(probe.calls, calls + 1);
    EXPECT_EQ(manager->GetAvailableMoney().GetAsExpStr(), "10e0");
}

// --- listeners

TEST_F(GameManagerTest, MoneyListenersHearOncePerPassHoweverManyChanges) {
    MoneyProbe once;
    MoneyProbe twice;
    manager->AddUpdateMoney(&once);
    manager->AddUpdateMoney(&twice);
    manager->AddUpdateMoney(&twice);
    harness.Step(3);
    EXPECT_EQ(once.calls, 0);  // nothing changed since the scene's first pass

    // Three triggers before a single pass: 10 + 5 - 1 leaves 14, and the listener sees only that
    // final sum.
    manager->Earn(LargeNumber(5, 0), false, false);
    manager->TrySpend(LargeNumber(1, 0), false, false);
    manager->TriggerMoneyChange();
    harness.Step();

    EXPECT_EQ(once.calls, 1);
    EXPECT_EQ(once.lastSeen, "14");
    EXPECT_EQ(twice.calls, 2);  // registered twice, called twice
    harness.Step();
    EXPECT_EQ(once.calls, 1);

    manager->RemoveUpdateMoney(&twice);  // the first of its two entries
    manager->TriggerMoneyChange();
    harness.Step();
    EXPECT_EQ(twice.calls, 3);
    manager->RemoveUpdateMoney(&twice);
    manager->RemoveUpdateMoney(&twice);  // no entry left: nothing happens
    manager->TriggerMoneyChange();
    harness.Step();
    EXPECT_EQ(twice.calls, 3);
    // One call for the earning pass and one for each of the two triggers after it, untouched by
    // the other probe's removal.
    EXPECT_EQ(once.calls, 3);
}

TEST_F(GameManagerTest, FirstPassOfTheSceneAlwaysNotifies) {
    // Nothing earned or spent: the label was filled by the first pass all the same.
    auto* logic = engine::FindObjectOfType<GameLogic>();
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->txtMoney->text(), "10");
}

// Registers a second probe from inside the pass.
class RegisteringProbe : public IMoneyUpdate {
public:
    void OnMoneyUpdate(const LargeNumber&) override {
        // Without this flag a new entry for the late probe would be added on every call.
        if (!registered) {
            registered = true;
            GameManager::Instance()->AddUpdateMoney(&late);
        }
    }
    bool registered = false;
    MoneyProbe late;
};

TEST_F(GameManagerTest, ListenerAddedDuringThePassIsCalledInTheSamePass) {
    RegisteringProbe first;
    manager->AddUpdateMoney(&first);
    manager->TriggerMoneyChange();
    harness.Step();
    // Only one Step has run, so this call came from the very pass that added the probe.
    EXPECT_EQ(first.late.calls, 1);
}

TEST_F(GameManagerTest, FrameListenersRunEveryPassInRegistrationOrder) {
    std::vector<std::string> journal;
    FrameProbe a(&journal, "a");
    FrameProbe b(&journal, "b");
    manager->AddUpdateFrame(&a);
    manager->AddUpdateFrame(&b);
    // A second entry for the same listener keeps its own place, so each pass gives a, b, a.
    manager->AddUpdateFrame(&a);
    harness.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a", "a", "b", "a"}));
}

TEST_F(GameManagerTest, EveryEventHasTheManagersOwnHandler) {
    EXPECT_GE(manager->OnWorkplaceUpdate.HandlerCount(), 1u);
    EXPECT_GE(manager->OnVideoAdStateChange.HandlerCount(), 1u);
    // Nothing is compared afterwards: the handlers have to cope with a null workplace, and the
    // test passes if both raises return.
    manager->OnWorkplaceUpdate.Raise(nullptr);
    manager->OnVideoAdStateChange.Raise(true);
}

// --- the instance accessor

TEST_F(GameManagerTest, AccessorGivesNoneOnceQuitting) {
    harness.App().RequestQuit();
    harness.Step();
    ASSERT_TRUE(harness.App().HasQuit());
    // The object still exists in the scene, so the null below comes from the accessor's quit rule
    // and not from a missing manager.
    EXPECT_NE(engine::FindObjectOfType<GameManager>(), nullptr);
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, SecondManagerWarnsAndRemovesItself) {
    std::vector<std::string> warnings;
    // The sink holds the local vector by reference, so it has to be taken out again before the
    // test ends. The text arrives as a view and is copied.
    engine::Log::SetSink([&warnings](engine::Log::Level level, std::string_view text) {
        if (level == engine::Log::Level::Warning) {
            warnings.emplace_back(text);
        }
    });
    engine::GameObject* duplicate =
        harness.App().scenes().GetActiveScene()->CreateObject("SecondManager");
    duplicate->AddComponent<GameManager>();
    harness.Step();
    engine::Log::SetSink(nullptr);

    EXPECT_EQ(warnings, std::vector<std::string>{"Duplicated Game instance!"});
    // The first manager stays the instance; the newcomer is the one that goes.
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
}

TEST(GameManagerLifetimeTest, EveryHarnessStartsWithAFreshManager) {
    for (int run = 0; run < 2; ++run) {
        // Lives for one turn of the loop, so the first harness is gone before the second is built.
        engine::testing::Harness harness;
        harness.LoadScene("CoalMine");
        GameManager* manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr) << "run " << run;
        EXPECT_EQ(manager->GetAvailableMoney().GetAsExpStr(), "10e0");
        manager->Earn(LargeNumber(5, 0), false, false);
        // Quitting the first run must not leave the second without a manager.
        harness.App().RequestQuit();
        harness.Step();
    }
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

}  // namespace
}  // namespace delvora
