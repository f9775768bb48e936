/*
 * Plays a mole digger through dig, loaded walk, delivery and empty walk in the real mine scene,
 * stepping frames by hand. A tap or an assigned manager starts the work; the timing tests then
 * count frames until the state or position changes and turn the count into seconds. SetUp fixes
 * the shaft's figures before it fetches the digger, so a load is 10, or 20 under a doubling
 * effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "MineFixture.h"
#include "boosts/WorkplaceEffect.h"
#include "engine/render/Animator.h"
#include "mine/Digger.h"
#include "mine/Manager.h"

using delvora::Digger;
using delvora::LargeNumber;
using delvora::WorkplaceEffect;
using State = delvora::Digger::AnimState;

namespace {

constexpr double kFrame = 1.0 / 30;
// A point of the first shaft's tunnel that no sign or button covers.
const engine::Vec3 kShaftZeroTunnel{2.0f, -2.2f, 0};

// An effect that sets what the worker-speed and capacity effects set, while Active.
class SpeedAndCapacityEffect : public WorkplaceEffect {
public:
    explicit SpeedAndCapacityEffect(delvora::Shaft& shaft) : shaft_(shaft) {}
    State GetState() override { return state; }
    bool HasStateChanged() override { return false; }
    std::string GetTimeAsString() const override { return ""; }
    void UpdateEffect() override {
        for (delvora::Worker* worker : shaft_.GetWorkers()) {
            worker->SetMoveSpeedMultiplier(moveSpeed);
            worker->SetStateTransitionSpeedMultiplier(stateTransitionSpeed);
        }
        shaft_.SetCapacityMultiplier(capacity);
    }
    delvora::SavegameWorkplaceEffect GetSavegame() const override { return {}; }
    void SetSavegame(const delvora::SavegameWorkplaceEffect&) override {}

    State state = State::Active;
    // All three factors start at the neutral 1, so a test alters only the ones it sets.
    float moveSpeed = 1;
    float stateTransitionSpeed = 1;
    float capacity = 1;

private:
    delvora::Shaft& shaft_;
};

class DiggerTest : public MineTest {
protected:
    void SetUp() override {
        MineTest::SetUp();
        // A steady capacity of 10 at every level.
        ShaftAt(0).workplaceStats = {1.0f, 1.10f};
        ShaftAt(0).moneyBoost.clear();
        // The figures in use are computed from the fields changed above, so this call has to
        // follow both.
        ShaftAt(0).UpdateActiveStats();
        digger = static_cast<Digger*>(ShaftAt(0).GetWorkers().at(0));
    }

    float X() const { return digger->transform()->localPosition.x; }
    std::string Animation() const {
        return digger->GetComponent<engine::Animator>()->currentState();
    }
    // Frames run until the digger leaves the state.
    int FramesIn(State state) {
        int frames = 0;
        // The result is 0 if the digger is not in the state to begin with. The limit of 1000
        // frames, about 33 seconds, ends the wait for a digger that never leaves it.
        while (digger->GetAnimState() == state && frames < 1000) {
            harness->Step(1);
            ++frames;
        }
        return frames;
    }

    Digger* digger = nullptr;
};

}  // namespace

TEST_F(DiggerTest, ATapRunsOneCycleDigWalkDeliverReturn) {
    const float startX = digger->GetStartPos().x;
    EXPECT_FLOAT_EQ(startX, 1.7f);
    EXPECT_EQ(digger->GetAnimState(), State::Idle);
    EXPECT_EQ(Animation(), "Mole_Idle");

    ASSERT_TRUE(harness->TapWorld(kShaftZeroTunnel));
    ASSERT_EQ(digger->GetAnimState(), State::Dig);
    EXPECT_EQ(Animation(), "Mole_Dig");
    EXPECT_NEAR(FramesIn(State::Dig) * kFrame, 2.0, kFrame);

    // The load is fixed when digging ends; the first step is taken in that same update.
    ASSERT_EQ(digger->GetAnimState(), State::Walk_Filled);
    EXPECT_EQ(Animation(), "Mole_Walk_Filled");
    EXPECT_EQ(digger->GetStoredMoney().GetAsString(), "10");
    int walkFrames = 1;
    while (X() > -1.75f && walkFrames < 1000) {
        EXPECT_TRUE(ShaftAt(0).GetStoredCurrency().IsZero());
        harness->Step(1);
        ++walkFrames;
    }
    // The way is 1.7 + 1.75 = 3.45 units at 1.5 units a second: 2.3 seconds, or 69 frames.
    EXPECT_NEAR(walkFrames * kFrame, (startX + 1.75) / 1.5, kFrame);
    // Standing at the storage, the arrival is only found on the next update.
    EXPECT_EQ(digger->GetAnimState(), State::Walk_Filled);
    EXPECT_TRUE(ShaftAt(0).GetStoredCurrency().IsZero());
    harness->Step(1);
    EXPECT_EQ(digger->GetAnimState(), State::Walk_Empty);
    EXPECT_EQ(Animation(), "Mole_Walk_Empty");
    EXPECT_EQ(ShaftAt(0).GetStoredCurrency().GetAsString(), "10");
    EXPECT_TRUE(digger->GetStoredMoney().IsZero());

    // FramesIn also counts the update that leaves the state, so one frame comes off before the
    // comparison.
    EXPECT_NEAR((FramesIn(State::Walk_Empty) - 1) * kFrame, (startX + 1.75) / 1.5, 2 * kFrame);
    EXPECT_FLOAT_EQ(X(), startX);
    // Unmanaged: one trip per tap.
    harness->RunFor(10);
    // A full cycle takes about 2 + 2.3 + 2.3 = 6.6 seconds, so within these ten a second trip
    // would have raised the storage to 20.
    EXPECT_EQ(digger->GetAnimState(), State::Idle);
    EXPECT_EQ(ShaftAt(0).GetStoredCurrency().GetAsString(), "10");
}

TEST_F(DiggerTest, SpeedMultipliersShortenDiggingAndWalkingForOneUpdateAtATime) {
    SpeedAndCapacityEffect effect(ShaftAt(0));
    effect.moveSpeed = 2;
    // This factor multiplies the digging time: 2 seconds x 0.8 = 1.6 seconds, or 48 frames.
    effect.stateTransitionSpeed = 0.8f;
    ShaftAt(0).AddEffect(&effect);
    // With a manager the digger starts by itself, so one step without a tap is enough.
    ShaftAt(0).manager->Assign();
    harness->Step(1);
    ASSERT_EQ(digger->GetAnimState(), State::Dig);
    EXPECT_NEAR(FramesIn(State::Dig) * kFrame, 1.6, kFrame);
    int walkFrames = 1;
    while (X() > -1.75f && walkFrames < 1000) {
        harness->Step(1);
        ++walkFrames;
    }
    EXPECT_NEAR(walkFrames * kFrame, 3.45 / 3.0, kFrame);
    // The effect sets the multipliers again before every update; each update resets them.
    EXPECT_FLOAT_EQ(digger->GetMoveSpeedMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(digger->GetStateTransitionSpeedMultiplier(), 1.0f);
}

TEST_F(DiggerTest, TheLoadIsFixedWhenDiggingEnds) {
    SpeedAndCapacityEffect effect(ShaftAt(0));
    effect.capacity = 2;
    ShaftAt(0).AddEffect(&effect);
    ShaftAt(0).manager->Assign();
    harness->Step(1);
    FramesIn(State::Dig);
    EXPECT_EQ(digger->GetStoredMoney().GetAsString(), "20");
    // The effect ends during the walk: the load stays.
    effect.state = WorkplaceEffect::State::Cooldown;
    FramesIn(State::Walk_Filled);
    // A load worked out anew at delivery would be 10, as the doubling ended on the way.
    EXPECT_EQ(ShaftAt(0).GetStoredCurrency().GetAsString(), "20");
}

TEST_F(DiggerTest, ADiggerShownMidGameStartsIdle) {
    SetPurse(LargeNumber(1, 6));
    ShaftAt(0).UpgradeLevel(delvora::UpgradeStep::x10);
    auto* second = static_cast<Digger*>(ShaftAt(0).GetWorkers().at(1));
    ASSERT_TRUE(second->gameObject()->activeSelf());
    harness->Step(1);
    EXPECT_EQ(second->GetAnimState(), State::Idle);
    EXPECT_EQ(second->GetComponent<engine::Animator>()->currentState(), "Mole_Idle");
    // The second digger starts 0.15 to the left of the first, at 1.55.
    EXPECT_FLOAT_EQ(second->GetStartPos().x, 1.7f - 0.15f);
}
