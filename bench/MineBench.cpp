// A fully built mine, headless: 50 shafts shown, every one managed with five diggers, the
// elevator and the warehouse (five collectors) managed. Reports the cost of the game's frame
// pass alone and of a whole engine frame, and how many game seconds a wall second simulates.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/Savegame.h"
#include "mine/Elevator.h"
#include "mine/ShaftManager.h"
#include "mine/Warehouse.h"

namespace {

constexpr int kShafts = 50;
constexpr int kLevel = 100;  // five diggers, five collectors by the coal mine's worker table
constexpr double kWarmUpSeconds = 60;

std::unique_ptr<engine::testing::Harness> BuildFullMine() {
    unsetenv("DELVORA_DEBUG_MONEY");
    auto harness = std::make_unique<engine::testing::Harness>();
    harness->LoadScene("CoalMine");
    delvora::GameManager* game = delvora::GameManager::Instance();

    delvora::SavegameMine mine;
    mine.shafts.resize(kShafts);
    for (delvora::SavegameMineShaft& shaft : mine.shafts) {
        shaft.level = kLevel;
        shaft.manager = true;
    }
    game->GetShaftManager()->SetSavegame(mine);
    delvora::SavegameElevator elevator;
    elevator.level = kLevel;
    elevator.manager = true;
    game->GetElevator()->SetSavegame(elevator);
    delvora::SavegameWarehouse warehouse;
    warehouse.level = kLevel;
    warehouse.manager = true;
    game->GetWarehouse()->SetSavegame(warehouse);
    // Past the managed shafts' start and into the steady loop.
    harness->RunFor(kWarmUpSeconds);
    return harness;
}

void ReportRate(benchmark::State& state, double frameSeconds) {
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * frameSeconds, benchmark::Counter::kIsRate);
}

// The GameManager's pass (money listeners, input, every workplace's frame call).
void BM_GameFramePass(benchmark::State& state) {
    auto harness = BuildFullMine();
    delvora::GameManager* game = delvora::GameManager::Instance();
    for (auto _ : state) {
        game->LateUpdate();
    }
    ReportRate(state, engine::Time::deltaTime());
}

// One whole headless frame: engine updates (animators, particles, tasks) and the game's pass.
void BM_WholeFrame(benchmark::State& state) {
    auto harness = BuildFullMine();
    for (auto _ : state) {
        harness->Step(1);
    }
    ReportRate(state, harness->options().frameSeconds);
}

// The floor of the figure above: the same harness frame with a scene that holds nothing.
void BM_Floor_EmptyFrame(benchmark::State& state) {
    engine::testing::Harness harness;
    harness.App().scenes().AddToBuildOrder({"empty", [](engine::Scene&) {}});
    harness.LoadScene("empty");
    for (auto _ : state) {
        harness.Step(1);
    }
    ReportRate(state, harness.options().frameSeconds);
}

}  // namespace

BENCHMARK(BM_GameFramePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_EmptyFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
