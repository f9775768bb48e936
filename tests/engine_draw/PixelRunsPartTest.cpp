#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/PixelRuns.h"

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface MakeArgb(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

std::uint32_t& At(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch)[x];
}

// Every alpha from 0 to 255 in random colours, with runs of each kind long and short.
Surface RandomPicture(int w, int h, std::uint32_t seed) {
    Surface s = MakeArgb(w, h);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < w) {
            const int kind = static_cast<int>(random() % 4);
            const int length = 1 + static_cast<int>(random() % 9);
            for (int i = 0; i < length && x < w; ++i, ++x) {
                std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
                At(*s, x, y) = (alpha << 24) | (random() & 0xffffffu);
            }
        }
    }
    return s;
}

Surface Copy(SDL_Surface& s) {
    return Surface(SDL_ConvertSurfaceFormat(&s, SDL_PIXELFORMAT_ARGB8888, 0));
}

bool SamePixels(SDL_Surface& a, SDL_Surface& b) {
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            if (At(a, x, y) != At(b, x, y)) {
                ADD_FAILURE() << "first difference at " << x << "," << y;
                return false;
            }
        }
    }
    return true;
}

// A part of the runs is drawn exactly as SDL's own run-length blitter draws that part, clipped
// at every edge of the target.
TEST(PixelRunsPartTest, APartIsDrawnAsSdlsRunLengthBlitDrawsIt) {
    Surface picture = RandomPicture(61, 47, 3);
    engine::PixelRuns runs;
    runs.Build(picture.get());
    Surface rle = Copy(*picture);
    SDL_SetSurfaceBlendMode(rle.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(rle.get(), 1);

    struct Case {
        SDL_Rect from;
        SDL_Point at;
    };
    const Case cases[] = {
        {{0, 0, 61, 47}, {10, 12}},   // whole
        {{7, 5, 20, 30}, {33, 2}},    // a part
        {{0, 0, 61, 47}, {-20, -9}},  // off the top-left corner
        {{0, 0, 61, 47}, {55, 60}},   // off the bottom-right corner
        {{30, 40, 31, 7}, {0, 0}},    // the last columns and rows
        {{5, 5, 1, 1}, {3, 3}},       // one pixel
        {{0, 0, 61, 47}, {200, 10}},  // wholly outside
    };
    for (const Case& c : cases) {
        Surface expected = RandomPicture(90, 80, 11);
        Surface drawn = Copy(*expected);
        SDL_Rect from = c.from;
        SDL_Rect to{c.at.x, c.at.y, c.from.w, c.from.h};
        ASSERT_EQ(SDL_BlitSurface(rle.get(), &from, expected.get(), &to), 0);
        runs.BlitPart(c.from, drawn.get(), c.at.x, c.at.y);
        EXPECT_TRUE(SamePixels(*expected, *drawn))
            << "part " << c.from.x << "," << c.from.y << " " << c.from.w << "x" << c.from.h
            << " at " << c.at.x << "," << c.at.y;
    }
}

// Drawn piece by piece (as the parts left showing between later pictures are), the picture is
// the same as drawn whole.
TEST(PixelRunsPartTest, PiecesMakeTheWhole) {
    Surface picture = RandomPicture(40, 30, 5);
    engine::PixelRuns runs;
    runs.Build(picture.get());
    Surface whole = RandomPicture(50, 40, 9);
    Surface pieces = Copy(*whole);
    runs.BlitOnto(whole.get(), 4, 6);
    for (int y = 0; y < 30; y += 7) {
        for (int x = 0; x < 40; x += 13) {
            runs.BlitPart({x, y, 13, 7}, pieces.get(), 4 + x, 6 + y);
        }
    }
    EXPECT_TRUE(SamePixels(*whole, *pieces));
}

// Masks drawn as text: '#' opaque, '+' translucent, '.' transparent.
Surface FromMask(const std::vector<const char*>& rows) {
    const int w = static_cast<int>(std::strlen(rows[0]));
    Surface s = MakeArgb(w, static_cast<int>(rows.size()));
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < w; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][x];
            At(*s, x, y) = c == '#' ? 0xff336699u : c == '+' ? 0xfe336699u : 0x00336699u;
        }
    }
    return s;
}

// What a picture hides for sure in a band of rows: the columns opaque in every one of them.
TEST(PixelRunsPartTest, OpaqueColumnsOfABandOfRows) {
    Surface s = FromMask({
        "..####....",  // row 0
        ".######.##",  // row 1
        "##########",  // row 2
        "###+######",  // row 3: a translucent pixel splits the row
        "#.#.#.#.#.",  // row 4
        "..........",  // row 5
    });
    engine::PixelRuns runs;
    runs.Build(s.get());
    using Spans = std::vector<std::pair<int, int>>;
    struct Case {
        int y, rows;
        Spans expected;
    };
    const std::vector<Case> cases = {
        {0, 1, {{2, 6}}},
        {1, 1, {{1, 7}, {8, 10}}},
        {3, 1, {{0, 3}, {4, 10}}},
        {1, 3, {{1, 3}, {4, 7}, {8, 10}}},
        {0, 4, {{2, 3}, {4, 6}}},
        {3, 2, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}}},
        {4, 2, {}},   // a transparent row
        {-1, 2, {}},  // rows above the picture
        {5, 2, {}},   // rows below it
        {0, 0, {}},
    };
    // Asked in turns for two numbers of rows, as a picture shown in two sizes of band would be.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            Spans got;
            for (const auto& columns : runs.OpaqueColumns(c.y, c.rows)) {
                got.emplace_back(columns.x0, columns.x1);
            }
            EXPECT_EQ(got, c.expected) << "rows " << c.y << " to " << c.y + c.rows;
        }
    }
}

}  // namespace
