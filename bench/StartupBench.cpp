// The start: the consent scene's frame while the EU check is out, and the splash's first frame,
// at whose end the mine is built behind the splash (the one long frame of the start).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Settings.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/testing/Harness.h"

namespace {

// A loopback port nobody listens on: the EU check fails at once instead of reaching out.
constexpr const char* kRefusedService = "http://127.0.0.1:1/extras/cookielaw.js";

void UseRefusedService() {
    delvora::Settings settings;
    settings.Set("geolocationService", kRefusedService);
    delvora::Settings::SetActive(settings);
}

// One frame of the age panel, with nothing but the player to wait for.
void BM_ConsentSceneFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    UseRefusedService();
    engine::testing::Harness harness;
    harness.LoadScene("Policy");
    harness.RunFor(1);
    for (auto _ : state) {
        harness.Step(1);
    }
    delvora::Settings::SetActive(delvora::Settings());
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_ConsentSceneFrame)->Unit(benchmark::kMicrosecond);

// From a player who agreed before: the consent scene built and left, the splash built, and its
// first frame, which ends with the mine built in the background.
void BM_StartToSplashWithMineBehind(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<engine::testing::Harness>();
        harness->App().preferences().SetInt("policy", 1);
        state.ResumeTiming();
        harness->LoadScene("Policy");
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_StartToSplashWithMineBehind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
