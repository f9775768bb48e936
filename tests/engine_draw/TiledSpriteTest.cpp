#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DrawFixture.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/WorldPainter.h"

namespace {

using engine::Color;
using engine::Vec2;

// "earth_fill_0" is opaque everywhere and 4 x 3 units; the camera's background is a colour it
// never has, so any pixel of it inside the fill is a gap between tiles.
constexpr Vec2 kTile{4, 3};
constexpr std::uint32_t kBackground = 0xffff00ffu;

struct Frame {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// A fill much larger than the view, seen by a camera placed between pixels.
Frame DrawFill(int width, int height, Vec2 cameraAt, Color tint, int frames = 3) {
    DrawFixture fixture(true, width, height);
    fixture.Load("tiles", [&](engine::Scene& scene) {
        engine::GameObject* cameraObject = scene.CreateObject("Camera");
        cameraObject->localPosition = {cameraAt.x, cameraAt.y, -10};
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 6.4f;
        camera->backgroundColor = Color::Hex(kBackground & 0xffffff);
        auto* fill = scene.CreateObject("Fill")->AddComponent<engine::SpriteRenderer>();
        fill->sprite = "earth_fill_0";
        fill->drawMode = engine::SpriteDrawMode::Tiled;
        fill->size = {30, 30};
        fill->tileSize = kTile;
        fill->color = tint;
    });
    fixture.harness.Step(frames);
    Frame frame;
    EXPECT_TRUE(engine::Renderer::Current()->ReadFrame(frame.pixels, frame.width, frame.height));
    return frame;
}

TEST(TiledSpriteTest, TilesAreExactCopiesThatMeetWithoutSeamsAtAnySizeAndScroll) {
    struct Case {
        int width;
        int height;
        Vec2 cameraAt;
    };
    for (const Case& c : {Case{540, 960, {0, 0}}, Case{1080, 1920, {0.37f, -1.013f}},
                          Case{777, 1333, {0, 0}}, Case{777, 1333, {-0.2131f, 2.4567f}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.cameraAt.x) + ", " + std::to_string(c.cameraAt.y));
        const Frame frame = DrawFill(c.width, c.height, c.cameraAt, Color::White());
        ASSERT_EQ(frame.width, c.width);
        // Every tile is the same whole number of pixels, so the picture repeats exactly at
        // that period across and down; a tile scaled on its own, or one pixel off, breaks it.
        const float pixelsPerUnit = static_cast<float>(c.height) / (2 * 6.4f);
        const int tileW = static_cast<int>(std::lround(kTile.x * pixelsPerUnit));
        const int tileH = static_cast<int>(std::lround(kTile.y * pixelsPerUnit));
        int gaps = 0;
        int breaks = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const std::uint32_t p = frame.At(x, y);
                gaps += p == kBackground ? 1 : 0;
                breaks += x + tileW < frame.width && frame.At(x + tileW, y) != p ? 1 : 0;
                breaks += y + tileH < frame.height && frame.At(x, y + tileH) != p ? 1 : 0;
            }
        }
        EXPECT_EQ(gaps, 0);
        EXPECT_EQ(breaks, 0);
    }
}

TEST(TiledSpriteTest, TintsDrawAsTheUntintedTilesMultipliedAndTranslucentOnesStillBlend) {
    const Frame plain = DrawFill(540, 960, {0.3f, 0.3f}, Color::White());
    const Frame grey = DrawFill(540, 960, {0.3f, 0.3f}, {0.6f, 0.8f, 0.4f, 1});
    const Frame faded = DrawFill(540, 960, {0.3f, 0.3f}, {1, 1, 1, 0.5f});
    ASSERT_EQ(plain.pixels.size(), grey.pixels.size());
    ASSERT_EQ(plain.pixels.size(), faded.pixels.size());
    int wrongTint = 0;
    int unblended = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
        const std::uint32_t p = plain.pixels[i];
        const std::uint32_t r = (p >> 16) & 0xff;
        const std::uint32_t g = (p >> 8) & 0xff;
        const std::uint32_t b = p & 0xff;
        // The tint's bytes (153, 204, 102), rounded down as colour modulation rounds.
        const std::uint32_t expected =
            0xff000000u | (r * 153 / 255) << 16 | (g * 204 / 255) << 8 | (b * 102 / 255);
        wrongTint += grey.pixels[i] != expected ? 1 : 0;
        // Half of the fill over the magenta background: more red and blue than the earth's.
        const std::uint32_t f = faded.pixels[i];
        unblended += ((f >> 16) & 0xff) <= r || (f & 0xff) <= b ? 1 : 0;
    }
    EXPECT_EQ(wrongTint, 0);
    EXPECT_EQ(unblended, 0);
}

