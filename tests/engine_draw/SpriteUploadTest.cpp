#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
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

// A folder of 2x pictures: "gradient", the same across each row; "band", one colour.
class PictureFolder {
public:
    PictureFolder() {
        std::filesystem::create_directories(root / "sprites" / "2x");
        Write("gradient", 96, 64,
              [](int, int y) { return 0xff000000u | static_cast<Uint32>(y * 4); });
        Write("band", 64, 64, [](int, int) { return 0xff80ca5au; });
    }
    ~PictureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("delvora-sprite-upload-" + std::to_string(::getpid()));

private:
    template <typename Colour>
    void Write(const std::string& name, int w, int h, Colour colour) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                pixels[y * surface->pitch / 4 + x] = colour(x, y);
            }
        }
        IMG_SavePNG(surface, (root / "sprites" / "2x" / (name + ".png")).c_str());
        SDL_FreeSurface(surface);
    }
};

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
        const char* sprite;
        Size shown;
        Size uploaded;
    };
    const Case cases[] = {
        {kSprite, {188, 150}, {188, 150}},  // shrunk from the 2x picture
        {kSprite, {320, 256}, {320, 256}},  // the picture itself
        {kSprite, {400, 100}, {320, 100}},  // wider than the picture: the GPU stretches it
        {kSprite, {4500, 938}, {320, 256}},
        // A vertical gradient keeps one column, a plain band one pixel.
        {"gradient", {4500, 50}, {1, 50}},
        {"gradient", {40, 900}, {1, 64}},
        {"band", {4500, 188}, {1, 1}},
    };
    const PictureFolder folder;
    for (const Case& c : cases) {
        GpuBackend gpu;
        const bool synthetic = c.sprite != std::string(kSprite);
        SpriteLibrary library(gpu, synthetic ? folder.root : SpriteLibrary::DefaultAssetRoot());
        for (int frame = 0; frame < 4; ++frame) {
            library.BeginFrame();
            const auto* picture =
                library.GetForSize(c.sprite, kDensity, c.shown.first, c.shown.second);
            ASSERT_NE(picture, nullptr) << c.sprite;
            ASSERT_NE(picture->texture, nullptr);
            EXPECT_EQ(Size(picture->width, picture->height), c.uploaded) << c.sprite;
        }
        EXPECT_EQ(gpu.uploads, std::vector<Size>{c.uploaded})
            << c.sprite << " " << c.shown.first << "x" << c.shown.second;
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
    // Growing a little (a window being resized): still the copy.
    const auto* nudged = Show(200, 160);
    ASSERT_NE(nudged, nullptr);
    EXPECT_EQ(nudged->texture, copy);
    // Growing far past every copy: the density picture, then a copy once the size is held.
    const auto* growing = Show(300, 240);
    ASSERT_NE(growing, nullptr);
    EXPECT_EQ(Size(growing->width, growing->height), Size(320, 256));
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(Show(300, 240)->width, 320);
    }
    const auto* held = Show(300, 240);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(Size(held->width, held->height), Size(300, 240));
    Show(300, 240);
    EXPECT_EQ(backend.uploads, (std::vector<Size>{{188, 150}, {320, 256}, {300, 240}}));
}

TEST_F(SpriteUploadTest, DensityPictureIsLetGoOnceNothingDrawsItForAWhile) {
    Show(100, 80);
    Show(300, 240);  // far larger: drawn from the density picture
    EXPECT_EQ(backend.uploads.back(), Size(320, 256));
    const auto shownAgainAfter = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Show(100, 80);
        }
        const std::size_t before = backend.uploads.size();
        EXPECT_EQ(Show(300, 240)->width, 320);
        return backend.uploads.size() > before;
    };
    EXPECT_FALSE(shownAgainAfter(100));  // still kept: no second decode
    EXPECT_TRUE(shownAgainAfter(700));   // given up, and loaded again when needed
}

TEST_F(SpriteUploadTest, TwoSizesInEveryFrameSettleAndResizesReplaceOldCopies) {
    // The same icon in two places at two sizes: after the first frames, nothing is uploaded.
    for (int frame = 0; frame < 6; ++frame) {
        sprites.BeginFrame();
        const auto* small = sprites.GetForSize(kSprite, kDensity, 40, 32);
        const auto* large = sprites.GetForSize(kSprite, kDensity, 120, 96);
        ASSERT_NE(small, nullptr);
        ASSERT_NE(large, nullptr);
        if (frame >= 4) {
            EXPECT_EQ(Size(small->width, small->height), Size(40, 32));
            EXPECT_EQ(Size(large->width, large->height), Size(120, 96)) << frame;
        }
    }
    const std::size_t settled = backend.uploads.size();
    EXPECT_LE(settled, 3u);  // both copies, and the density picture for the first frames
    for (int frame = 0; frame < 6; ++frame) {
        sprites.BeginFrame();
        sprites.GetForSize(kSprite, kDensity, 40, 32);
        sprites.GetForSize(kSprite, kDensity, 120, 96);
    }
    EXPECT_EQ(backend.uploads.size(), settled);

    // A window resized to new sizes, each held: a copy each, the oldest given up, so going back
    // to the first size uploads it again.
    for (int w : {60, 80, 100, 40}) {
        for (int frame = 0; frame < 5; ++frame) {
            const auto* picture = Show(w, w * 4 / 5);
            ASSERT_NE(picture, nullptr);
        }
        EXPECT_EQ(backend.uploads.back(), Size(w, w * 4 / 5)) << w;
    }
}

}  // namespace
