/*
 * Plays the mine scene under a strategy and records samples, purchases and absences in a run log.
 * RunFor alternates between asking the strategy for a turn and carrying it out, either as frames
 * through Play or as a clock jump through Away. Game time is derived from the frames stepped plus
 * the seconds away, so whatever moves the game on has to go through Step or Away. Strategies call
 * back into the spending, ad and collecting methods during their turn, and some of these step
 * frames themselves, so the clock can move before a turn returns.
 */
#include "sim/Simulation.h"

#include <time.h>

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/ads/RewardedVideoAd.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "mine/Shaft.h"
#include "mine/ShaftManager.h"
#include "scenes/CoalMineScene.h"
#include "scenes/MineBalance.h"

namespace delvora::sim {

namespace {
// One look buys at most this many things; the next turn goes on.
constexpr int kPurchasesPerLook = 64;
constexpr double kAdLoadSeconds = 1;

// Counts the time of all threads in the process; only the difference between two calls means
// anything.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

// The generator is seeded from the member because settingsIn has been moved from by then; this
// relies on settings being declared before random.
Simulation::Simulation(SimulationSettings settingsIn, std::unique_ptr<Strategy> strategyIn)
    : settings(std::move(settingsIn)), strategy(std::move(strategyIn)), random(settings.seed) {
    started = std::chrono::steady_clock::now();
    cpuStarted = CpuSeconds();
    engine::testing::HarnessOptions options;
    if (settings.balanceFile) {
        // Read before anything starts, so that a bad table stops the run with its own message.
        scenes::LoadMineBalance(*settings.balanceFile);
        options.registerScenes = [file = *settings.balanceFile](engine::SceneManager& scenes) {
            scenes.AddToBuildOrder({"CoalMine", [file](engine::Scene& scene) {
                                        scenes::BuildCoalMineSceneWithBalance(scene, file);
                                    }});
        };
    }
    harness = std::make_unique<engine::testing::Harness>(std::move(options));
    harness->LoadScene("CoalMine");
    mine = std::make_unique<MineControls>(*harness);
    // A shaft that starts with its manager pre-runs a drawn number of cycles: seeded per shaft.
    for (int i = 0; i < ShaftManager::MaxShafts; ++i) {
        // Seed 1 gives the shafts 1001, 1002, 1003 and so on, seed 2 starts at 2001. The engine is
        // shared so that copies of the function draw from one sequence.
        auto engine = std::make_shared<std::minstd_rand>(settings.seed * 1000u +
                                                         static_cast<unsigned>(i) + 1);
        // The distribution includes both ends, hence the minus one: a range of 2 to 5 draws 2, 3
        // or 4. The range must not be empty.
        mine->Shafts().GetShaftAt(i)->randomRange = [engine](int minInclusive, int maxExclusive) {
            return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(*engine);
        };
    }
    rule = std::make_unique<PurchaseRule>(*mine);
    lastSamplePurse = ToDouble(mine->Purse());
    TakeSample();
}

// Defined here because the header only forward-declares Harness, and its unique_ptr needs the
// complete type to delete it.
Simulation::~Simulation() = default;

// Multiplying the step count, instead of adding up frame lengths, keeps rounding errors from
// growing over a long run.
double Simulation::Now() const {
    return static_cast<double>(stepsPlayed) * harness->options().frameSeconds + awaySeconds;
}

void Simulation::Run() {
    RunFor(settings.gameSeconds - Now());
    // Records the end state even between two sampling times. If a sample was taken at this very
    // moment, the span is zero and the income reads 0.
    TakeSample();
    if (settings.onProgress) {
        settings.onProgress(1.0);
    }
}

void Simulation::RunFor(double seconds) {
    const double end = std::min(settings.gameSeconds, Now() + seconds);
    // Half a frame of slack: the clock moves in whole frames.
    const double slack = harness->options().frameSeconds / 2;
    while (Now() < end - slack) {
        if (Now() >= nextTurnSeconds - slack) {
            const Turn turn = strategy->TakeTurn(*this);
            if (turn.kind == Turn::Kind::Away) {
                Away(std::min(turn.seconds, end - Now()));
                // The strategy gets its next turn straight after the absence, before Play runs
                // again.
                nextTurnSeconds = Now();
                continue;
            }
            // Counted from the clock after TakeTurn, so frames spent on ads during the turn do not
            // shorten it. A request for 0 seconds still lasts one frame.
            nextTurnSeconds = Now() + std::max(turn.seconds, harness->options().frameSeconds);
        }
        Play(std::min(nextTurnSeconds, end) - Now());
    }
    // Both totals are measured from the constructor, scene loading included, so a later RunFor
    // overwrites them instead of adding to them.
    timing.totalWallSeconds = WallSecondsSince(started);
    timing.cpuSeconds = CpuSeconds() - cpuStarted;
}

// Rounds to whole frames, with at least one so that the clock moves: at 30 frames a second, 0.06 s
// is 1.8 frames and plays 2.
void Simulation::Play(double seconds) {
    const auto frames =
        std::max<long long>(1, std::llround(seconds / harness->options().frameSeconds));
    for (long long i = 0; i < frames; ++i) {
        Step();
        // An ad watched here steps frames that this loop does not count, so Play can run past its
        // seconds.
        ServeAds();
        if (Now() >= nextSampleSeconds) {
            TakeSample();
        }
    }
}

void Simulation::Step() {
    const auto start = std::chrono::steady_clock::now();
    harness->Step();
    timing.frameWallSeconds += WallSecondsSince(start);
    ++timing.frames;
    ++stepsPlayed;
    if (settings.onProgress) {
        // Reports only when the whole permille changes: over 172800 game seconds that is about
        // every 172.8 s, not every frame.
        const int permille = static_cast<int>(1000 * Now() / settings.gameSeconds);
        if (permille != lastProgressPermille) {
            lastProgressPermille = permille;
            settings.onProgress(permille / 1000.0);
        }
    }
}

void Simulation::Away(double seconds) {
    const double from = Now();
    harness->Pause(true);
    harness->AdvanceWallClock(seconds);
    // Has to come before the log entry, which reads Now as the end of the absence.
    awaySeconds += seconds;
    log.AddAbsence(from, Now());
    harness->Pause(false);
    // No sample now: the next one, taken once the visit's collection is in, spreads what the
    // closed game earned over the time it was closed.
    while (nextSampleSeconds <= Now()) {
        nextSampleSeconds += settings.sampleEverySeconds;
    }
}

void Simulation::ServeAds() {
    engine::RewardedVideoAd* ad = engine::RewardedVideoAd::GetInstance();
    if (ad == nullptr) {
        return;
    }
    if (ad->IsShowing()) {
        WatchShownAd();
        return;
    }
    if (!ad->IsLoading()) {
        // A negative value means that no load is being timed, so the next one gets its full wait.
        loadingSinceSeconds = -1;
        return;
    }
    if (loadingSinceSeconds < 0) {
        loadingSinceSeconds = Now();
    } else if (Now() - loadingSinceSeconds >= kAdLoadSeconds) {
        loadingSinceSeconds = -1;
        // Draws from the generator that strategies also use through Random, so an extra draw on
        // either side changes the rest of the run.
        if (std::bernoulli_distribution(settings.adFillRate)(random)) {
            ad->ScriptLoadSucceeds();
        } else {
            ad->ScriptLoadFails("no fill");
        }
    }
}

// Does nothing when no ad is showing. It uses Step and not Play, which would call ServeAds and
// come back here.
void Simulation::WatchShownAd() {
    engine::RewardedVideoAd* ad = engine::RewardedVideoAd::GetInstance();
    if (ad == nullptr || !ad->IsShowing()) {
        return;
    }
    // The game's frames are held while the ad plays; the player watches it to the end.
    const double shownUntil = Now() + engine::RewardedVideoAd::kRewardSeconds;
    while (Now() < shownUntil) {
        Step();
    }
    ad->ScriptClose(true);
    while (ad->IsShowing()) {
        Step();
    }
}

void Simulation::TakeSample() {
    const double now = Now();
    const double purse = ToDouble(mine->Purse());
    RunLog::Sample sample;
    sample.seconds = now;
    sample.purse = mine->Purse().GetAsExpStr().str();
    const double span = now - lastSampleSeconds;
    // Spending is added back so that buying does not look like lost income: a purse going from 100
    // to 150 in 60 s with 250 spent gives 300 / 60 = 5 per second.
    sample.incomePerSecond = span > 0 ? (purse - lastSamplePurse + spentSinceSample) / span : 0;
    sample.idleRate = mine->IdleRate().GetAsExpStr().str();
    sample.shafts = mine->ShaftCount();
    sample.levels = mine->LevelsText();
    log.AddSample(std::move(sample));
    lastSampleSeconds = now;
    lastSamplePurse = purse;
    spentSinceSample = 0;
    // Skips sampling times already passed: with a 60 s interval, a sample due at 60 but taken at
    // 130 makes the next one due at 180. The interval must be positive for this to end.
    while (nextSampleSeconds <= now) {
        nextSampleSeconds += settings.sampleEverySeconds;
    }
}

bool Simulation::Buy(const Purchase& purchase) {
    if (!mine->Buy(purchase)) {
        return false;
    }
    // A bought shaft counts from its purchase, though it shows only after its opening wait.
    const int shaftsAfter = mine->ShaftCount();
    log.AddPurchase(Now(), purchase.label, purchase.price.GetAsExpStr().str(), shaftsAfter);
    spentSinceSample += purchase.priceValue;
    return true;
}

void Simulation::SpendByRule() {
    for (int i = 0; i < kPurchasesPerLook; ++i) {
        const PurchaseRule::Choice choice = rule->Choose();
        if (i == 0) {
            // Logged for the first choice only, before anything is bought, so one call counts as
            // one look.
            log.AddLook(Now(), choice.anyAffordable, mine->ShaftCount());
        }
        // Replaced on each pass, so CanAffordSavedFor goes by the latest choice, and an empty goal
        // clears the old one.
        savedFor = choice.savingFor;
        if (!choice.buyNow || !Buy(*choice.buyNow)) {
            return;
        }
        // An effect acts from the next frame on, and a new shaft opens after its wait: the
        // next choice must see them.
        if (choice.buyNow->kind == PurchaseKind::Effect ||
            choice.buyNow->kind == PurchaseKind::Shaft) {
            return;
        }
    }
}

// The predicate is tested before the first frame and again after the last. It may act as well as
// test, since it is not called again once it returns true.
bool Simulation::StepUntil(const std::function<bool()>& predicate) {
    const double until = Now() + 1;
    while (!predicate()) {
        if (Now() >= until) {
            return false;
        }
        Step();
    }
    return true;
}

void Simulation::CollectIdleEarnings(bool watchAds) {
    if (!mine->IsIdleMenuOpen()) {
        return;
    }
    LargeNumber paid = mine->IdleOffer();
    // When no doubled collection can be had, the plain one below is taken. If the reward does not
    // turn up in time, nothing is logged.
    if (watchAds && mine->CollectIdleDoubled()) {
        WatchShownAd();
        // The reward menu opens a frame after the ad's reward.
        if (!StepUntil([this, &paid] { return mine->CollectIdleReward(paid); })) {
            return;
        }
    } else {
        mine->CollectIdle();
    }
    log.AddCollection(Now(), paid.GetAsExpStr().str());
}

void Simulation::TendBoost(double wantSecondsLeft) {
    // Each ad adds its hours up to the boost's maximum; a full boost offers nothing more.
    for (int ads = 0; ads < 8 && mine->BoostSecondsLeft() < wantSecondsLeft; ++ads) {
        if (!mine->WatchBoostAd()) {
            return;
        }
        WatchShownAd();
        if (!StepUntil([this] { return mine->CollectBoostReward(); })) {
            return;
        }
        log.AddAdBoost(Now());
        // The next ad has to load first.
        StepUntil([this] { return mine->IsBoostAdOffered(); });
    }
}

bool Simulation::CanAffordSavedFor() const {
    return savedFor && mine->Game().HasMoney(savedFor->price);
}

// Opening is tried first; the ad is only a fallback for a barrier that cannot be opened yet.
void Simulation::TendBarrier(bool watchAds) {
    Barrier* barrier = mine->BlockingBarrier();
    if (barrier == nullptr) {
        return;
    }
    if (mine->OpenBarrier(*barrier)) {
        return;
    }
    if (watchAds && mine->WatchBarrierAd(*barrier)) {
        WatchShownAd();
    }
}

}  // namespace delvora::sim
