// Invariants over the shipped language tables: every key everywhere, documented, translated.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/ArabicShaper.h"
#include "engine/BidiText.h"
#include "localization/LocalizationTable.h"
#include "localization/TableResource.h"

namespace delvora {
namespace {

const std::vector<std::string> kTables = {"loc_en", "loc_de", "loc_es", "loc_ru", "loc_ar"};
// Keys that code builds texts from; scenes may use any other documented key.
const std::vector<std::string> kCodeKeys = {"Capacity",   "Worker", "Shafts",        "Speed",
                                            "Extraction", "Shaft",  "Next_Boost_At", "Duration",
                                            "Cooldown",   "Boost"};

// The tables are read from the source tree, not from the copies in the build folder, so an edit is
// checked where it was made.
const std::filesystem::path kSourceFolder = std::filesystem::path(DELVORA_SOURCE_ASSET_DIR) / "loc";

// Reads the shipped tables once for the whole suite and hands them out read-only. The tests
// compare the tables with each other, with the key list and with the rules for each script.
class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const std::string& name : kTables) {
            auto text = TableResource::Read(name, {kSourceFolder});
            ASSERT_TRUE(text.has_value()) << name << " is missing";
            // A faulty table keeps the entries before its fault, so it could look fine in the
            // tests below. Requiring a complete read rules that out.
            auto result = LocalizationTable::Read(*text, tables_[name]);
            ASSERT_TRUE(result.complete) << name << ": " << result.error;
        }
    }
    static const LocalizationTable::Entries& Table(const std::string& name) {
        // The lookup would create an empty table for an unknown name, so only names from kTables
        // may be passed.
        return tables_[name];
    }
    // The union over all tables, so a key that exists in a single translation counts too and is
    // not overlooked for lack of an English entry.
    static std::set<std::string> AllKeys() {
        std::set<std::string> keys;
        for (auto& [name, entries] : tables_) {
            for (auto& [key, value] : entries) {
                keys.insert(key);
            }
        }
        return keys;
    }

private:
    static inline std::map<std::string, LocalizationTable::Entries> tables_;
};

// Collects the runs of Western digits in order: "1.5 h, 30 min" gives "1", "5" and "30". Hindu
// digits are not found, so the Arabic table has to store its numbers in Western digits.
std::vector<std::string> Numbers(const std::string& text) {
    static const std::regex digits("[0-9]+");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), digits);
         it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    return found;
}

bool HasAsciiLetter(const std::string& text) {
    // The ranges are compared directly, so neither the locale nor the bytes of multi-byte UTF-8
    // characters, which lie above 0x7F, can count as letters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// First code point of each UTF-8 sequence; enough to tell scripts apart.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence, and the mask keeps its payload bits. For
        // U+0627, bytes D8 A7, the length is 2 and the mask 0xFF >> 3 = 0x1F, so D8 leaves 0x18.
        // Shifted by 6 that is 0x600, and the low bits of A7 add 0x27 to make 0x627.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
        // The second condition stops a sequence that is cut off at the end of the text from
        // reading past it.
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// True if at least one character lies in the range, both ends included. An empty text has none and
// gives false.
bool HasScript(const std::string& text, char32_t first, char32_t last) {
    auto points = CodePoints(text);
    return std::any_of(points.begin(), points.end(),
                       [&](char32_t p) { return p >= first && p <= last; });
}

TEST_F(ShippedTables, EveryKeyIsInEveryTable) {
    const std::set<std::string> keys = AllKeys();
    for (const std::string& name : kTables) {
        for (const std::string& key : keys) {
            EXPECT_TRUE(Table(name).contains(key))
                << "key \"" << key << "\" is missing from " << name;
        }
    }
}

TEST_F(ShippedTables, KeysThatCodeAsksForArePresent) {
    for (const std::string& name : kTables) {
        // The test above passes when a key is absent from all tables at once. This list catches
        // that case for the keys the code depends on.
        for (const std::string& key : kCodeKeys) {
            EXPECT_TRUE(Table(name).contains(key))
                << "key \"" << key << "\" is missing from " << name;
        }
    }
}

// KEYS.md is what scene builders read to pick a key; it must list exactly the table keys.
TEST_F(ShippedTables, KeyListDocumentsExactlyTheTableKeys) {
    std::ifstream in(kSourceFolder / "KEYS.md");
    ASSERT_TRUE(in) << "assets/loc/KEYS.md is missing";
    // Matches table rows whose first cell is a key in backticks, such as "| `Speed` | ...", and
    // captures the key. Headings and separator rows have no backticks there and are passed over.
    static const std::regex row(R"(^\| `([^`]+)` \|)");
    std::set<std::string> documented;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        if (std::regex_search(line, match, row)) {
            // insert reports false in second when the key is already there, which is how a
            // duplicate row is noticed.
            EXPECT_TRUE(documented.insert(match[1]).second) << "listed twice: " << match[1];
        }
    }
    // Comparing the sets finds errors in both directions: a key without a row and a row without a
    // key.
    EXPECT_EQ(documented, AllKeys());
}

