// Time to draw one frame of 300 sprites and 50 world text labels with the offscreen backend.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/AssetFolder.h"
#include "engine/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/testing/Harness.h"

namespace {

// The two counts size both the scene and the reported counters. With 300 sprites, each of the six
// large pictures is drawn 50 times, or each of the four small ones 75 times.
constexpr int kSprites = 300;
constexpr int kLabels = 50;
// Worker-sized pictures (1 to 1.5 units, about 150 to 225 pixels at 1080 x 1920) and
// coin-sized ones (about 0.3 units).
const char* const kLargeSprites[] = {"digger_dig_1", "collector_idle_1", "level_sign",
                                     "storage_bin",  "rock_small",       "elevator_cabin"};
const char* const kSmallSprites[] = {"coin_world", "upgrade_arrow", "coin_particle", "spark"};

// Holds plain pointers to components that belong to the scene's objects. Nothing here deletes
// them, so they may be used only while that scene is loaded.
struct Crowd {
    std::vector<engine::TextRenderer*> labels;
};

// Fills the scene from a fixed seed, so every run draws the same picture. All sprites take their
// random positions before the labels do: the first 300 x, y pairs are then the ones
// BM_Floor_PlainSdlFrame draws from the same seed and ranges. Creating labels first, or drawing
// another random number in between, would break that match.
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
        // The orders run from 0 to 6, below the labels' 10. Since 7 shares no factor with the 6 or
        // 4 pictures, every picture turns up at every order instead of sticking to one.
        sprite->sortingOrder = i % 7;
    }
    for (int i = 0; i < kLabels; ++i) {
        engine::GameObject* object = scene.CreateObject("Label");
        object->localPosition = {x(random), y(random)};
        auto* label = object->AddComponent<engine::TextRenderer>();
        label->SetText(std::to_string(1000 + i * 37) + " K");
        label->fontSize = 0.3f;
        // Bold goes by twos and the outline by threes, so all four mixes occur: label 0 is bold
        // and outlined, 1 has neither, 2 is only bold, 3 only outlined.
        label->bold = i % 2 == 0;
        label->outlineWidth = i % 3 == 0 ? 0.03f : 0;
        label->sortingOrder = 10;
        crowd.labels.push_back(label);
    }
    return crowd;
}

// Builds the scene and warms it up outside the timed loop, then times OnDraw by itself, so the
// engine's update step is not part of the figure.
void DrawFrame(benchmark::State& state, bool changeTexts) {
    engine::testing::HarnessOptions options;
    options.offscreenDrawing = true;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    engine::testing::Harness harness(options);
    Crowd crowd;
    // The scene is built through this callback, which writes into the local crowd by reference.
    // The labels can be used only after LoadScene has run it.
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
                // Frame 0 shows 0 to 49, frame 1 shows 50 to 99, so no text comes back from the
                // frame before. The factor 50 has to keep up with kLabels: with 60 labels, "50 K"
                // would appear in both frames. Making the strings is part of the measured time.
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

// The floor of the figures above: plain SDL2, the software renderer drawing the same pictures
// (the built PNGs of the density the engine picks) at the same places and sizes, no labels.
void BM_Floor_PlainSdlFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool small = state.range(2) == 1;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The camera shows 12.8 world units of height; a picture's 1x pixels are 1/64 unit.
    const float pixelsPerUnit = static_cast<float>(height) / 12.8f;
    // At a height of 1920 a unit is 150 pixels: 150 / 64 is 2.34, less 0.15 is 2.19, rounded up
    // gives 3. The 0.15 lets a picture be enlarged by up to 15 percent before the next density is
    // taken.
    const int density = std::clamp(static_cast<int>(std::ceil(pixelsPerUnit / 64 - 0.15f)), 1, 3);
    const std::filesystem::path folder =
        engine::AssetFolder::Root() / "sprites" / (std::to_string(density) + "x");
    // A bare handle with its drawn size. Copies share the texture and no destructor frees it, so
    // the loop at the end of the function does.
    struct Picture {
        SDL_Texture* texture = nullptr;
        float w = 0, h = 0;
    };
    std::vector<Picture> pictures;
    const std::vector<const char*> names =
        small ? std::vector<const char*>(std::begin(kSmallSprites), std::end(kSmallSprites))
              : std::vector<const char*>(std::begin(kLargeSprites), std::end(kLargeSprites));
    for (const char* name : names) {
        SDL_Surface* surface = IMG_Load((folder / (std::string(name) + ".png")).c_str());
        if (surface == nullptr) {
            state.SkipWithError("missing built sprite");
            return;
        }
        // Sized once to what a frame draws, as any plain loop would: no scaling per frame.
        Picture p;
        // A picture 192 pixels wide at density 3 is 64 wide at 1x, which is 1 unit, so 150 pixels
        // on a 1920 high target. Whole numbers keep the later cast to int exact and the copies
        // unscaled.
        p.w = std::round(static_cast<float>(surface->w) / static_cast<float>(density) / 64 *
                         pixelsPerUnit);
        p.h = std::round(static_cast<float>(surface->h) / static_cast<float>(density) / 64 *
                         pixelsPerUnit);
        // SDL_SoftStretchLinear needs both surfaces in the same 32-bit format, whatever the PNG
        // was stored as.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(p.w), static_cast<int>(p.h), 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SoftStretchLinear(argb, nullptr, sized, nullptr);
        p.texture = SDL_CreateTextureFromSurface(renderer, sized);
        // A copy follows the blend mode of its texture, not the renderer's draw blend mode, so it
        // has to be set on each one.
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        // The texture has its own copy of the pixels, so all three surfaces can go.
        SDL_FreeSurface(sized);
        SDL_FreeSurface(argb);
        SDL_FreeSurface(surface);
        pictures.push_back(p);
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-3.4f, 3.4f);
    std::uniform_real_distribution<float> y(-6.2f, 6.2f);
    std::vector<SDL_FRect> places;
    for (int i = 0; i < kSprites; ++i) {
        const Picture& p = pictures[static_cast<std::size_t>(i) % pictures.size()];
        const float cx = static_cast<float>(width) / 2 + x(random) * pixelsPerUnit;
        // World y points up and screen y down, hence the minus. At 1080 x 1920 the centres fall
        // between 30 and 1050 across and 30 and 1890 down, so every sprite is at least partly
        // visible.
        const float cy = static_cast<float>(height) / 2 - y(random) * pixelsPerUnit;
        places.push_back({std::round(cx - p.w / 2), std::round(cy - p.h / 2), p.w, p.h});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 40, 30, 20, 255);
        SDL_RenderClear(renderer);
        // The picture is chosen by the same i % size as when the places were made. Each place
        // already holds its picture's size, so a different choice here would stretch the copies.
        for (int i = 0; i < kSprites; ++i) {
            SDL_RenderCopyF(renderer,
                            pictures[static_cast<std::size_t>(i) % pictures.size()].texture,
                            nullptr, &places[static_cast<std::size_t>(i)]);
        }
        // SDL may queue copies until the present, so it must stay inside the timed loop.
        SDL_RenderPresent(renderer);
    }
    // Textures go before their renderer, and the renderer before the surface it draws into.
    for (Picture& p : pictures) {
        SDL_DestroyTexture(p.texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    state.counters["sprites"] = kSprites;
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
// Runs only at the size and picture set that BM_DrawFrame and the changed labels benchmark also
// cover, so the three rows can be compared directly.
BENCHMARK(BM_Floor_PlainSdlFrame)
    ->ArgNames({"w", "h", "small"})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameAllLabelsChanged)
    ->ArgNames({"w", "h", "small"})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
