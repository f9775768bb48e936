/*
 * Draws a dropdown with captions of different lengths and checks the font size it ended up with
 * and the room it had. The size and the room are results of drawing, so the scene must be drawn
 * before they are read. The caption is then measured again with the same text renderer,
 * independently of the dropdown.
 */
#include <gtest/gtest.h>

#include <string>

#include "DrawFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/RectTransform.h"

namespace {

namespace ui = engine::widgets;

// The options menu's number-format box at its real size: the longest option names of the
// languages ran under the arrow or past the box.
TEST(DropdownCaptionTest, TheCaptionFitsLeftOfTheArrowAndShrinksOnlyWhenItMust) {
    struct Case {
        const char* caption;
        bool shrinks;
    };
    const Case cases[] = {
        {"Letter codes", false},
        {"Buchstabenk\u00fcrzel", true},
        {"\u0411\u0443\u043a\u0432\u0435\u043d\u043d\u044b\u0435 "
         "\u043e\u0431\u043e\u0437\u043d\u0430\u0447\u0435\u043d\u0438\u044f",
         true},
    };
    // The default window has the canvas's reference size, so a caption that fits is drawn at
    // exactly this many pixels.
    constexpr int kFontPixels = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // A new engine for each caption, with offscreen drawing on.
        DrawFixture fixture(true);
        ui::Dropdown* dropdown = nullptr;
        fixture.Load("box", [&](engine::Scene& scene) {
            engine::GameObject* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<ui::Canvas>();
            engine::GameObject* object = scene.CreateObject("Dropdown", canvas);
            object->AddComponent<ui::RectTransform>()->Place(ui::Anchor::Center, {0, 0}, {380, 88});
            dropdown = object->AddComponent<ui::Dropdown>();
            dropdown->fontSize = kFontPixels;
            dropdown->options = {c.caption, "Scientific"};
        });
        fixture.harness.Step(2);
        const int drawn = dropdown->LastCaptionPixelSize();
        // Zero would mean no caption was drawn, and the checks below would be worthless.
        ASSERT_GT(drawn, 0);
        EXPECT_EQ(drawn < kFontPixels, c.shrinks) << "drawn at " << drawn << " px";
        engine::TextRequest request;
        request.text = c.caption;
        // Measured at the size actually drawn, not the one asked for.
        request.pixelSize = drawn;
        const float width = engine::Renderer::Current()->text().Measure(request).x;
        const engine::PixelRect room = dropdown->LastCaptionRoom();
        // Half a pixel is allowed for rounding.
        EXPECT_LE(width, room.w + 0.5f) << "runs under the arrow";
        EXPECT_GE(width, room.w * 0.5f);  // readable, not shrunk to nothing
    }
}

}  // namespace