TEST_F(ShippedTables, ValuesAreTrimmedAndNotEmpty) {
    for (const std::string& name : kTables) {
        for (auto& [key, value] : Table(name)) {
            // Has to stop the test here, because front() and back() are undefined on an empty
            // string.
            ASSERT_FALSE(value.empty()) << name << " " << key;
            // The cast matters for non-Latin texts: isspace is undefined for the negative values
            // their bytes have where char is signed.
            EXPECT_FALSE(std::isspace(static_cast<unsigned char>(value.front())) ||
                         std::isspace(static_cast<unsigned char>(value.back())))
                << name << " " << key << ": \"" << value << "\"";
        }
    }
}

// Hours, minutes and the like must not change in translation.
TEST_F(ShippedTables, NumbersInsideTextsMatchTheEnglishTable) {
    for (const std::string& name : kTables) {
        for (auto& [key, value] : Table(name)) {
            // Keys without an English text are left to the test that requires every key in every
            // table.
            auto english = Table("loc_en").find(key);
            if (english != Table("loc_en").end()) {
                EXPECT_EQ(Numbers(value), Numbers(english->second)) << name << " " << key;
            }
        }
    }
}

TEST_F(ShippedTables, NoEnglishLeftInTranslations) {
    // Words that are spelt the same in that language.
    const std::set<std::pair<std::string, std::string>> sameWord = {{"loc_de", "Max"},
                                                                    {"loc_es", "No"},
                                                                    {"loc_es", "Time_Day"},
                                                                    {"loc_es", "Time_Hour"},
                                                                    {"loc_es", "Time_Second"}};
    for (const std::string name : {"loc_de", "loc_es"}) {
        for (auto& [key, value] : Table(name)) {
            auto english = Table("loc_en").find(key);
            // The exception holds for a pair of table and key, so "No" may equal the English text
            // in Spanish but not in German.
            if (english != Table("loc_en").end() && !sameWord.contains({name, key})) {
                EXPECT_NE(value, english->second) << name << " " << key << " is untranslated";
            }
        }
    }
    // Texts that name keyboard keys or the letter codes of amounts, which are Latin everywhere.
    const std::set<std::string> latinInside = {"Keys_Text", "Number_Format_Legend"};
    // Two separate checks: no Latin letters except in the listed texts, and at least one Cyrillic
    // character in every text, the listed ones included.
    for (auto& [key, value] : Table("loc_ru")) {
        EXPECT_TRUE(latinInside.contains(key) || !HasAsciiLetter(value))
            << "loc_ru " << key << ": " << value;
        EXPECT_TRUE(HasScript(value, 0x0400, 0x04FF)) << "loc_ru " << key << ": " << value;
    }
    // The same pair of checks with the Arabic block in place of the Cyrillic one.
    for (auto& [key, value] : Table("loc_ar")) {
        EXPECT_TRUE(latinInside.contains(key) || !HasAsciiLetter(value))
            << "loc_ar " << key << ": " << value;
        EXPECT_TRUE(HasScript(value, 0x0600, 0x06FF)) << "loc_ar " << key << ": " << value;
    }
}

// Labels turn the display form back into reading order to break lines; that only holds for a
// text that starts with an Arabic letter, and must give back the very display form.
TEST_F(ShippedTables, ArabicTextsSurviveTheLabelLayoutUnchanged) {
    for (auto& [key, value] : Table("loc_ar")) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = value.find('\n', start);
            // On the last line end is npos, and the huge length that results makes substr take the
            // rest of the text. A text ending in a line break would yield an empty last line,
            // which fails the check below.
            const std::string line = value.substr(start, end - start);
            // Characters from U+0600 to U+06FF take two bytes in UTF-8, so the first two bytes are
            // exactly the first letter.
            EXPECT_TRUE(HasScript(line.substr(0, 2), 0x0600, 0x06FF))
                << key << " starts with something other than an Arabic letter: " << line;
            const std::string display = engine::ArabicShaper::Shape(line, false, true);
            // The round trip a label makes: display form to reading order and back. Any difference
            // would show on screen as misplaced characters.
            EXPECT_EQ(engine::BidiText::LineToDisplay(engine::BidiText::ToReadingOrder(display)),
                      display)
                << key << ": " << line;
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
    }
}

TEST_F(ShippedTables, EntityInATableIsDecoded) {
    // The file has to spell the sign as &amp; because a bare & is not well-formed XML.
    EXPECT_EQ(Table("loc_en").at("Support"), "Help & support");
}

// The F1 list is the only place a desktop player learns the keys: each key the game answers
// must be on it, in every language.
TEST_F(ShippedTables, TheKeyListNamesEveryKeyTheGameAnswers) {
    for (const std::string& name : kTables) {
        // at() throws if the key is missing, so the test fails there instead of searching an empty
        // text.
        const std::string& list = Table(name).at("Keys_Text");
        // "M: music" left to right, "music: M" right to left.
        for (const std::string key : {"M", "S", "N", "F1", "F3"}) {
            // Either order is accepted in every table, so the check does not need to know a
            // language's direction.
            EXPECT_TRUE(list.find(key + ":") != std::string::npos ||
                        list.find(": " + key) != std::string::npos)
                << name << " lacks " << key;
        }
        // Esc is looked for on its own, without a colon, so the list may word that line freely.
        EXPECT_NE(list.find("Esc"), std::string::npos) << name << " lacks Escape";
    }
}

}  // namespace
}  // namespace delvora
