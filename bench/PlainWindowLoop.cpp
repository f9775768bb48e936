// The memory floor of the game's window: plain SDL2 opening a window as the game does and
// drawing 300 of the game's sprites every frame for a few seconds, then printing its peak
// resident memory ("peak_kib N"). Not a Google benchmark: scripts/bench runs it by itself.
//
// Usage: bench_PlainWindowLoop [WIDTH HEIGHT FRAMES]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/AssetFolder.h"

namespace {

// Picture i % 6 is used for copy i, so the 300 copies show each of these 50 times.
const char* const kSprites[] = {"digger_dig_1", "collector_idle_1", "level_sign",
                                "storage_bin",  "rock_small",       "elevator_cabin"};
constexpr int kCount = 300;

// Reads the process's peak resident memory from Linux's /proc. A line such as "VmHWM:   51234 kB"
// gives 51234: the 6 skips the label, and strtol passes over the blanks and stops before the unit.
// Returns -1 when the file cannot be read or has no such line.
long PeakKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    // The size counts only when both width and height are given; a single argument leaves the
    // defaults in place. The frame count is the third argument.
    const int width = argc > 2 ? std::atoi(argv[1]) : 540;
    const int height = argc > 2 ? std::atoi(argv[2]) : 960;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 180;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          width, height, SDL_WINDOW_SHOWN);
    // Tries the accelerated renderer first and falls back to software. A window that could not be
    // opened leaves the renderer null as well, so the one check below covers both failures.
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr && window != nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const float pixelsPerUnit = static_cast<float>(height) / 12.8f;
    // The default height of 960 gives 75 pixels per unit: 75 / 64 is 1.17, less 0.15 is 1.02,
    // rounded up gives density 2 and the folder "2x".
    const int density = std::clamp(static_cast<int>(std::ceil(pixelsPerUnit / 64 - 0.15f)), 1, 3);
    const std::filesystem::path folder =
        engine::AssetFolder::Root() / "sprites" / (std::to_string(density) + "x");
    struct Picture {
        SDL_Texture* texture = nullptr;
        float w = 0, h = 0;
    };
    std::vector<Picture> pictures;
    for (const char* name : kSprites) {
        SDL_Surface* surface = IMG_Load((folder / (std::string(name) + ".png")).c_str());
        if (surface == nullptr) {
            std::fprintf(stderr, "missing %s\n", name);
            return 1;
        }
        // Sized once to what a frame draws, as any plain loop would: no scaling per frame.
        Picture p;
        // At density 2 and 75 pixels per unit, a picture 128 pixels wide is 1 unit and is drawn 75
        // pixels wide.
        p.w = std::round(static_cast<float>(surface->w) / static_cast<float>(density) / 64 *
                         pixelsPerUnit);
        p.h = std::round(static_cast<float>(surface->h) / static_cast<float>(density) / 64 *
                         pixelsPerUnit);
        // The stretch below works only between surfaces of the same 32-bit format, so the loaded
        // picture is converted first.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(p.w), static_cast<int>(p.h), 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SoftStretchLinear(argb, nullptr, sized, nullptr);
        p.texture = SDL_CreateTextureFromSurface(renderer, sized);
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        // The texture keeps its own pixels. Freeing the surfaces for each picture in turn keeps
        // them from piling up in the peak that is printed at the end.
        SDL_FreeSurface(sized);
        SDL_FreeSurface(argb);
        SDL_FreeSurface(surface);
        pictures.push_back(p);
    }
    // The fixed seed gives the same places on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-3.4f, 3.4f);
    std::uniform_real_distribution<float> y(-6.2f, 6.2f);
    std::vector<SDL_FRect> places;
    for (int i = 0; i < kCount; ++i) {
        const Picture& p = pictures[static_cast<std::size_t>(i) % pictures.size()];
        const float cx = static_cast<float>(width) / 2 + x(random) * pixelsPerUnit;
        const float cy = static_cast<float>(height) / 2 - y(random) * pixelsPerUnit;
        // Turns the centre into a top left corner on whole pixels, with the size the texture
        // already has.
        places.push_back({std::round(cx - p.w / 2), std::round(cy - p.h / 2), p.w, p.h});
    }
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        // Events are taken off the queue and dropped, so it cannot fill up. A request to close the
        // window is dropped too: only the frame count ends the run.
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 40, 30, 20, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kCount; ++i) {
            SDL_RenderCopyF(renderer,
                            pictures[static_cast<std::size_t>(i) % pictures.size()].texture,
                            nullptr, &places[static_cast<std::size_t>(i)]);
        }
        SDL_RenderPresent(renderer);
        // Paces the loop, so 180 frames last at least 2.9 seconds.
        SDL_Delay(16);
    }
    // The peak never falls, so it includes loading the pictures as well as drawing. It is read
    // before the cleanup, which therefore has no part in it.
    std::printf("peak_kib %ld\n", PeakKib());
    // Cleanup runs from the inside out: textures, their renderer, the window, then SDL itself.
    for (Picture& p : pictures) {
        SDL_DestroyTexture(p.texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
