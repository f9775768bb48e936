/*
 * Checks rich text parsing, glyph coverage, wrapping and measuring, and how labels in a scene
 * reuse or shrink their pictures. The parser and the rasterizer are called directly, while world
 * and screen labels live in a scene that the fixture loads and its harness steps. Tests of picture
 * reuse read the renderer's running count of pictures made, so they compare it with a value taken
 * beforehand and not with a fixed number.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DrawFixture.h"
#include "engine/ArabicShaper.h"
#include "engine/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextRenderer.h"
#include "engine/widgets/Text.h"

namespace {

using engine::ParseRichText;
using engine::TextRasterizer;
using engine::TextRequest;

TEST(RichTextTest, SpansOfBoldAndColour) {
    // The second argument turns tag parsing on and the third is the boldness outside tags, as the
    // plain call in the next test shows. No text stands between the two closing tags, and the
    // count of four shows that no empty span is made there.
    auto spans = ParseRichText("a <b>b <color=#ff0000>c</color></b> d", true, false);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].text, "a ");
    EXPECT_FALSE(spans[0].bold);
    EXPECT_EQ(spans[1].text, "b ");
    EXPECT_TRUE(spans[1].bold);
    EXPECT_EQ(spans[2].text, "c");
    EXPECT_TRUE(spans[2].bold);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(spans[2].color.has_value());
    EXPECT_EQ(*spans[2].color, engine::Color::Red());
    EXPECT_EQ(spans[3].text, " d");
    EXPECT_FALSE(spans[3].color.has_value());
}

TEST(RichTextTest, WhatIsNotATagStaysText) {
    struct Case {
        const char* input;
        const char* text;
    };
    // An unsupported tag, a colour given by name and a closing tag with nothing open all stay as
    // text. An opening tag that is never closed still counts as a tag, so "<b>open" leaves "open".
    const Case cases[] = {
        {"1 < 2 > 0", "1 < 2 > 0"}, {"<i>x</i>", "<i>x</i>"}, {"<color=red>x", "<color=red>x"},
        {"x</b>", "x</b>"},         {"<b>open", "open"},
    };
    for (const Case& c : cases) {
        // The spans are joined before comparing, so the cases do not depend on how many pieces the
        // parser cuts the text into.
        std::string joined;
        for (const auto& span : ParseRichText(c.input, true, false)) {
            joined += span.text;
        }
        EXPECT_EQ(joined, c.text) << c.input;
    }
    auto plain = ParseRichText("<b>x</b>", false, true);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "<b>x</b>");
    EXPECT_TRUE(plain[0].bold);
}

TEST(TextRasterizerTest, EveryShippedScriptHasItsGlyphs) {
    TextRasterizer text;
    ASSERT_TRUE(text.IsAvailable());
    // The Arabic is shaped first because the joined forms are separate characters from the base
    // letters, and it is those that the font must hold.
    const std::string samples[] = {
        "Upgrade Level 1,234.5 K/s",
        "Größe – Straße",
        "¿Qué tal? Año",
        "Улучшить шахту Ёё",
        engine::ArabicShaper::Shape("ترقية المنجم ١٢٣ لا", true, true),
    };
    for (const std::string& sample : samples) {
        EXPECT_EQ(text.CountMissingGlyphs(sample, false), 0) << sample;
        EXPECT_EQ(text.CountMissingGlyphs(sample, true), 0) << sample;
    }
    // Shows that the counter can report a gap, which gives the zeros above their meaning.
    EXPECT_GT(text.CountMissingGlyphs("\xe4\xb8\xad", false), 0) << "CJK is not in DejaVu Sans";
}

TEST(TextRasterizerTest, WrapsAtSpacesAndKeepsLongWordsWhole) {
    TextRasterizer text;
    TextRequest request;
    request.text = "one two three four";
    request.pixelSize = 20;
    engine::Vec2 single = text.Measure(request);
    int skip = text.LineSkip(20, false);
    EXPECT_EQ(static_cast<int>(single.y), skip);
    // Six tenths of the one-line width forces a break yet leaves room for two lines: a line of 200
    // pixels is wrapped at 120.
    request.wrapWidth = static_cast<int>(single.x * 0.6f);
    engine::Vec2 wrapped = text.Measure(request);
    EXPECT_EQ(static_cast<int>(wrapped.y), 2 * skip);
    EXPECT_LE(wrapped.x, static_cast<float>(request.wrapWidth));
    request.text = "averyveryverylongword";
    request.wrapWidth = 10;
    // A word wider than the limit is not split, so the height stays at one line although the word
    // runs past 10 pixels.
    EXPECT_EQ(static_cast<int>(text.Measure(request).y), skip);
    request.text = "a\nb\n\nc";
    request.wrapWidth = 0;
    // The empty paragraph between the two newlines takes a line of its own: a, b, blank and c make
    // four.
    EXPECT_EQ(static_cast<int>(text.Measure(request).y), 4 * skip);
    request.outlinePixels = 3;
    // The outline is added once around the whole picture, 3 pixels above and 3 below, and not once
    // per line.
    EXPECT_EQ(static_cast<int>(text.Measure(request).y), 4 * skip + 6);
}

// Whether any pixel of the rows [top, bottom) at or right of column x has ink.
bool HasInkFrom(SDL_Surface* picture, int x, int top, int bottom) {
    // The lower bound is cut to the picture's height so that a tall range cannot read past its
    // rows.
    for (int y = top; y < std::min(bottom, picture->h); ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        for (int c = x; c < picture->w; ++c) {
            // Even the faintest alpha counts as ink here, so a single antialiased pixel past the
            // line's end is found.
            if ((row[c] >> 24) != 0) {
                return true;
            }
        }
    }
    return false;
}

TEST(TextRasterizerTest, ALineIsNeverWiderThanThePictureMadeForIt) {
    TextRasterizer text;
    ASSERT_TRUE(text.IsAvailable());
    for (int pixelSize : {14, 20, 23, 31}) {
        for (bool bold : {false, true}) {
            SCOPED_TRACE(std::to_string(pixelSize) + (bold ? " bold" : ""));
            TextRequest line;
            line.text = "We and our advertising partners use data from this device";
            line.pixelSize = pixelSize;
            line.bold = bold;
            line.align = engine::TextAlign::Left;
            const int width = static_cast<int>(text.Measure(line).x);
            // The same line over a longer one: here it has room to its right, so its ink shows
            // where the line really ends.
            TextRequest paragraph = line;
            paragraph.text +=
                " Supercalifragilisticexpialidocious-Supercalifragilistic-expialidocious";
            // Wrapping at the first line's own measured width means that line must just fit. The
            // added word holds no space, so it stays whole on the next line and makes the picture
            // wider than the wrap width, which the assertion below confirms.
            paragraph.wrapWidth = width;
            SDL_Surface* picture = text.Render(paragraph);
            ASSERT_NE(picture, nullptr);
            ASSERT_GT(picture->w, width);
            // The rows stop at one line skip, which keeps the long word underneath out of the
            // scan. Column numbers start at 0, so a start of width + 1 tolerates ink in one column
            // past the measured width.
            EXPECT_FALSE(HasInkFrom(picture, width + 1, 0, text.LineSkip(pixelSize, bold)));
            SDL_FreeSurface(picture);
        }
    }
}

TEST(TextRendererTest, PicturesAreRebuiltOnlyWhenTextOrStyleChange) {
    DrawFixture fixture(true, 270, 480);
    engine::TextRenderer* label = nullptr;
    fixture.Load("text", [&](engine::Scene& scene) {
        scene.CreateObject("Camera")->AddComponent<engine::Camera>();
        label = scene.CreateObject("Label")->AddComponent<engine::TextRenderer>();
        label->SetText("12.5 K");
    });
    auto& made = engine::Renderer::Current()->text();
    auto& h = fixture.harness;
    // Taken after loading. The count must then stay still through three steps, so the label's
    // first picture has to be made by this point.
    std::uint64_t start = made.picturesMade();
    h.Step(3);
    EXPECT_EQ(made.picturesMade(), start);
    label->color = label->color.WithAlpha(0.3f);  // fading reuses the picture
    label->gameObject()->localScale = {1.25f, 1.25f, 1};
    h.Step(2);
    EXPECT_EQ(made.picturesMade(), start);
    label->SetText("12.6 K");
    h.Step(2);
    EXPECT_EQ(made.picturesMade(), start + 1);
    label->bold = true;
    // Stepping between the two changes keeps them from being served by one rebuild. Bold and the
    // new hue cost a picture each, which with the changed text makes start + 3; unlike a change of
    // alpha, a new hue is not applied to the existing picture.
    h.Step(1);
    label->color = engine::Color::Red();
    h.Step(1);
    EXPECT_EQ(made.picturesMade(), start + 3);
    EXPECT_GT(label->GetDrawnSize().x, 0.5f);
}

}  // namespace

namespace {

TEST(TextMeasureTest, LabelsMeasureLinesInTheirOwnUnitsEvenHeadless) {
    DrawFixture fixture;  // nothing is drawn, measuring still works
    engine::TextRenderer* world = nullptr;
    engine::widgets::Text* screen = nullptr;
    fixture.Load("measure", [&](engine::Scene& scene) {
        scene.CreateObject("Camera")->AddComponent<engine::Camera>();
        world = scene.CreateObject("World")->AddComponent<engine::TextRenderer>();
        world->fontSize = 0.5f;
        screen = scene.CreateObject("Screen")->AddComponent<engine::widgets::Text>();
        screen->fontSize = 40;
    });
    float wide = screen->MeasureWidth("WWWW");
    // The bounds are loose on purpose: at font size 40 they allow a W from half an em to one and a
    // half ems wide.
    EXPECT_GT(wide, 4 * 20.0f);
    EXPECT_LT(wide, 4 * 60.0f);
    EXPECT_LT(screen->MeasureWidth("iiii"), wide);
    screen->bold = true;
    EXPECT_GT(screen->MeasureWidth("WWWW"), wide);
    EXPECT_EQ(screen->MeasureWidth(""), 0);
    // The world label measures in world units: twice the font, about twice the width.
    float half = world->MeasureWidth("Level 12");
    world->fontSize = 1.0f;
    // The tolerance leaves room for rounding in the glyph widths at the two sizes.
    EXPECT_NEAR(world->MeasureWidth("Level 12"), 2 * half, 0.1f);
    // Eight characters at font size 0.5 must take between 1 and 3 units, which is a quarter to
    // three quarters of an em each.
    EXPECT_GT(half, 1.0f);
    EXPECT_LT(half, 3.0f);
}

}  // namespace

namespace {

// An amount on a plate of fixed width: a short one keeps its size, a long one shrinks into the
// plate, and one too long for half size stops there rather than vanish.
TEST(TextRendererTest, AFitWidthShrinksOnlyWhatIsTooWideAndNotBelowHalf) {
    DrawFixture fixture(true, 540, 960);
    engine::TextRenderer* label = nullptr;
    fixture.Load("fit", [&](engine::Scene& scene) {
        scene.CreateObject("Camera")->AddComponent<engine::Camera>();
        label = scene.CreateObject("Label")->AddComponent<engine::TextRenderer>();
        label->fontSize = 0.3f;
    });
    auto& h = fixture.harness;
    struct Case {
        const char* text;
        float fitWidth;
    };
    const Case cases[] = {{"0", 1.2f}, {"712.15e3", 1.2f}, {"999.99e123 999.99e123", 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        // A width of 0 turns fitting off, so the step that follows gives the label's natural size
        // to compare with.
        label->fitWidth = 0;
        h.Step(1);
        const engine::Vec2 full = label->GetDrawnSize();
        ASSERT_GT(full.x, 0);
        label->fitWidth = c.fitWidth;
        h.Step(1);
        const engine::Vec2 fitted = label->GetDrawnSize();
        // The branch is chosen from the measured width. With a plate of 1.2, a natural width of
        // 1.0 stays as it is, 2.0 must shrink because its half, 1.0, still fits, and 3.0 stops at
        // half size because 1.5 does not.
        if (full.x <= c.fitWidth) {
            EXPECT_FLOAT_EQ(fitted.x, full.x);
        } else if (full.x / 2 <= c.fitWidth) {
            EXPECT_LE(fitted.x, c.fitWidth);
            // For a plate of 1.2 the fitted width must lie above 1.02, which catches a label
            // shrunk straight to half size when less would do.
            EXPECT_GT(fitted.x, c.fitWidth * 0.85f) << "shrunk more than it needed";
        } else {
            // Heights are compared because the text is still wider than the plate here, so its
            // width says nothing about fitting.
            EXPECT_NEAR(fitted.y, full.y / 2, full.y * 0.1f) << "half size at the least";
        }
    }
    // A still label measures once: the fitted size is kept from frame to frame.
    label->SetText("712.15e3");
    // Lets the new text be drawn and fitted before the count is read, so that later steps have
    // nothing left to make. The plate width from the last case is still set.
    h.Step(1);
    auto& made = engine::Renderer::Current()->text();
    const std::uint64_t start = made.picturesMade();
    h.Step(3);
    EXPECT_EQ(made.picturesMade(), start);
}

}  // namespace
