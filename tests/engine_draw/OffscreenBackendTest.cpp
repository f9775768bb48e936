#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/PixelRuns.h"
#include "engine/render/SdlRenderBackend.h"

namespace {

using engine::Color;
using engine::PixelRect;
using engine::SdlRenderBackend;
using engine::TexturePtr;

std::uint32_t& At(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch)[x];
}

// A sprite-like picture: an opaque body with a soft edge, transparent corners, and holes, so
// that its largest opaque rectangle covers only part of it.
SDL_Surface* MakePicture(int w, int h, std::uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(seed);
    const std::uint32_t colour = random() & 0xffffffu;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            std::uint32_t alpha = edge == 0  ? 0
                                  : edge < 4 ? 60 * static_cast<std::uint32_t>(edge)
                                             : 255;
            if (x < w / 4 && (x * 7 + y * 3) % 29 == 0) {
                alpha = static_cast<std::uint32_t>(random() % 256);  // specks of every alpha
            }
            At(*s, x, y) = (alpha << 24) | (colour ^ static_cast<std::uint32_t>(x * 0x010203));
        }
    }
    return s;
}

struct Scene {
    std::vector<TexturePtr> textures;
    std::vector<std::pair<int, int>> sizes;
    engine::PixelRuns label;  // a picture the caller keeps as runs, as a label does
};

Scene MakeTextures(SdlRenderBackend& backend) {
    Scene scene;
    const std::pair<int, int> sizes[] = {{60, 40}, {33, 71}, {90, 90}, {17, 12}, {120, 30}};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        SDL_Surface* picture =
            MakePicture(sizes[i].first, sizes[i].second, static_cast<std::uint32_t>(i));
        scene.textures.push_back(backend.CreateTexture(picture));
        scene.sizes.push_back(sizes[i]);
        if (i == 0) {
            scene.label.Build(picture);
        }
        SDL_FreeSurface(picture);
    }
    return scene;
}

// A crowded frame: many overlapping copies, some off the edges, some of a part of the picture,
// with scaled, turned and tinted draws, filled rectangles and labels between them. `after`
// runs after each draw.
template <typename After>
void DrawCrowd(SdlRenderBackend& backend, Scene& scene, std::uint32_t seed, After after) {
    std::mt19937 random(seed);
    backend.BeginFrame(Color{0.2f, 0.3f, 0.1f, 1});
    for (int i = 0; i < 400; ++i) {
        const std::size_t t = random() % scene.textures.size();
        SDL_Texture* texture = scene.textures[t].get();
        const auto [w, h] = scene.sizes[t];
        const float x = static_cast<float>(static_cast<int>(random() % 340) - 40);
        const float y = static_cast<float>(static_cast<int>(random() % 280) - 40);
        switch (random() % 17) {
            case 0:
                backend.FillRect({x, y, 30, 20}, Color{1, 0, 0, 0.5f});
                break;
            case 1:
                backend.DrawTexture(texture, nullptr, {x, y, w * 1.5f, h * 1.5f}, 0, false, false,
                                    Color::White());
                break;
            case 2:
                backend.DrawTexture(texture, nullptr, {x, y, float(w), float(h)}, 30, false, false,
                                    Color::White());
                break;
            case 3:
                backend.DrawTexture(texture, nullptr, {x, y, float(w), float(h)}, 0, false, false,
                                    Color{1, 1, 1, 0.5f});
                break;
            case 4: {
                const PixelRect part{3, 2, float(w / 2), float(h / 2)};
                backend.DrawTexture(texture, &part, {x, y, float(w / 2), float(h / 2)}, 0, false,
                                    false, Color::White());
                break;
            }
            case 5:
                backend.DrawRuns(scene.label, {x, y, 60, 40}, Color::White());
                break;
            default:
                backend.DrawTexture(texture, nullptr, {x, y, float(w), float(h)}, 0, false, false,
                                    Color::White());
        }
        after();
    }
}

std::vector<std::uint32_t> Read(SdlRenderBackend& backend) {
    SDL_Surface* picture = backend.ReadPixels();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            pixels.push_back(At(*picture, x, y));
        }
    }
    SDL_FreeSurface(picture);
    return pixels;
}

// Holding copies back to the end of the frame and leaving out what later opaque pictures hide
// changes no pixel, whatever is drawn between them: the frame is the one drawn a step at a time,
// each draw finished before the next (reading the picture finishes what is queued).
TEST(OffscreenBackendTest, SkippingHiddenWorkChangesNoPixel) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        auto backend = SdlRenderBackend::Offscreen(300, 240);
        Scene skipping = MakeTextures(*backend);
        DrawCrowd(*backend, skipping, seed, [] {});
        backend->Present();
        const std::vector<std::uint32_t> skipped = Read(*backend);

        auto full = SdlRenderBackend::Offscreen(300, 240);
        full->SetSkipHidden(false);
        Scene everything = MakeTextures(*full);
        DrawCrowd(*full, everything, seed, [&full] { SDL_FreeSurface(full->ReadPixels()); });
        full->Present();
        const std::vector<std::uint32_t> drawn = Read(*full);
        ASSERT_EQ(skipped.size(), drawn.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            differ += skipped[i] != drawn[i] ? 1 : 0;
        }
        EXPECT_EQ(differ, 0u) << "seed " << seed;
    }
}

// A texture released while its copy waits to be drawn (a label whose text changed) is still
// drawn as it was; the read picture shows the frame so far without a present.
TEST(OffscreenBackendTest, QueuedCopiesOutliveTheirTexture) {
    auto backend = SdlRenderBackend::Offscreen(64, 64);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xff10e020u);
    TexturePtr texture = backend->CreateTexture(picture);
    SDL_FreeSurface(picture);
    backend->BeginFrame(Color::Black());
    backend->DrawTexture(texture.get(), nullptr, {4, 4, 8, 8}, 0, false, false, Color::White());
    texture.reset();
    const std::vector<std::uint32_t> pixels = Read(*backend);
    EXPECT_EQ(pixels[5 * 64 + 5], 0xff10e020u);
    EXPECT_EQ(pixels[20 * 64 + 20], 0xff000000u);
}

}  // namespace
