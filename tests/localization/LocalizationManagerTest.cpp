/*
 * Drives LocalizationManager through small tables written for each case: what a well-formed one
 * yields, what a missing or faulty one leaves behind, which table a language code picks and how
 * Arabic answers are shaped. The usual path is to write a table, take a bare manager, call
 * LoadLocalizedText and then compare readiness, answers and log lines. The language-choice tests
 * call a static function and need no files, and the last test loads the shipped tables instead of
 * written ones.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/ArabicShaper.h"
#include "localization/LocalizationFixture.h"
#include "localization/LocalizationManager.h"
#include "localization/TableResource.h"

namespace delvora {
namespace {

TEST_F(LocalizationTest, ReadsEntriesAndAnswersMissingKeysWithTheFixedText) {
    // The third element is called Entry, not Text, and still counts: the key comes from the name
    // attribute, whatever the element is called. Keys differ by case, so "Shaft" and "shaft" are
    // two of the three entries.
    Write("loc_en", Table(R"(<Text name="Shaft">Shaft</Text>
        <Text name="Next_Boost_At">Next bonus at level</Text>
        <Entry name="shaft">lower case is another key</Entry>)"));
    LocalizationManager& manager = BareManager();
    EXPECT_FALSE(manager.GetIsReady());
    // Asking before any load gives the same fixed text as an unknown key, so callers need not
    // check readiness first.
    EXPECT_EQ(manager.GetLocalizedValue("Shaft"), "Localized text not found");

    manager.LoadLocalizedText("loc_en");

    EXPECT_TRUE(manager.GetIsReady());
    EXPECT_FALSE(manager.IsRTL());
    EXPECT_EQ(Count("Data loaded, dictionary contains: 3 entries"), 1);
    EXPECT_EQ(manager.GetLocalizedValue("Shaft"), "Shaft");
    EXPECT_EQ(manager.GetLocalizedValue("shaft"), "lower case is another key");
    EXPECT_EQ(manager.GetLocalizedValue("Next_Boost_At"), "Next bonus at level");
    // Cleared so that the check below sees just what the lookup itself logs.
    log.clear();
    EXPECT_EQ(manager.GetLocalizedValue("SHAFT"), "Localized text not found");
    EXPECT_TRUE(log.empty()) << "a missing key is not logged";
}

TEST_F(LocalizationTest, ValuesAreDecodedAndKeepTheirSpacing) {
    // The second line of "Spaced" starts at the margin because any indentation would become part
    // of the value. Character references work in both notations: &#x41; is hexadecimal for A and
    // &#66; decimal for B. An entry without a name attribute is kept under the empty key.
    Write("loc_en", Table(R"(<Text name="Amp">Help &amp; support</Text>
        <Text name="Angle">&lt;b&gt; &quot;x&quot; &#x41;&#66;</Text>
        <Text name="Spaced">  two
lines  </Text>
        <Text name="Blank"> </Text>
        <Text name="Nested">a <b>bold</b> word<![CDATA[ & <raw>]]></Text>
        <Text>no name</Text>)"));
    LocalizationManager& manager = BareManager();
    manager.LoadLocalizedText("loc_en");

    ASSERT_TRUE(manager.GetIsReady());
    EXPECT_EQ(manager.GetLocalizedValue("Amp"), "Help & support");
    EXPECT_EQ(manager.GetLocalizedValue("Angle"), "<b> \"x\" AB");
    EXPECT_EQ(manager.GetLocalizedValue("Spaced"), "  two\nlines  ");
    EXPECT_EQ(manager.GetLocalizedValue("Blank"), " ");
    // Markup inside an entry is dropped but its text stays, and CDATA is joined on as literal
    // text, so <raw> survives.
    EXPECT_EQ(manager.GetLocalizedValue("Nested"), "a bold word & <raw>");
    EXPECT_EQ(manager.GetLocalizedValue(""), "no name");
}

TEST_F(LocalizationTest, WindowsLineEndingsBecomePlainLineBreaks) {
    // The file is written in binary mode, so the reader itself has to turn \r\n into \n; no stream
    // does it beforehand.
    Write("loc_en", "<R>\r\n<Language>\r\n<T name=\"K\">a\r\nb</T>\r\n</Language>\r\n</R>\r\n");
    LocalizationManager& manager = BareManager();
    manager.LoadLocalizedText("loc_en");
    EXPECT_EQ(manager.GetLocalizedValue("K"), "a\nb");
}

TEST_F(LocalizationTest, OnlyTheFirstLanguageElementCounts) {
    // Three traps in one table: a key outside Language, the same key in a second Language and a
    // new key there. Only "first" may be read, so the count is 1, and the repeated K is no fault
    // because its element is not looked at.
    Write("loc_en",
          "<Root><Other><T name=\"K\">other</T></Other>"
          "<Language><T name=\"K\">first</T></Language>"
          "<Language><T name=\"K\">second</T><T name=\"L\">x</T></Language></Root>");
    LocalizationManager& manager = BareManager();
    manager.LoadLocalizedText("loc_en");
    EXPECT_TRUE(manager.GetIsReady());
    EXPECT_EQ(Count("Data loaded, dictionary contains: 1 entries"), 1);
    EXPECT_EQ(manager.GetLocalizedValue("K"), "first");
}

TEST_F(LocalizationTest, TableWithoutLanguageIsEmptyButReady) {
    // A well-formed file without a Language element is not treated as a fault: it loads with 0
    // entries and the manager becomes ready.
    Write("loc_en", "<Root><T name=\"K\">outside</T></Root>");
    LocalizationManager& manager = BareManager();
    manager.LoadLocalizedText("loc_en");
    EXPECT_TRUE(manager.GetIsReady());
    EXPECT_EQ(Count("Data loaded, dictionary contains: 0 entries"), 1);
    EXPECT_EQ(manager.GetLocalizedValue("K"), "Localized text not found");
}

TEST_F(LocalizationTest, MissingTableLeavesTheManagerNotReady) {
    // None of these names leads to a table: one with no file, an empty one, one with a path and
    // one with the extension already on it.
    for (const std::string name : {"loc_fr", "", "../loc/loc_en", "loc_en.xml"}) {
        log.clear();
        // A new manager for each name, so readiness cannot carry over from the pass before.
        LocalizationManager& manager = BareManager();
        manager.LoadLocalizedText(name);
        EXPECT_FALSE(manager.GetIsReady()) << name;
        EXPECT_EQ(Count("ta null"), 1) << name;
        EXPECT_TRUE(Logged(engine::Log::Level::Error)) << name;
        EXPECT_EQ(manager.GetLocalizedValue("Shaft"), "Localized text not found") << name;
    }
}

TEST_F(LocalizationTest, LaterMissingTableEmptiesTheMapButStaysReady) {
    Write("loc_en", Table(R"(<Text name="K">v</Text>)"));
    LocalizationManager& manager = BareManager();
    manager.LoadLocalizedText("loc_en");
    // loc_de was not written. The failed load still drops the English entries but does not take
    // back the readiness gained by the first load, so ready does not mean that there are entries.
    manager.LoadLocalizedText("loc_de");
    EXPECT_TRUE(manager.GetIsReady());
    EXPECT_EQ(manager.GetLocalizedValue("K"), "Localized text not found");
}

std::string Repeat(std::string_view part, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += part;
    }
    return all;
}

// One faulty table and what must be left of it. XML that cannot be parsed leaves no entries at
// all, while a table that parses but breaks a rule of the format keeps the entries that come
// before the offending one.
struct FaultCase {
    const char* name;
    std::string xml;
    std::vector<std::string> keptKeys;  // entries read before the fault
};

TEST_F(LocalizationTest, FaultyTableStopsAtTheFaultAndStaysNotReady) {
    // The cut at 70 characters falls inside the first entry: the XML declaration, the two opening
    // tags and their line breaks take 67, so just "<Te" is left of it. With the repeated key, A
    // and B stay and C, which comes after the fault, is not read. The deeply nested entry is
    // refused as a whole, so B is missing as well as C.
    const std::vector<FaultCase> cases = {
        {"not well-formed", Table(R"(<Text name="A">a</Text><Text name="B">b</Txet>)"), {}},
        {"truncated", Table(R"(<Text name="A">a</Text>)").substr(0, 70), {}},
        {"not XML at all", "Shaft=Schacht", {}},
        {"empty file", "", {}},
        {"repeated key",
         Table(R"(<Text name="A">a</Text><Text name="B">b</Text><Text name="A">again</Text>
                  <Text name="C">c</Text>)"),
         {"A", "B"}},
        {"text between entries",
         Table(R"(<Text name="A">a</Text> stray <Text name="B">b</Text>)"),
         {"A"}},
        {"CDATA between entries",
         Table(R"(<Text name="A">a</Text><![CDATA[x]]><Text name="B">b</Text>)"),
         {"A"}},
        {"an entry nested 50,000 deep",
         Table(R"(<Text name="A">a</Text><Text name="B">)" + Repeat("<i>", 50'000) + "b" +
               Repeat("</i>", 50'000) + R"(</Text><Text name="C">c</Text>)"),
         {"A"}},
    };
    for (const FaultCase& fault : cases) {
        log.clear();
        Write("loc_en", fault.xml);
        // Each case overwrites the same file, and the new manager starts without the entries of
        // the previous case.
        LocalizationManager& manager = BareManager();
        manager.LoadLocalizedText("loc_en");

        EXPECT_FALSE(manager.GetIsReady()) << fault.name;
        EXPECT_TRUE(Logged(engine::Log::Level::Error)) << fault.name;
        // Searches for the beginning of the line, so a success message with any entry count is
        // caught.
        for (auto& entry : log) {
            EXPECT_EQ(entry.second.find("Data loaded"), std::string::npos) << fault.name;
        }
        for (const std::string& key : fault.keptKeys) {
            EXPECT_NE(manager.GetLocalizedValue(key), "Localized text not found")
                << fault.name << " lost " << key;
        }
        // The remaining keys are checked the other way round, so an entry read beyond the fault
        // shows up too.
        for (const std::string key : {"A", "B", "C"}) {
            if (std::find(fault.keptKeys.begin(), fault.keptKeys.end(), key) ==
                fault.keptKeys.end()) {
                EXPECT_EQ(manager.GetLocalizedValue(key), "Localized text not found")
                    << fault.name << " kept " << key;
            }
        }
    }
}

// Nesting within the bound keeps every text in order; a deep nest outside the entries is not read.
TEST_F(LocalizationTest, NestedMarkupInsideAnEntryKeepsItsTextInOrder) {
    // The 50,000 levels sit in Other, outside Language, and must not count against the entry. The
    // 31 levels inside the entry are within the bound. No space stands between "four" and the
    // nested "five", so the result runs them together as "fourfive".
    Write("loc_en", "<Localization><Other>" + Repeat("<x>", 50'000) + Repeat("</x>", 50'000) +
                        R"(</Other><Language><Text name="A">one <b>two <i>three</i></b> four)" +
                        Repeat("<s>", 31) + "five" + Repeat("</s>", 31) +
                        "</Text></Language></Localization>");
    LocalizationManager& manager = BareManager();
    manager.LoadLocalizedText("loc_en");
    EXPECT_TRUE(manager.GetIsReady());
    EXPECT_EQ(manager.GetLocalizedValue("A"), "one two three fourfive");
}

TEST_F(LocalizationTest, RepeatedKeyKeepsTheFirstValueAndNamesTheKey) {
    Write("loc_en", Table(R"(<Text name="A">first</Text><Text name="A">second</Text>)"));
    LocalizationManager& manager = BareManager();
    manager.LoadLocalizedText("loc_en");
    // The second value does not overwrite the first, even though the load ends in an error.
    EXPECT_EQ(manager.GetLocalizedValue("A"), "first");
    ASSERT_FALSE(log.empty());
    // The message has to carry the quoted key and the table's name, so that a translator can find
    // the duplicate.
    EXPECT_NE(log.back().second.find("\"A\""), std::string::npos) << log.back().second;
    EXPECT_NE(log.back().second.find("loc_en"), std::string::npos) << log.back().second;
}

TEST(LanguageChoice, SystemLanguageSelectsTheTable) {
    // The first two letters decide, in either case, and must be the whole code or be followed by a
    // separator: "de_AT.UTF-8" and "es-MX" match, while "deu" and "d" fall back to English. The
    // empty code and "C" fall back as well.
    const std::map<std::string, std::string> cases = {
        {"en", "loc_en"}, {"fr", "loc_en"},          {"ja", "loc_en"},    {"", "loc_en"},
        {"C", "loc_en"},  {"de", "loc_de"},          {"ru", "loc_ru"},    {"es", "loc_es"},
        {"DE", "loc_de"}, {"de_AT.UTF-8", "loc_de"}, {"es-MX", "loc_es"}, {"ru_RU", "loc_ru"},
        {"ar", "loc_en"}, {"ar_EG.UTF-8", "loc_en"}, {"deu", "loc_en"},   {"d", "loc_en"},
    };
    for (const auto& [code, table] : cases) {
        // The false says that the language was not chosen explicitly, which is why both Arabic
        // codes give loc_en here.
        EXPECT_EQ(LocalizationManager::TableNameForLanguage(code, false), table) << code;
    }
}

TEST(LanguageChoice, ArabicOnlyWhenChosenExplicitly) {
    EXPECT_EQ(LocalizationManager::TableNameForLanguage("ar", true), "loc_ar");
    EXPECT_EQ(LocalizationManager::TableNameForLanguage("ar_SA", true), "loc_ar");
    // Being explicit changes the outcome for Arabic alone; German still gets its table and French
    // still falls back.
    EXPECT_EQ(LocalizationManager::TableNameForLanguage("de", true), "loc_de");
    EXPECT_EQ(LocalizationManager::TableNameForLanguage("fr", true), "loc_en");
}

using RightToLeft = LocalizationTest;

TEST_F(RightToLeft, ArabicTableAnswersInDisplayForm) {
    // Diacritics (the tanwin) and Western digits in the stored text.
    const std::string stored = "المال غير كافٍ 30";
    Write("loc_ar", Table("<Text name=\"K\">" + stored + "</Text>"));
    LocalizationManager& manager = BareManager();
    manager.LoadLocalizedText("loc_ar");

    ASSERT_TRUE(manager.IsRTL());
    const std::string shown = manager.GetLocalizedValue("K");
    EXPECT_EQ(shown, engine::ArabicShaper::Shape(stored, false, true));
    // Guards the comparison above: if the shaper handed its input back unchanged, both sides would
    // agree without any shaping having happened.
    EXPECT_NE(shown, stored);
    EXPECT_EQ(shown.find("30"), std::string::npos) << "digits are written as Hindu digits";
    EXPECT_EQ(shown.find("\u064D"), std::string::npos) << "diacritics are dropped";
    // The fixed text for a missing key takes the same way through the shaper as a table text.
    EXPECT_EQ(manager.GetLocalizedValue("Missing"),
              engine::ArabicShaper::Shape("Localized text not found", false, true));
}

TEST_F(RightToLeft, MissingArabicTableStillShapesTheMissingText) {
    LocalizationManager& manager = BareManager();
    manager.LoadLocalizedText("loc_ar");
    // The direction follows from the requested name and not from the content, so it holds even
    // when the file cannot be found.
    EXPECT_TRUE(manager.IsRTL());
    EXPECT_FALSE(manager.GetIsReady());
    EXPECT_EQ(manager.GetLocalizedValue("K"),
              engine::ArabicShaper::Shape("Localized text not found", false, true));
}

TEST_F(RightToLeft, OnlyTheArabicTableIsShaped) {
    const std::string stored = "نعم 12";
    // Both names resemble loc_ar, one with an extra character and one in capitals. The match is
    // exact, so their Arabic text comes back as stored, with its Western digits.
    Write("loc_ar2", Table("<Text name=\"K\">" + stored + "</Text>"));
    Write("LOC_AR", Table("<Text name=\"K\">" + stored + "</Text>"));
    for (const std::string name : {"loc_ar2", "LOC_AR"}) {
        LocalizationManager& manager = BareManager();
        manager.LoadLocalizedText(name);
        EXPECT_FALSE(manager.IsRTL()) << name;
        EXPECT_EQ(manager.GetLocalizedValue("K"), stored) << name;
    }
}

TEST_F(LocalizationTest, ShippedTablesLoadByNameFromTheAssetFolders) {
    const std::filesystem::path built = std::filesystem::path(DELVORA_BUILD_ASSET_DIR) / "loc";
    for (const std::string name : {"loc_en", "loc_de", "loc_es", "loc_ru", "loc_ar"}) {
        // Checked first so that a table the build did not copy is told apart from one that fails
        // to load.
        ASSERT_TRUE(std::filesystem::exists(built / (name + ".xml"))) << "not copied: " << name;
        log.clear();
        LocalizationManager& manager = BareManager();
        // With no folder set, the manager looks in the game's own asset folders, which is the
        // lookup under test.
        manager.tableFolder.clear();
        manager.LoadLocalizedText(name);
        EXPECT_TRUE(manager.GetIsReady()) << name;
        EXPECT_NE(manager.GetLocalizedValue("Capacity"), "Localized text not found") << name;
    }
}

}  // namespace
}  // namespace delvora
