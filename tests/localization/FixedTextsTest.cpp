/*
 * Checks that the rules' English texts come out in the language of the running scene. A test sets
 * a language override, loads the mine scene under it and compares what FixedTexts answers with the
 * expected wording; the Arabic test goes a step further and compares the line that a text
 * rasterizer draws. The language has to be in place before the scene loads, so switching language
 * within a test means building a new harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ArabicShaper.h"
#include "engine/SystemInfo.h"
#include "engine/render/TextRasterizer.h"
#include "engine/testing/Harness.h"
#include "localization/FixedTexts.h"
#include "localization/LocalizationManager.h"

// The rules' English texts as the labels show them, in the mine scene of each language.
namespace delvora {
namespace {

class FixedTextsTest : public ::testing::Test {
protected:
    void Boot(const char* language) {
        // The old harness goes first so that two do not overlap. The override comes before the
        // scene load because the manager picks its table while it sets itself up.
        harness.reset();
        ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride(language));
        harness = std::make_unique<engine::testing::Harness>();
        harness->LoadScene("CoalMine");
        ASSERT_NE(LocalizationManager::instance(), nullptr);
    }
    void TearDown() override {
        harness.reset();
        // The override outlives the harness, so it is cleared here or the next test would start in
        // this one's language.
        engine::SystemInfo::ClearLanguageOverride();
    }
    // The one line a label draws for the text.
    static std::string Drawn(const std::string& label) {
        engine::TextRasterizer text;
        engine::TextRequest request;
        request.text = label;
        const auto lines = text.DrawnLines(request);
        EXPECT_EQ(lines.size(), 1u) << label;
        // EXPECT_EQ does not stop the function, so an empty result must not reach lines[0].
        return lines.empty() ? std::string() : lines[0].text;
    }

    std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(FixedTextsTest, EnglishShowsTheRulesTextsAsWrittenButTheCostEffectSaysWhatItDoes) {
    Boot("en");
    // These come back unchanged, including the line break, the trailing space and the empty text.
    for (const char* same : {"x2 capacity", "x2 worker speed", "Speed", "LEVEL 12", "Level\n3",
                             "1d 2h 3m ", "5m 30s", "0s", "1.5 K", "Max +12", ""}) {
        EXPECT_EQ(FixedTexts::ForLabel(same), same);
    }
    // The number in the rules' text is the share of the cost that remains: 100 - 70 = 30, hence
    // 30% less.
    EXPECT_EQ(FixedTexts::ForLabel("Reduce upgrade cost by 70%"), "Upgrades cost 30% less");
    EXPECT_EQ(FixedTexts::AdCountdown(5), "Reward in 5 s");
}

TEST_F(FixedTextsTest, OtherLanguagesTranslateLevelsEffectsAndTimeUnits) {
    struct Case {
        const char* english;
        const char* shown;
    };
    Boot("de");
    // Only the unit letter changes: a sign, a trailing space and line breaks stay where they were.
    // A unit counts when it directly follows digits and no further letter comes after it, so "30m"
    // is translated and "12ms" is not.
    const Case german[] = {
        {"LEVEL 12", "STUFE 12"},
        {"Level\n3", "Stufe\n3"},
        {"x2 worker speed", "x2 Arbeitstempo"},
        {"Reduce upgrade cost by 70%", "Upgrades kosten 30% weniger"},
        {"1d 2h 3m ", "1T 2Std 3Min "},
        {"Dauer: 30m\nAbklingzeit: 1h", "Dauer: 30Min\nAbklingzeit: 1Std"},
        {"-5s", "-5Sek"},
        {"+4h", "+4Std"},
        // Not durations: amounts, words that merely end in a unit letter.
        {"1.5 K", "1.5 K"},
        {"Max +12", "Max +12"},
        {"12ms 3hm", "12ms 3hm"},
    };
    for (const Case& c : german) {
        EXPECT_EQ(FixedTexts::ForLabel(c.english), c.shown) << c.english;
    }
    Boot("ru");
    EXPECT_EQ(FixedTexts::ForLabel("1h 5m "), "1ч 5мин ");
    EXPECT_EQ(FixedTexts::AdCountdown(3), "Награда через 3 с");
}

TEST_F(FixedTextsTest, ArabicDurationsReadRightToLeftWithArabicUnits) {
    ASSERT_TRUE(engine::SystemInfo::SetLanguageOverride("ar"));
    Boot("ar");
    LocalizationManager* table = LocalizationManager::instance();
    ASSERT_TRUE(table->IsRTL());
    // The flags drop diacritics and turn digits into Hindu digits, the form in which the Arabic
    // table answers.
    const auto shaped = [](const std::string& logical) {
        return engine::ArabicShaper::Shape(logical, false, true);
    };
    EXPECT_EQ(Drawn(FixedTexts::ForLabel("1h 5m ")), shaped("1س 5د"));
    EXPECT_EQ(Drawn(FixedTexts::ForLabel(table->GetLocalizedValue("Duration") + ": 30m")),
              shaped("المدة: 30د"));
    // The 7 stays a Western digit here, outside the shaped part. It is drawn to the left of the
    // word, so it is read after it.
    EXPECT_EQ(Drawn(FixedTexts::ForLabel("LEVEL 7")), "7 " + shaped("المستوى"));
    EXPECT_EQ(Drawn(FixedTexts::AdCountdown(4)), shaped("المكافأة بعد 4 ث"));
}

}  // namespace
}  // namespace delvora
