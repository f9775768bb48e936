// Time to draw one frame of 300 sprites and 50 world text labels with the offscreen backend.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/testing/Harness.h"

namespace {

constexpr int kSprites = 300;
constexpr int kLabels = 50;
// Worker-sized pictures (1 to 1.5 units, about 150 to 225 pixels at 1080 x 1920) and
// coin-sized ones (about 0.3 units).
const char* const kLargeSprites[] = {"digger_dig_1", "collector_idle_1", "level_sign",
                                     "storage_bin",  "rock_small",       "elevator_cabin"};
const char* const kSmallSprites[] = {"coin_world", "upgrade_arrow", "coin_particle", "spark"};

struct Crowd {
    std::vector<engine::TextRenderer*> labels;
};

Crowd BuildCrowd(engine::Scene& scene, bool small) {
    Crowd crowd;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-3.4f, 3.4f);
    std::uniform_real_distribution<float> y(-6.2f, 6.2f);
    scene.CreateObject("Camera")->AddComponent<engine::Camera>();
    for (int i = 0; i < kSprites; ++i) {
        engine::GameObject* object = scene.CreateObject("Sprite");
        object->localPosition = {x(random), y(random)};
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = small ? kSmallSprites[i % std::size(kSmallSprites)]
                               : kLargeSprites[i % std::size(kLargeSprites)];
        sprite->sortingOrder = i % 7;
    }
    for (int i = 0; i < kLabels; ++i) {
        engine::GameObject* object = scene.CreateObject("Label");
        object->localPosition = {x(random), y(random)};
        auto* label = object->AddComponent<engine::TextRenderer>();
        label->SetText(std::to_string(1000 + i * 37) + " K");
        label->fontSize = 0.3f;
        label->bold = i % 2 == 0;
        label->outlineWidth = i % 3 == 0 ? 0.03f : 0;
        label->sortingOrder = 10;
        crowd.labels.push_back(label);
    }
    return crowd;
}

void DrawFrame(benchmark::State& state, bool changeTexts) {
    engine::testing::HarnessOptions options;
    options.offscreenDrawing = true;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    engine::testing::Harness harness(options);
    Crowd crowd;
    harness.App().scenes().AddToBuildOrder(
        {"bench", [&crowd, small = state.range(2) == 1](engine::Scene& scene) {
             crowd = BuildCrowd(scene, small);
         }});
    harness.LoadScene("bench");
    harness.Step(2);  // pictures loaded and text cached
    auto* renderer = engine::Renderer::Current();
    int frame = 0;
    for (auto _ : state) {
        if (changeTexts) {
            // Every label shows a new amount each frame: the worst case for the text cache.
            for (std::size_t i = 0; i < crowd.labels.size(); ++i) {
                crowd.labels[i]->SetText(std::to_string(frame * 50 + static_cast<int>(i)) + " K");
            }
        }
        renderer->OnDraw(harness.App());
        ++frame;
    }
    state.counters["sprites"] = kSprites;
    state.counters["labels"] = kLabels;
}

void BM_DrawFrame(benchmark::State& state) {
    DrawFrame(state, false);
}

void BM_DrawFrameAllLabelsChanged(benchmark::State& state) {
    DrawFrame(state, true);
}

}  // namespace

// Arguments: width, height, 1 = small sprites.
BENCHMARK(BM_DrawFrame)
    ->ArgNames({"w", "h", "small"})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameAllLabelsChanged)
    ->ArgNames({"w", "h", "small"})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
