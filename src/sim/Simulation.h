#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "sim/MineControls.h"
#include "sim/PurchaseRule.h"
#include "sim/RunLog.h"
#include "sim/Strategy.h"

namespace engine::testing {
class Harness;
}

namespace delvora {
class Barrier;
}

namespace delvora::sim {

struct SimulationSettings {
    double gameSeconds = 3600;
    std::uint32_t seed = 1;
    std::optional<std::filesystem::path> balanceFile;  // none: the game's own table
    double sampleEverySeconds = 60;
    double adFillRate = 0.9;  // share of ad loads that succeed
    // Called now and then with the share of the span played so far.
    std::function<void(double)> onProgress;
};

// Plays the real mine scene headless at the game's own frame step with one strategy, and logs
// what happened. Every figure it writes is read from the running game.
class Simulation {
public:
    struct Timing {
        std::uint64_t frames = 0;
        double frameWallSeconds = 0;  // spent inside the game's frames
        double totalWallSeconds = 0;
        // The processor time of the run: on a busy machine the wall time says more about the
        // other processes.
        double cpuSeconds = 0;
    };

    Simulation(SimulationSettings settings, std::unique_ptr<Strategy> strategy);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Plays until the span is over.
    void Run();
    // Plays on for at most this many game seconds (tests stop part way).
    void RunFor(double seconds);

    // --- for strategies
    MineControls& Mine() { return *mine; }
    PurchaseRule& Rule() { return *rule; }
    std::mt19937& Random() { return random; }
    // Game seconds since the start, closed time included.
    double Now() const;
    // Buys by the rule until it says wait; logs every purchase and the look at the purse.
    void SpendByRule();
    bool CanAffordSavedFor() const;
    // Opens the barrier in the way when it may be opened; with ads, watches its ad when offered.
    void TendBarrier(bool watchAds);
    // Takes what the idle-earnings menu offers on return, doubled by an ad when watchAds and one
    // is ready; logs the amount.
    void CollectIdleEarnings(bool watchAds);
    // Watches boost ads while the boost has less than this many seconds left and one is offered.
    void TendBoost(double wantSecondsLeft);

    const RunLog& Log() const { return log; }
    const Timing& GetTiming() const { return timing; }
    const Strategy& GetStrategy() const { return *strategy; }
    engine::testing::Harness& Harness() { return *harness; }

private:
    void Play(double seconds);
    void Away(double seconds);
    void Step();
    void ServeAds();
    // Plays an ad the game just showed to the end, so that its reward is paid.
    void WatchShownAd();
    // Plays frames until the predicate holds, for at most a second of game time.
    bool StepUntil(const std::function<bool()>& predicate);
    void TakeSample();
    bool Buy(const Purchase& purchase);

    SimulationSettings settings;
    std::unique_ptr<Strategy> strategy;
    std::unique_ptr<engine::testing::Harness> harness;
    std::unique_ptr<MineControls> mine;
    std::unique_ptr<PurchaseRule> rule;
    std::mt19937 random;
    RunLog log;
    Timing timing;

    double awaySeconds = 0;
    std::uint64_t stepsPlayed = 0;
    double nextSampleSeconds = 0;
    double nextTurnSeconds = 0;
    double loadingSinceSeconds = -1;
    double lastSampleSeconds = 0;
    double lastSamplePurse = 0;
    double spentSinceSample = 0;
    std::optional<Purchase> savedFor;
    std::chrono::steady_clock::time_point started;
    double cpuStarted = 0;
    int lastProgressPermille = -1;
};

}  // namespace delvora::sim
