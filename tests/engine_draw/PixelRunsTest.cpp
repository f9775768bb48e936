/*
 * Checks that pictures held as PixelRuns blend onto a 32-bit frame with the same bytes as SDL's
 * run-length blit, and that placing a source while building equals painting it into a larger
 * picture first. Scene supplies a picture and a frame from a fixed seed, so two fresh Scenes are
 * identical: one takes the reference result, the other the result under test. Runs are built
 * before they are blitted or turned back into a surface, and input that cannot be read must leave
 * the frame untouched.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/PixelRuns.h"

namespace {

// Surfaces are allocated by SDL and must go back to it, also when an ASSERT leaves a test early.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface MakeSurface(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// The pitch counts bytes, so the row offset is added before the cast to pixels. The surface must
// have four bytes per pixel, and the coordinates are not checked.
Uint32& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Every alpha across the columns (runs of transparent, translucent and opaque pixels of every
// length), random colours, and a frame whose own alpha varies too.
struct Scene {
    // 256 columns take the alpha ramp through all its values; the other 40 start it again from 0.
    Surface picture = MakeSurface(256 + 40, 48);
    Surface frame = MakeSurface(420, 150);

    Scene() {
        std::mt19937 random(11);
        for (int y = 0; y < picture->h; ++y) {
            for (int x = 0; x < picture->w; ++x) {
                // Rows cycle through three patterns: a ramp that wraps after column 255, a mix of
                // fully transparent and opaque pixels, and random alpha.
                Uint32 alpha = y % 3 == 0   ? static_cast<Uint32>(x & 0xff)
                               : y % 3 == 1 ? (random() % 4 == 0 ? 0u : 255u)
                                            : random() & 0xff;
                // In rows 4, 9, 14 and so on this clears columns 101 to 139, a gap of 39 pixels
                // with other pixels on both sides.
                if (y % 5 == 4 && x > 100 && x < 140) {
                    alpha = 0;  // an empty stretch inside a row
                }
                // Transparent pixels get random colour too, so a blit that let it through would
                // show.
                At(picture.get(), x, y) = alpha << 24 | (random() & 0xffffff);
            }
        }
        for (int y = 0; y < frame->h; ++y) {
            for (int x = 0; x < frame->w; ++x) {
                At(frame.get(), x, y) = static_cast<Uint32>(random());
            }
        }
    }
};

TEST(PixelRunsTest, BlendsBitForBitAsSdlsRunLengthBlit) {
    struct Case {
        int x, y;
        SDL_Rect clip;  // w == 0: the whole frame
    };
    // In order: inside, cut at the top left, cut at the bottom right (200 + 296 > 420 and 120 + 48
    // > 150), wholly off the left, clipped to a part, and clipped to the full frame.
    const Case cases[] = {
        {10, 20, {}},
        {-37, -11, {}},
        {200, 120, {}},
        {-500, 10, {}},
        {30, 10, {50, 25, 120, 30}},
        {0, 0, {0, 0, 420, 150}},
    };
    for (const Case& c : cases) {
        Scene expected;
        Scene actual;
        SDL_Surface* runs =
            SDL_ConvertSurfaceFormat(expected.picture.get(), SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_NE(runs, nullptr);
        SDL_SetSurfaceBlendMode(runs, SDL_BLENDMODE_BLEND);
        // This merely requests run-length encoding; SDL encodes when it blits, which is why the
        // flag is checked afterwards.
        SDL_SetSurfaceRLE(runs, 1);
        // Both frames get the same clip, so BlitOnto has to honour the target's clip rectangle as
        // SDL does.
        if (c.clip.w > 0) {
            SDL_SetClipRect(expected.frame.get(), &c.clip);
            SDL_SetClipRect(actual.frame.get(), &c.clip);
        }
        SDL_Rect place{c.x, c.y, runs->w, runs->h};
        ASSERT_EQ(SDL_BlitSurface(runs, nullptr, expected.frame.get(), &place), 0);
        // SDL may skip encoding when nothing is visible: at x = -500 the picture ends at -204. The
        // test uses c.x because SDL writes the clipped rectangle back into place.
        const bool onFrame = c.x + runs->w > 0 && c.x < expected.frame->w;
        ASSERT_TRUE(!onFrame || (runs->flags & SDL_RLEACCEL)) << "SDL took another path";
        SDL_FreeSurface(runs);

        engine::PixelRuns mine;
        mine.Build(actual.picture.get());
        EXPECT_EQ(mine.width(), actual.picture->w);
        EXPECT_EQ(mine.height(), actual.picture->h);
        mine.BlitOnto(actual.frame.get(), c.x, c.y);

        int differing = 0;
        for (int y = 0; y < expected.frame->h; ++y) {
            // Counts differing rows, comparing just the visible width of four bytes per pixel.
            differing += std::memcmp(&At(expected.frame.get(), 0, y), &At(actual.frame.get(), 0, y),
                                     static_cast<std::size_t>(expected.frame->w) * 4) != 0;
        }
        EXPECT_EQ(differing, 0) << "rows differ at " << c.x << "," << c.y;
    }
}

TEST(PixelRunsTest, APlacedSourceGivesTheRunsOfThePictureItWouldBePaintedInto) {
    Scene scene;
    SDL_Surface* source = scene.picture.get();
    struct Case {
        int atX, atY, width, height;
    };
    // Inside, sticking out on every side, and wholly outside.
    const Case cases[] = {{0, 0, 296, 48}, {5, 7, 320, 70}, {-20, -9, 250, 30}, {400, 0, 50, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.atX) + "," + std::to_string(c.atY));
        Surface canvas = MakeSurface(c.width, c.height);
        // Canvas pixels the source does not reach must be fully transparent.
        SDL_FillRect(canvas.get(), nullptr, 0);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Maps canvas to source: with atX = -20, canvas column 0 reads source column 20.
                const int sx = x - c.atX;
                const int sy = y - c.atY;
                if (sx >= 0 && sy >= 0 && sx < source->w && sy < source->h) {
                    const Uint32 p = At(source, sx, sy);
                    // Runs keep no colour for transparent pixels, so these come back from
                    // ToSurface as 0 and the canvas has to match.
                    At(canvas.get(), x, y) = (p >> 24) != 0 ? p : 0;
                }
            }
        }
        engine::PixelRuns placed;
        placed.Build(source, c.atX, c.atY, c.width, c.height);
        engine::PixelRuns painted;
        painted.Build(canvas.get());
        ASSERT_EQ(placed.width(), c.width);
        ASSERT_EQ(placed.height(), c.height);
        // The caller owns the returned surface, so it goes straight into a Surface.
        Surface a(placed.ToSurface());
        Surface b(painted.ToSurface());
        ASSERT_TRUE(a && b);
        // Whole buffers can be compared because 32-bit rows of equal width have the same pitch and
        // no padding.
        EXPECT_EQ(std::memcmp(a->pixels, canvas->pixels, static_cast<std::size_t>(a->pitch) * a->h),
                  0);
        EXPECT_EQ(std::memcmp(b->pixels, canvas->pixels, static_cast<std::size_t>(b->pitch) * b->h),
                  0);
        // Blitted, both give the same frame.
        Scene one;
        // Blitting changes the frame, so each set of runs needs its own fresh copy.
        Scene two;
        placed.BlitOnto(one.frame.get(), 10, 10);
        painted.BlitOnto(two.frame.get(), 10, 10);
        EXPECT_EQ(std::memcmp(one.frame->pixels, two.frame->pixels,
                              static_cast<std::size_t>(one.frame->pitch) * one.frame->h),
                  0);
    }
}

TEST(PixelRunsTest, WhatItCannotReadDrawsNothing) {
    Scene scene;
    const std::size_t bytes = static_cast<std::size_t>(scene.frame->pitch) * scene.frame->h;
    // A snapshot taken before any blit; the single comparison at the end covers all three.
    std::vector<Uint8> before(bytes);
    std::memcpy(before.data(), scene.frame->pixels, bytes);

    engine::PixelRuns runs;
    runs.Build(nullptr);
    runs.BlitOnto(scene.frame.get(), 0, 0);
    Surface rgb(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24));
    // A 24-bit picture is refused and leaves a width of 0.
    runs.Build(rgb.get());
    EXPECT_EQ(runs.width(), 0);
    runs.BlitOnto(scene.frame.get(), 0, 0);
    // A picture of only transparent pixels leaves the frame as it was.
    Surface clear = MakeSurface(16, 16);
    // Reuses the runs after a refused build. The size is kept even though there is nothing to
    // draw.
    runs.Build(clear.get());
    EXPECT_EQ(runs.width(), 16);
    runs.BlitOnto(scene.frame.get(), 3, 3);
    EXPECT_EQ(std::memcmp(before.data(), scene.frame->pixels, bytes), 0);
}

}  // namespace