TEST(TiledSpriteTest, FirstFrameBeforeTheCopyIsMadeLooksTheSameWithoutGaps) {
    // The copy is made once a size is held; until then the tiles are scaled from the density
    // picture, which must already cover the fill.
    const Frame first = DrawFill(777, 1333, {0.17f, 0.29f}, Color::White(), 1);
    int gaps = 0;
    for (std::uint32_t p : first.pixels) {
        gaps += p == kBackground ? 1 : 0;
    }
    EXPECT_EQ(gaps, 0);
}

// A 540 x 960 screen that scales on the GPU, as a window's does: uploads and draws recorded.
class GpuScreen final : public engine::RenderBackend {
public:
    struct Draw {
        engine::PixelRect source;
        engine::PixelRect target;
    };
    bool IsDrawing() const override { return true; }
    bool ScalesInSoftware() const override { return false; }
    int width() const override { return 540; }
    int height() const override { return 960; }
    void BeginFrame(Color) override { draws.clear(); }
    void Present() override {}
    engine::TexturePtr CreateTexture(SDL_Surface* surface) override {
        uploads.emplace_back(surface->w, surface->h);
        return inner_->CreateTexture(surface);
    }
    void DrawTexture(SDL_Texture*, const engine::PixelRect* source, const engine::PixelRect& target,
                     float, bool, bool, Color) override {
        draws.push_back({source != nullptr ? *source : engine::PixelRect{}, target});
    }
    void DrawTriangles(SDL_Texture*, const engine::PaintVertex*, int) override {}
    void FillRect(const engine::PixelRect&, Color) override {}
    SDL_Surface* ReadPixels() override { return nullptr; }

    std::vector<std::pair<int, int>> uploads;
    std::vector<Draw> draws;

private:
    std::unique_ptr<engine::SdlRenderBackend> inner_ = engine::SdlRenderBackend::Offscreen(8, 8);
};

TEST(TiledSpriteTest, OnTheGpuTheTileIsUploadedAtItsShownSizeAndOnlyWhenOnScreen) {
    GpuScreen screen;
    engine::SpriteLibrary sprites(screen, engine::SpriteLibrary::DefaultAssetRoot());
    engine::TextRasterizer text;
    engine::Scene scene("tiles", 0, nullptr);
    auto* fill = scene.CreateObject("Fill")->AddComponent<engine::SpriteRenderer>();
    fill->sprite = "earth_fill_0";
    fill->drawMode = engine::SpriteDrawMode::Tiled;
    fill->size = {30, 30};
    fill->tileSize = kTile;
    // 75 pixels a unit: a 300 x 225 tile, drawn from the 2x picture (512 x 384) until now.
    auto frame = [&](Vec2 cameraAt) {
        sprites.BeginFrame();
        screen.BeginFrame(Color::Black());
        engine::WorldPainter painter(screen, sprites, text, cameraAt, 75);
        fill->Draw(painter);
    };
    frame({100, 0});  // far off to the side
    EXPECT_TRUE(screen.uploads.empty());
    EXPECT_TRUE(screen.draws.empty());
    for (int i = 0; i < 4; ++i) {
        frame({0.31f, 0.17f});
    }
    EXPECT_EQ(screen.uploads, (std::vector<std::pair<int, int>>{{300, 225}}));
    // The screen's tiles, each cut from the one picture and meeting the next exactly.
    ASSERT_FALSE(screen.draws.empty());
    double covered = 0;
    for (const GpuScreen::Draw& d : screen.draws) {
        EXPECT_EQ(d.source.w, d.target.w);
        EXPECT_EQ(d.source.h, d.target.h);
        EXPECT_LE(d.source.y + d.source.h, 225);
        EXPECT_EQ(std::fmod(d.target.x - screen.draws.front().target.x, 300.0f), 0.0f);
        const float x0 = std::max(d.target.x, 0.0f);
        const float x1 = std::min(d.target.x + d.target.w, 540.0f);
        const float y0 = std::max(d.target.y, 0.0f);
        const float y1 = std::min(d.target.y + d.target.h, 960.0f);
        covered += static_cast<double>(std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0));
    }
    EXPECT_EQ(covered, 540.0 * 960.0);  // no gap and no overlap
}

}  // namespace
