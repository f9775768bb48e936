/*
 * Draws the demo scene offscreen and checks both the pixels read back and the PNG written from
 * them. The in-process tests build a fixture with or without drawing, load the scene through its
 * harness and ask for a screenshot; without drawing, no file may appear. The last test runs the
 * built program through the shell and judges it by its exit code and the file it leaves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "DrawFixture.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"

namespace {

bool IsPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    // A PNG starts with the byte 0x89 and then the letters PNG, hence the skipped first character.
    // A missing file or one under 8 bytes fails the read and gives false.
    return in.read(signature, 8) && std::string(signature + 1, 3) == "PNG";
}

// Distinct colours in a rectangle of the frame, ignoring the lowest bits of each channel.
std::size_t DistinctColours(const std::vector<std::uint32_t>& pixels, int width, int x0, int y0,
                            int x1, int y1) {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The mask also drops alpha: 0xff123456 and 0xff1f3f5f both become 0x103050 and count
            // once.
            colours.insert(pixels[static_cast<std::size_t>(y * width + x)] & 0xf0f0f0);
        }
    }
    return colours.size();
}

TEST(ScreenshotTest, TheDemoSceneIsDrawnOffscreenAndWrittenAsPng) {
    DrawFixture fixture(true, 540, 960);
    auto& h = fixture.harness;
    h.LoadScene("engine-demo");
    h.RunFor(0.5);
    std::vector<std::uint32_t> pixels;
    int w = 0;
    int ht = 0;
    ASSERT_TRUE(engine::Renderer::Current()->ReadFrame(pixels, w, ht));
    ASSERT_EQ(w, 540);
    ASSERT_EQ(ht, 960);
    // The sky and the world (top half), the menu panel (bottom) and the top bar each show
    // several colours: sprites, widgets and text were all drawn.
    EXPECT_GE(DistinctColours(pixels, w, 0, 100, 540, 400), 3u);
    EXPECT_GE(DistinctColours(pixels, w, 60, 620, 480, 900), 3u);
    EXPECT_GE(DistinctColours(pixels, w, 0, 0, 540, 80), 3u);

    auto path = h.DataDir() / "demo.png";
    ASSERT_TRUE(h.Screenshot(path));
    EXPECT_TRUE(IsPng(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

TEST(ScreenshotTest, PlainHeadlessRunsDrawNothingAndSaySo) {
    DrawFixture fixture(false);
    auto& h = fixture.harness;
    h.LoadScene("engine-demo");
    // The quiet setting is static, so it is put back right after the call or it would carry over
    // into later tests.
    engine::Log::SetQuiet(true);
    bool written = h.Screenshot(h.DataDir() / "none.png");
    engine::Log::SetQuiet(false);
    EXPECT_FALSE(written);
    EXPECT_FALSE(std::filesystem::exists(h.DataDir() / "none.png"));
    EXPECT_EQ(engine::Renderer::Current()->framesDrawn(), 0u);
}

TEST(ScreenshotTest, CommandLineWritesTheLastFrame) {
    auto dir = std::filesystem::temp_directory_path() / "delvora-shot-test";
    std::filesystem::create_directories(dir);
    auto shot = dir / "shot.png";
    // A picture left by an earlier run would let the PNG check pass even if the program wrote
    // nothing.
    std::filesystem::remove(shot);
    std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                          DELVORA_EXECUTABLE + "' --headless --seconds 0.2 --window 270x480 " +
                          "--scene engine-demo --data-dir '" + dir.string() + "' --screenshot '" +
                          shot.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(IsPng(shot));
    std::filesystem::remove_all(dir);
}

}  // namespace
