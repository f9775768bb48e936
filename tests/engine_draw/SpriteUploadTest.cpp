#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"

namespace {

using engine::SpriteLibrary;
using Size = std::pair<int, int>;

// A renderer that scales on the GPU, as a window's does; the textures are real (made offscreen)
// and every upload's size is recorded.
class GpuBackend final : public engine::RenderBackend {
public:
    bool IsDrawing() const override { return true; }
    bool ScalesInSoftware() const override { return false; }
    int width() const override { return inner_->width(); }
    int height() const override { return inner_->height(); }
    void BeginFrame(engine::Color clear) override { inner_->BeginFrame(clear); }
    void Present() override { inner_->Present(); }
    engine::TexturePtr CreateTexture(SDL_Surface* surface) override {
        uploads.emplace_back(surface->w, surface->h);
        return inner_->CreateTexture(surface);
    }
    void DrawTexture(SDL_Texture*, const engine::PixelRect*, const engine::PixelRect&, float, bool,
                     bool, engine::Color) override {}
    void DrawTriangles(SDL_Texture*, const engine::PaintVertex*, int) override {}
    void FillRect(const engine::PixelRect&, engine::Color) override {}
    SDL_Surface* ReadPixels() override { return nullptr; }

    std::vector<Size> uploads;

private:
    std::unique_ptr<engine::SdlRenderBackend> inner_ = engine::SdlRenderBackend::Offscreen(8, 8);
};

// "warehouse" is 160 x 128 at 1x, 320 x 256 at 2x.
constexpr const char* kSprite = "warehouse";
constexpr int kDensity = 2;

class SpriteUploadTest : public ::testing::Test {
protected:
    // One frame showing the sprite at width x height; the picture to draw it with.
    const SpriteLibrary::Picture* Show(int width, int height) {
        sprites.BeginFrame();
        return sprites.GetForSize(kSprite, kDensity, width, height);
    }

    GpuBackend backend;
    SpriteLibrary sprites{backend, SpriteLibrary::DefaultAssetRoot()};
};

TEST_F(SpriteUploadTest, HeldSizeIsUploadedOnceAtTheSizeShownNeverEnlarged) {
    struct Case {
        Size shown;
        Size uploaded;
    };
    const Case cases[] = {
        {{188, 150}, {188, 150}},  // shrunk from the 2x picture
        {{320, 256}, {320, 256}},  // the picture itself
        {{400, 100}, {320, 100}},  // wider than the picture: the GPU stretches it
        {{4500, 938}, {320, 256}},
    };
    for (const Case& c : cases) {
        GpuBackend gpu;
        SpriteLibrary library(gpu, SpriteLibrary::DefaultAssetRoot());
        for (int frame = 0; frame < 4; ++frame) {
            library.BeginFrame();
            const auto* picture =
                library.GetForSize(kSprite, kDensity, c.shown.first, c.shown.second);
            ASSERT_NE(picture, nullptr);
            ASSERT_NE(picture->texture, nullptr);
            EXPECT_EQ(Size(picture->width, picture->height), c.uploaded);
        }
        EXPECT_EQ(gpu.uploads, std::vector<Size>{c.uploaded})
            << c.shown.first << "x" << c.shown.second;
    }
}

TEST_F(SpriteUploadTest, ChangingSizeDrawsFromWhatIsUploadedUntilTheSizeHolds) {
    const auto* first = Show(188, 150);
    ASSERT_NE(first, nullptr);
    SDL_Texture* copy = first->texture;
    // Shrinking, a new size every frame: the larger copy, no new upload.
    for (int w : {180, 170, 160, 150}) {
        const auto* picture = Show(w, w * 4 / 5);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->texture, copy) << w;
    }
    EXPECT_EQ(backend.uploads, (std::vector<Size>{{188, 150}}));
    // Growing past every copy: the density picture, then a copy once the size is held.
    const auto* growing = Show(200, 160);
    ASSERT_NE(growing, nullptr);
    EXPECT_EQ(Size(growing->width, growing->height), Size(320, 256));
    const auto* held = Show(200, 160);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(Size(held->width, held->height), Size(200, 160));
    Show(200, 160);
    EXPECT_EQ(backend.uploads, (std::vector<Size>{{188, 150}, {320, 256}, {200, 160}}));
}

TEST_F(SpriteUploadTest, TwoSizesInEveryFrameSettleAndResizesReplaceOldCopies) {
    // The same icon in two places at two sizes: after the first frames, nothing is uploaded.
    for (int frame = 0; frame < 6; ++frame) {
        sprites.BeginFrame();
        const auto* small = sprites.GetForSize(kSprite, kDensity, 40, 32);
        const auto* large = sprites.GetForSize(kSprite, kDensity, 120, 96);
        ASSERT_NE(small, nullptr);
        ASSERT_NE(large, nullptr);
        if (frame > 0) {
            EXPECT_EQ(Size(small->width, small->height), Size(40, 32));
            EXPECT_EQ(Size(large->width, large->height), Size(120, 96)) << frame;
        }
    }
    const std::size_t settled = backend.uploads.size();
    EXPECT_LE(settled, 3u);  // both copies, and the density picture for the first frame at most
    for (int frame = 0; frame < 6; ++frame) {
        sprites.BeginFrame();
        sprites.GetForSize(kSprite, kDensity, 40, 32);
        sprites.GetForSize(kSprite, kDensity, 120, 96);
    }
    EXPECT_EQ(backend.uploads.size(), settled);

    // A window resized to new sizes, each held: a copy each, the oldest given up, so going back
    // to the first size uploads it again.
    for (int w : {60, 80, 100, 40}) {
        for (int frame = 0; frame < 3; ++frame) {
            const auto* picture = Show(w, w * 4 / 5);
            ASSERT_NE(picture, nullptr);
        }
        EXPECT_EQ(backend.uploads.back(), Size(w, w * 4 / 5)) << w;
    }
}

}  // namespace
