/*
 * Checks how right-to-left text is ordered, aligned and rasterized. Labels are built by joining
 * shaped Arabic with plain suffixes and passed through the rasterizer's line layout, and the
 * resulting strings are compared byte for byte with the left-to-right order in which they are
 * drawn. Further tests turn a display line back into reading order and draw it again, scan the
 * alpha of rendered pictures for marks cut at an edge, and ask a text widget which side it draws
 * from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ArabicShaper.h"
#include "engine/BidiText.h"
#include "engine/render/TextRasterizer.h"
#include "engine/widgets/Text.h"

#include <SDL.h>

// Labels receive Arabic as the tables give it, in display form, with what code appends after it
// in reading order. These pin where each word is drawn.
namespace {

using engine::ArabicShaper;
using engine::BidiText;
using engine::TextAlign;
using engine::TextRasterizer;
using engine::TextRequest;

// Labels and expected strings both go through this call with the same flags, so a mismatch points
// at the order of the words and not at their shaping.
std::string Display(const std::string& logical) {
    return ArabicShaper::Shape(logical, false, true);
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test must come first: the subtraction is unsigned and would wrap for a longer end,
    // and compare throws when its start lies past the string.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}
bool StartsWith(const std::string& text, const std::string& start) {
    // No size test is needed, because compare cuts the count to the text's length and a shorter
    // text then compares unequal.
    return text.compare(0, start.size(), start) == 0;
}

class RightToLeftLayoutTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so an unavailable rasterizer shows
    // up here and not as odd layout results.
    void SetUp() override { ASSERT_TRUE(text.IsAvailable()); }

    std::vector<TextRasterizer::DrawnLine> Lines(const std::string& label, int wrapWidth,
                                                 TextAlign align = TextAlign::Right) {
        TextRequest request;
        request.text = label;
        request.pixelSize = 32;
        request.wrapWidth = wrapWidth;
        request.align = align;
        return text.DrawnLines(request);
    }

    TextRasterizer text;
};

TEST_F(RightToLeftLayoutTest, AWrappedLabelKeepsItsFirstWordOnTheFirstLineAtTheRight) {
    const std::vector<std::string> words = {"واحد", "اثنان", "ثلاثة", "أربعة",
                                            "خمسة", "ستة",   "سبعة"};
    std::string sentence;
    // The sentence is joined in reading order and shaped whole, while the checks below shape
    // single words. Both give the same letters because Arabic letters do not join across a space.
    for (const std::string& word : words) {
        sentence += (sentence.empty() ? "" : " ") + word;
    }
    const auto lines = Lines(Display(sentence), 200);
    ASSERT_GE(lines.size(), 3u);
    // Drawn left to right, so the first word read is the last one drawn on the first line.
    EXPECT_TRUE(EndsWith(lines.front().text, Display(words.front()))) << lines.front().text;
    EXPECT_TRUE(StartsWith(lines.back().text, Display(words.back()))) << lines.back().text;
    // Every word once, in reading order line after line.
    std::size_t next = 0;
    for (const auto& line : lines) {
        std::string read = line.text;
        // Each line is consumed from its right end. A line drawn as "word1 word0" loses word0,
        // then the space, then word1. The index carries over to the next line, so a word out of
        // order stops the loop and leaves text behind.
        while (next < words.size() && EndsWith(read, Display(words[next]))) {
            read.resize(read.size() - Display(words[next]).size());
            while (!read.empty() && read.back() == ' ') {
                read.pop_back();
            }
            ++next;
        }
        EXPECT_TRUE(read.empty()) << "left over on a line: " << read;
    }
    EXPECT_EQ(next, words.size());
    // Right-aligned: each line ends at the picture's right edge.
    int widest = 0;
    for (const auto& line : lines) {
        widest = std::max(widest, line.width);
    }
    for (const auto& line : lines) {
        // The widest line must therefore start at x = 0, and one 30 pixels narrower at x = 30.
        EXPECT_EQ(line.x + line.width, widest);
    }
}

TEST_F(RightToLeftLayoutTest, WhatCodeAppendsSitsLeftOfTheArabicAndReadsAsWritten) {
    struct Case {
        std::string label;
        std::string drawn;
    };
    const std::string duration = Display("المدة");
    const std::string shaft = Display("نفق");
    const std::string boost = Display("تعزيز");
    // The drawn column is written left to right. In the first case the suffix ": 30m" moves to the
    // left of the word: read from the right come the word, the colon, the space and then "30m",
    // which keeps its own order.
    const Case cases[] = {
        {duration + ": 30m", "30m :" + duration},
        {duration + ": 1h 5m 30s", "1h 5m 30s :" + duration},
        {shaft + " 12", "12 " + shaft},
        {boost + " 1.5 K", "1.5 K " + boost},
        // A table text with a number inside is drawn as the shaper gave it.
        {Display("إعلان: -30 دقيقة"), Display("إعلان: -30 دقيقة")},
        {Display("المال غير كافٍ!"), Display("المال غير كافٍ!")},
        // No right-to-left letter: untouched.
        {"1.5 K", "1.5 K"},
        {"Level 12", "Level 12"},
    };
    for (const Case& c : cases) {
        const auto lines = Lines(c.label, 0);
        // Must be fatal, since the next line indexes the first element.
        ASSERT_EQ(lines.size(), 1u) << c.label;
        EXPECT_EQ(lines[0].text, c.drawn) << c.label;
    }
}

TEST_F(RightToLeftLayoutTest, EachParagraphOfALabelHasItsOwnDirection) {
    // The middle paragraph has no Arabic and must keep its order between two reversed neighbours,
    // which one direction chosen for the whole label would not give.
    const std::string label =
        Display("المدة") + ": 30m\n2.5 K/s\n" + Display("فترة الانتظار") + ": 1h";
    const auto lines = Lines(label, 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "30m :" + Display("المدة"));
    EXPECT_EQ(lines[1].text, "2.5 K/s");
    EXPECT_EQ(lines[2].text, "1h :" + Display("فترة الانتظار"));
}

TEST(BidiTextTest, DisplayFormTurnsBackIntoReadingOrder) {
    const std::string logical = "شاهد فيديو لمدة 4 ساعات (مرتين)";
    const std::string display = Display(logical);
    // Letters stay in their joined forms: compare after drawing the line again.
    EXPECT_EQ(BidiText::LineToDisplay(BidiText::ToReadingOrder(display)), display);
    EXPECT_TRUE(BidiText::HasRightToLeft(display));
    EXPECT_TRUE(BidiText::HasRightToLeft(logical));
    // Accented Latin letters are multi-byte in UTF-8 too, so a byte above 0x7f alone must not
    // count as right-to-left.
    EXPECT_FALSE(BidiText::HasRightToLeft("Größe 1,234.5 K"));
    EXPECT_EQ(BidiText::ToReadingOrder("plain 1.5 K"), "plain 1.5 K");
}

}  // namespace

namespace {
// Rows of the picture with any ink, first and last (-1 when blank).
std::pair<int, int> InkRows(SDL_Surface* picture) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < picture->h; ++y) {
        // Rows are pitch bytes apart, which can be more than width times four, so the offset is
        // added to a byte pointer before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x) {
            // The top byte is the alpha. Values up to 8 count as blank, so a faint antialiased
            // fringe is not taken for ink.
            if ((row[x] >> 24) > 8) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST(TextPictureTest, DotsBelowAndMarksAboveStayInsideThePicture) {
    TextRasterizer text;
    ASSERT_TRUE(text.IsAvailable());
    const std::string samples[] = {
        ArabicShaper::Shape("بيت في الجنوب يجي", true, true),
        ArabicShaper::Shape("إِلى بِئر", true, true),
        "Ågypq Ý Щщ ÿ",
    };
    for (const std::string& sample : samples) {
        for (bool bold : {false, true}) {
            for (int outline : {0, 3}) {
                TextRequest request;
                request.text = sample + "\n" + sample;
                request.bold = bold;
                request.pixelSize = 40;
                request.outlinePixels = outline;
                SDL_Surface* picture = text.Render(request);
                ASSERT_NE(picture, nullptr);
                const auto [first, last] = InkRows(picture);
                // At least one blank row must remain at both ends: for a height of 100 the last
                // ink row may be 98 at most. A blank picture fails here too, as its first row is
                // -1.
                EXPECT_GT(first, 0) << sample << " touches the top";
                EXPECT_LT(last, picture->h - 1) << sample << " touches the bottom";
                SDL_FreeSurface(picture);
            }
        }
    }
}
}  // namespace

namespace {
// Left stands for the side where reading starts, so it turns into Right for Arabic, while Center
// stays as set. The answer follows the current text: the same label changes sides after SetText.
TEST(RightToLeftLabelTest, ALabelAlignedLeftStartsAtTheRightForRightToLeftText) {
    engine::widgets::Text label;
    label.alignment = TextAlign::Left;
    label.SetText("1.5 K");
    EXPECT_EQ(label.DrawnAlignment(), TextAlign::Left);
    label.SetText(ArabicShaper::Shape("السعة", false, true));
    EXPECT_EQ(label.DrawnAlignment(), TextAlign::Right);
    label.alignment = TextAlign::Center;
    EXPECT_EQ(label.DrawnAlignment(), TextAlign::Center);
}
}  // namespace
