// Time to draw one frame of the game's own mine screen offscreen: the surface, the first shafts,
// the top bar and the buttons, where world sprites, labels and interface pieces take turns (so
// held-back copies are drawn between the interface's other draws, not once at the end).
#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

namespace {

void BM_MineScreenFrame(benchmark::State& state) {
    engine::testing::HarnessOptions options;
    options.offscreenDrawing = true;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    engine::testing::Harness harness(options);
    harness.LoadScene("CoalMine");
    harness.RunFor(1.0);  // pictures loaded, sizes kept, labels made
    auto* renderer = engine::Renderer::Current();
    for (auto _ : state) {
        renderer->OnDraw(harness.App());
    }
}

}  // namespace

BENCHMARK(BM_MineScreenFrame)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
