#include "engine/ArabicShaper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ArabicShaper;

// Display forms written out from the Unicode presentation-form tables, left to right as drawn.
const std::string kSalamLogical = "\u0633\u0644\u0627\u0645";          // seen lam alef meem
const std::string kSalamDisplay = "\uFEE1\uFEFC\uFEB3";                // meem, lam-alef, seen
const std::string kMarhabaLogical = "\u0645\u0631\u062D\u0628\u0627";  // meem reh hah beh alef
const std::string kMarhabaDisplay = "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3";
const std::string kAdadLogical = "\u0639\u062F\u062F";  // ain dal dal
const std::string kAdadDisplay = "\uFEA9\uFEAA\uFECB";

std::size_t CodePoints(std::string_view utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) {
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

TEST(ArabicShaperTest, LinesAreJoinedAndLaidOutRightToLeft) {
    struct Case {
        const char* what;
        std::string logical;
        std::string display;
    };
    const std::vector<Case> cases = {
        {"initial, medial, final forms", kMarhabaLogical, kMarhabaDisplay},
        {"lam-alef ligature leaves no filler", kSalamLogical, kSalamDisplay},
        {"two words keep their order", kSalamLogical + " " + kMarhabaLogical,
         kMarhabaDisplay + " " + kSalamDisplay},
        {"Latin and digits read left to right", "abc 123 " + kSalamLogical,
         kSalamDisplay + " abc 123"},
        {"grouped number inside Arabic", kAdadLogical + " 1,234", "1,234 " + kAdadDisplay},
        {"brackets are mirrored", "(" + kMarhabaLogical + ")", "(" + kMarhabaDisplay + ")"},
        {"Latin-only text is untouched", "Level 5", "Level 5"},
        {"each line is its own paragraph", kSalamLogical + "\n" + kMarhabaLogical,
         kSalamDisplay + "\n" + kMarhabaDisplay},
        {"empty", "", ""},
        {"malformed UTF-8 stays visible", "\xFF", "\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArabicShaper::Shape(c.logical, true, false), c.display) << c.what;
    }
}

TEST(ArabicShaperTest, HinduNumbersReplaceDigitsAndKeepTheirOrder) {
    EXPECT_EQ(ArabicShaper::Shape(kAdadLogical + " 25", true, false), "25 " + kAdadDisplay);
    EXPECT_EQ(ArabicShaper::Shape(kAdadLogical + " 25", true, true),
              "\u0662\u0665 " + kAdadDisplay);
    EXPECT_EQ(ArabicShaper::Shape("1,234", true, true), "\u0661,\u0662\u0663\u0664");
}

TEST(ArabicShaperTest, TashkeelFalseDropsDiacriticsOnly) {
    // meem+fatha reh+sukun hah+fatha beh+fathatan alef
    const std::string voweled = "\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627";
    EXPECT_EQ(ArabicShaper::Shape(voweled, false, false), kMarhabaDisplay);

    const std::string kept = ArabicShaper::Shape(voweled, true, false);
    for (const char* mark : {"\u064E", "\u0652", "\u064B"}) {
        EXPECT_NE(kept.find(mark), std::string::npos) << "diacritic lost";
    }
    // Diacritics are transparent to joining: the letters take the same forms.
    for (const char* letter : {"\uFE8E", "\uFE92", "\uFEA3", "\uFEAE", "\uFEE3"}) {
        EXPECT_NE(kept.find(letter), std::string::npos) << "letter form changed";
    }
}

TEST(ArabicShaperTest, WrappingBreaksInLogicalOrderThenShapesEachLine) {
    const std::string one = "\u0648\u0627\u062D\u062F";          // 4 letters
    const std::string two = "\u0627\u062B\u0646\u0627\u0646";    // 5 letters
    const std::string three = "\u062B\u0644\u0627\u062B\u0629";  // 5 letters, has lam-alef
    const auto measure = [](std::string_view display) {
        return static_cast<float>(CodePoints(display));
    };

    // The first two words fit in 10; the third goes to the second line, not the first.
    const std::string sentence = one + " " + two + " " + three;
    EXPECT_EQ(ArabicShaper::ShapeWrapped(sentence, true, false, 10.0f, measure),
              (std::vector<std::string>{ArabicShaper::Shape(one + " " + two, true, false),
                                        ArabicShaper::Shape(three, true, false)}));

    // A word wider than the limit gets a line to itself; a line break always breaks.
    EXPECT_EQ(ArabicShaper::ShapeWrapped(two + " " + one + "\n" + one, true, false, 3.0f, measure),
              (std::vector<std::string>{ArabicShaper::Shape(two, true, false),
                                        ArabicShaper::Shape(one, true, false),
                                        ArabicShaper::Shape(one, true, false)}));

    EXPECT_EQ(ArabicShaper::ShapeWrapped(sentence, true, false, 100.0f, measure),
              (std::vector<std::string>{ArabicShaper::Shape(sentence, true, false)}));
}

}  // namespace
