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

// The surface's lagging layers drawn offscreen: when the camera overshoots the top, the hills
// rise less than the ground and must not open a view of the sky beneath them.
namespace {

std::filesystem::path ScreenshotDir() {
    const char* dir = std::getenv("DELVORA_SCREENSHOT_DIR");
    return dir != nullptr ? std::filesystem::path(dir)
                          : std::filesystem::path(::testing::TempDir());
}

}  // namespace

TEST(SurfaceDressingLookTest, AnOvershootAboveTheTopShowsNoSkyUnderTheHills) {
    unsetenv("DELVORA_DEBUG_MONEY");
    engine::testing::HarnessOptions options;
    options.offscreenDrawing = true;
    options.width = 540;
    options.height = 960;
    engine::testing::Harness harness(options);
    harness.LoadScene("CoalMine");
    delvora::GameManager* game = delvora::GameManager::Instance();
    const engine::Vec3 c = engine::Camera::main()->transform()->GetPosition();
    game->OnCameraMove.Raise({c.x, 2.5f, c.z});  // the furthest overshoot
    harness.Step();
    const std::filesystem::path file = ScreenshotDir() / "surface_overshoot.png";
    EXPECT_TRUE(harness.Screenshot(file));
    std::printf("screenshot: %s\n", file.c_str());

    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(engine::Renderer::Current()->ReadFrame(pixels, width, height));
    // Between the bush and the signpost, just above the grass: behind the managers, who are away
    // in a new game, only the hills' own colour may show, never the sky's blue.
    for (const float y : {0.45f, 0.9f}) {
        const engine::Vec2 at = harness.WorldToScreen({-0.35f, y, 0});
        const std::uint32_t argb = pixels.at(
            static_cast<std::size_t>(static_cast<int>(at.y) * width + static_cast<int>(at.x)));
        const int g = static_cast<int>((argb >> 8) & 0xff);
        const int b = static_cast<int>(argb & 0xff);
        EXPECT_GT(g, b + 40) << "at height " << y << ": " << std::hex << argb;
    }
}
