// The engine's own cost of a headless frame, without any game code: a scene shaped like a built
// mine (thousands of objects, a few hundred animated sprites, most objects idle, menus built but
// hidden, a screen canvas on top). Reports microseconds per whole frame with the pointer resting
// and with a finger held down (which lays the widgets out every frame), and the widget layout
// alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PanelGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UiLayout.h"
#include "engine/widgets/VerticalLayout.h"

namespace {

namespace ui = engine::widgets;
using engine::GameObject;

// Each column makes 66 objects: itself, 5 workers and 60 parts. Fifty of them come to 3300, of
// which 250 carry an animator. The screen adds 258 more, 252 of them in the menus.
constexpr int kColumns = 50;  // like shafts
constexpr int kWorkersPerColumn = 5;
constexpr int kIdlePartsPerColumn = 60;  // walls, signs, markers: drawn, never updated
constexpr int kMenus = 6;
constexpr int kRowsPerMenu = 20;

// Every worker knows both animations but plays one, chosen by its index: 0, 2 and 4 walk, 1 and 3
// dig. Over all columns that is 150 frame animations and 100 motions running side by side.
void AddWorker(engine::Scene& scene, GameObject* column, int index) {
    GameObject* worker = scene.CreateObject("Worker" + std::to_string(index), column);
    worker->AddComponent<engine::SpriteRenderer>()->sprite = "worker_0";
    auto* animator = worker->AddComponent<engine::Animator>();
    animator->AddState("walk", {"worker_0", "worker_1", "worker_2", "worker_3"}, 8);
    animator->AddMotion("dig", {engine::MotionKind::Swing, 10, 2});
    animator->Play(index % 2 == 0 ? "walk" : "dig");
}

void BuildWorld(engine::Scene& scene) {
    for (int c = 0; c < kColumns; ++c) {
        GameObject* column = scene.CreateObject("Column" + std::to_string(c));
        // Columns are stacked downwards 3 units apart, from 0 to -147 for the last one.
        column->localPosition = {0, -3.0f * static_cast<float>(c), 0};
        for (int w = 0; w < kWorkersPerColumn; ++w) {
            AddWorker(scene, column, w);
        }
        for (int p = 0; p < kIdlePartsPerColumn; ++p) {
            GameObject* part = scene.CreateObject("Part", column);
            part->AddComponent<engine::SpriteRenderer>()->sprite = "wall";
        }
    }
}

// Places a new widget under the given parent and returns its object, so that the caller can add a
// Button or layout to it or use it as the parent of further widgets.
GameObject* AddWidget(engine::Scene& scene, GameObject* parent, ui::Anchor anchor,
                      engine::Vec2 offset, engine::Vec2 size) {
    GameObject* object = scene.CreateObject("Widget", parent);
    object->AddComponent<ui::RectTransform>()->Place(anchor, offset, size);
    object->AddComponent<ui::Image>();
    return object;
}

void BuildScreen(engine::Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    GameObject* topBar = AddWidget(scene, canvas, ui::Anchor::Top, {0, 0}, {1080, 200});
    // The buttons start at 40, 290, 540 and 790. Each is 200 wide, so the last ends at 990, inside
    // the 1080 wide bar.
    for (int i = 0; i < 4; ++i) {
        AddWidget(scene, topBar, ui::Anchor::Left, {40.0f + 250.0f * static_cast<float>(i), 0},
                  {200, 120})
            ->AddComponent<ui::Button>();
    }
    for (int m = 0; m < kMenus; ++m) {
        GameObject* menu = AddWidget(scene, canvas, ui::Anchor::Center, {0, 0}, {1000, 1600});
        menu->AddComponent<ui::PanelGroup>();
        GameObject* list = AddWidget(scene, menu, ui::Anchor::Center, {0, 0}, {900, 1400});
        // All 20 rows below get the same offset, so spreading them is left to this layout. Their
        // heights and gaps add up to 20 * 60 + 19 * 10 = 1390, just within the list's 1400.
        list->AddComponent<ui::VerticalLayout>()->spacing = 10;
        for (int r = 0; r < kRowsPerMenu; ++r) {
            GameObject* row = AddWidget(scene, list, ui::Anchor::Top, {0, 0}, {900, 60});
            AddWidget(scene, row, ui::Anchor::Right, {-20, 0}, {200, 50})
                ->AddComponent<ui::Button>();
        }
        // Each menu is switched on or off only after its whole tree exists. Menu 0 stays active,
        // while the other five keep 210 objects in the scene as hidden load.
        menu->SetActive(m == 0);  // one menu open
    }
}

// Gives each benchmark a harness of its own, so no input or animation state carries over from
// another one. The ten steps run the first frames here, before any timing starts.
std::unique_ptr<engine::testing::Harness> BuildScene() {
    auto harness = std::make_unique<engine::testing::Harness>();
    harness->App().scenes().AddToBuildOrder({"EngineBench", [](engine::Scene& scene) {
                                                 BuildWorld(scene);
                                                 BuildScreen(scene);
                                             }});
    harness->LoadScene("EngineBench");
    harness->Step(10);
    return harness;
}

void BM_EngineFramePointerResting(benchmark::State& state) {
    auto harness = BuildScene();
    for (auto _ : state) {
        harness->Step(1);
    }
}

void BM_EngineFrameFingerHeld(benchmark::State& state) {
    auto harness = BuildScene();
    // The finger goes down once, before the loop, and is not lifted, so the timed part holds
    // nothing but frames.
    harness->App().input().SetPointerPosition({540, 1700});
    harness->App().input().SetPointerHeld(true);
    for (auto _ : state) {
        harness->Step(1);
    }
}

// No frame is stepped between iterations, so each one lays out the same unchanged scene.
// DoNotOptimize keeps the result in use, so the compiler cannot drop the work.
void BM_WidgetLayout(benchmark::State& state) {
    auto harness = BuildScene();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::BuildUiLayout(harness->App()));
    }
}

}  // namespace

// All three report in the same unit, so the layout's time can be set directly against that of a
// whole frame.
BENCHMARK(BM_EngineFramePointerResting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameFingerHeld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WidgetLayout)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
