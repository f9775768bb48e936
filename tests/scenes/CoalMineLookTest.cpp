/*
 * Renders the coal mine offscreen and checks its look by sampling pixel colours at chosen world
 * points, saving a picture at the surface and another at a deep shaft. The fixture loads the scene
 * and finds the game objects. The test then taps a shaft, lets time run, and reads colours from
 * the last drawn frame, so a camera move needs a step before anything is sampled or tapped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "mine/ShaftManager.h"

// Draws the mine offscreen and writes the pictures for a look (to DELVORA_SCREENSHOT_DIR, or
// the test's temporary folder), checking what a player would notice first.
namespace {

std::filesystem::path ScreenshotDir() {
    const char* dir = std::getenv("DELVORA_SCREENSHOT_DIR");
    return dir != nullptr ? std::filesystem::path(dir)
                          : std::filesystem::path(::testing::TempDir());
}

struct Rgb {
    int r, g, b;
    // A plain sum from 0 to 765, enough to compare light with dark.
    int Brightness() const { return r + g + b; }
};

class CoalMineLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done before the scene loads, so that a value left in the developer's environment cannot
        // alter the run.
        unsetenv("DELVORA_DEBUG_MONEY");
        engine::testing::HarnessOptions options;
        options.offscreenDrawing = true;
        options.width = 720;
        options.height = 1280;
        harness = std::make_unique<engine::testing::Harness>(options);
        harness->LoadScene("CoalMine");
        game = delvora::GameManager::Instance();
        shafts = engine::FindObjectOfType<delvora::ShaftManager>();
        ASSERT_NE(shafts, nullptr);
    }

    void PlaceCamera(float y) {
        const engine::Vec3 c = engine::Camera::main()->transform()->GetPosition();
        // Keeps x and z and changes the height alone, going through the game's own camera event.
        game->OnCameraMove.Raise({c.x, y, c.z});
    }

    // The colour drawn at a world point in the last frame.
    Rgb ColourAt(engine::Vec3 world) {
        std::vector<std::uint32_t> pixels;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(engine::Renderer::Current()->ReadFrame(pixels, width, height));
        const engine::Vec2 at = harness->WorldToScreen(world);
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < width && y < height);
        // Pixels lie row by row, each packed as 0xAARRGGBB: 0xff336699 gives 51, 102, 153. The
        // EXPECT above does not stop the function, so at() throws if the index falls outside the
        // buffer.
        const std::uint32_t argb = pixels.at(static_cast<std::size_t>(y * width + x));
        return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
                static_cast<int>(argb & 0xff)};
    }

    void Save(const char* name) {
        const std::filesystem::path file = ScreenshotDir() / name;
        EXPECT_TRUE(harness->Screenshot(file));
        std::printf("screenshot: %s\n", file.c_str());
    }

    std::unique_ptr<engine::testing::Harness> harness;
    delvora::GameManager* game = nullptr;
    delvora::ShaftManager* shafts = nullptr;
};

}  // namespace

TEST_F(CoalMineLookTest, TheSurfaceAndADeepShaftWithEarthDarkerBelow) {
    // The first shaft at work.
    ASSERT_TRUE(harness->TapWorld({2.0f, -2.2f, 0}));
    harness->RunFor(0.5);
    Save("coal_mine_surface.png");
    const Rgb sky = ColourAt({0, 3, 0});
    EXPECT_GT(sky.b, sky.r);
    // Earth beside the new-shaft button, one slot below the first shaft.
    const Rgb shallowEarth = ColourAt({3.2f, -5.6f, 0});
    EXPECT_GT(shallowEarth.r, shallowEarth.b);

    delvora::SavegameMine mine;
    // Shaft 46 has index 45, and shafts are 3 units apart, hence the -3 * 45 for the camera and
    // the tap.
    mine.shafts.resize(46);
    shafts->SetSavegame(mine);
    PlaceCamera(-3 * 45);
    // Draws a frame with the new camera position before the tap is aimed through it.
    harness->Step(1);
    ASSERT_TRUE(harness->TapWorld({2.0f, -3 * 45 - 2.2f, 0}));
    harness->RunFor(2.4);  // digging done, walking to the storage
    Save("coal_mine_shaft_46.png");
    const Rgb deepEarth = ColourAt({3.2f, -3 * 46 - 1.1f, 0});
    // Multiplying before dividing keeps the integer arithmetic meaningful: a shallow brightness of
    // 300 sets the limit at 180.
    EXPECT_LT(deepEarth.Brightness(), shallowEarth.Brightness() * 6 / 10);
}
