// The wall clock set back, far forward, and to the ends of its range, through the running mine.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "boosts/Barrier.h"
#include "boosts/BoostManager.h"
#include "boosts/WorkplaceEffect.h"
#include "consent/MenuPolicyHelper.h"
#include "core/LargeNumber.h"
#include "engine/WallClock.h"
#include "engine/testing/Harness.h"
#include "game/GameLevel.h"
#include "game/GameManager.h"
#include "game/SaveTestSupport.h"
#include "game/SavegameFile.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"

namespace delvora {
namespace {

constexpr std::int64_t kSecond = engine::WallClock::kTicksPerSecond;
constexpr std::int64_t kDay = 86'400 * kSecond;
constexpr std::int64_t k2026 = 639'028'224'000'000'000;  // 2026-01-01 00:00 UTC
// 9999-12-31 23:59:59.9999999, the last instant of the clock.
constexpr std::int64_t kLastTick = 3'155'378'975'999'999'999;

TEST(SystemWallClock, ConvertsTheClockReadingToTheYear9999) {
    using engine::SystemWallClock;
    const struct {
        std::int64_t seconds;
        std::int64_t nanoseconds;
        std::int64_t ticks;
        int year;
    } cases[] = {
        {0, 0, engine::WallClock::kUnixEpochTicks, 1970},
        {1'767'225'600, 0, k2026, 2026},
        // Past 2262 a count of nanoseconds since 1970 no longer fits 64 bits.
        {9'224'006'400, 0, 713'596'032'000'000'000, 2262},
        {253'402'300'799, 999'999'999, kLastTick, 9999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const std::int64_t ticks = SystemWallClock::TicksFromUnix(c.seconds, c.nanoseconds);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(MenuPolicyHelper::YearOf(ticks), c.year);
    }
    EXPECT_EQ(MenuPolicyHelper::YearOf(SystemWallClock::TicksFromUnix(10'000'000'000, 0)), 2286);
}

class ClockTest : public ::testing::Test {
protected:
    void Start(std::int64_t startTicks) {
        game = nullptr;
        harness.reset();
        engine::testing::HarnessOptions options;
        options.dataDir = folder.path();
        options.startTicks = startTicks;
        harness = std::make_unique<engine::testing::Harness>(options);
        harness->LoadScene("CoalMine");
        game = GameManager::Instance();
        ASSERT_NE(game, nullptr);
        harness->Step(1);
    }

    std::int64_t Now() { return harness->Clock().UtcTicks(); }
    Barrier& FirstBarrier() { return *game->GetLevel()->barriers.at(0); }
    WorkplaceEffect& RunEffectOnFirstShaft() {
        Shaft& shaft = *game->GetShaftManager()->GetShaftAt(0);
        WorkplaceEffect* effect = shaft.GetAllPossibleEffects().at(0).get();
        effect->Activate();
        shaft.AddEffect(effect);
        return *effect;
    }

    testing::SaveFolder folder;
    testing::LogCapture log;
    std::unique_ptr<engine::testing::Harness> harness;
    GameManager* game = nullptr;
};

// Set back a day, every running timer has a day more to go, as the rules have it.
TEST_F(ClockTest, ADayBackMakesRunningTimersADayLonger) {
    Start(k2026);
    BoostManager::Boost& boost = game->GetBoostManager().GetAdBoost();
    game->GetBoostManager().NewAdBoost();
    WorkplaceEffect& effect = RunEffectOnFirstShaft();
    Barrier& barrier = FirstBarrier();
    barrier.StartUnlockTimer();
    const std::int64_t boostLeft = boost.GetRemainingSeconds();

    harness->Clock().SetTicks(Now() - kDay);
    harness->Step(1);
    EXPECT_NEAR(static_cast<double>(boost.GetRemainingSeconds()),
                static_cast<double>(boostLeft + 86'400), 1.0);

    // Past the lengths they had before the jump, all three still run.
    harness->AdvanceWallClock(5 * 3600.0);
    harness->Step(1);
    EXPECT_TRUE(boost.IsActive());
    EXPECT_EQ(effect.GetState(), WorkplaceEffect::State::Active);
    EXPECT_FALSE(barrier.CanUnlock());

    // A day and the lengths later, they have run out.
    harness->AdvanceWallClock(86'400.0);
    harness->Step(1);
    EXPECT_FALSE(boost.IsActive());
    EXPECT_EQ(effect.GetState(), WorkplaceEffect::State::Ready);
    EXPECT_TRUE(barrier.CanUnlock());
}

// Ten years on, timers are over, the time away is paid, and the save says the new date.
TEST_F(ClockTest, TenYearsForwardEndsTimersAndSavesTheNewDate) {
    Start(k2026);
    game->GetBoostManager().NewAdBoost();
    WorkplaceEffect& effect = RunEffectOnFirstShaft();
    FirstBarrier().StartUnlockTimer();
    harness->Focus(false);

    harness->Clock().SetTicks(Now() + 3653 * kDay);
    harness->Focus(true);
    harness->Step(1);
    EXPECT_FALSE(game->GetBoostManager().GetAdBoost().IsActive());
    EXPECT_EQ(effect.GetState(), WorkplaceEffect::State::Ready);
    EXPECT_TRUE(FirstBarrier().CanUnlock());

    harness->Focus(false);
    const auto saved = SavegameFile(folder / "savegame.dlv").ReadBest().loaded;
    ASSERT_TRUE(saved);
    EXPECT_EQ(MenuPolicyHelper::YearOf(saved->savegame.meta.timestamp), 2036);
}

// At either end of the clock's range the game runs, saves and loads its save again.
TEST_F(ClockTest, TheFirstAndTheLastYearsOfTheClockSaveAndLoad) {
    const struct {
        std::int64_t start;
        int year;
    } cases[] = {{engine::WallClock::kUnixEpochTicks, 1970}, {kLastTick - 3600 * kSecond, 9999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        Start(c.start);
        game->Earn(LargeNumber(7, 3), false, false);
        harness->RunFor(61);
        harness->Focus(false);
        const auto saved = SavegameFile(folder / "savegame.dlv").ReadBest().loaded;
        ASSERT_TRUE(saved);
        EXPECT_EQ(MenuPolicyHelper::YearOf(saved->savegame.meta.timestamp), c.year);
        EXPECT_EQ(MenuPolicyHelper::YearOf(saved->savegame.mines.at(0).lastCollectTimestamp),
                  c.year);

        Start(c.start + 120 * kSecond);
        EXPECT_TRUE(game->GetAvailableMoney().IsLargerOrEqual(LargeNumber(7, 3)));
        EXPECT_EQ(log.Count("damaged"), 0);
        std::filesystem::remove(folder / "savegame.dlv");
        std::filesystem::remove(folder / "savegame.dlv.tmp");
    }
}

}  // namespace
}  // namespace delvora
