/*
 * Translates English label texts by recognising their form: a whole effect description, a level
 * prefix, or durations inside a longer text. Anything else, and everything while no table is
 * ready, comes back unchanged. For right-to-left tables the raw words are joined in reading order
 * first and shaped afterwards as a line.
 */
#include "localization/FixedTexts.h"

#include <array>
#include <utility>

#include "engine/ArabicShaper.h"
#include "engine/BidiText.h"
#include "localization/LocalizationManager.h"

namespace delvora {

namespace {

// Matched against the whole text, so "Speed" does not catch "x2 worker speed". The English must
// equal the rules' text byte for byte.
constexpr std::array<std::pair<std::string_view, const char*>, 4> kEffectKeys = {{
    {"x2 capacity", "Effect_Capacity"},
    {"Reduce upgrade cost by 70%", "Effect_Cost_Down"},
    {"x2 worker speed", "Effect_Worker_Speed"},
    {"Speed", "Effect_Elevator_Speed"},
}};
constexpr std::string_view kMenuLevel = "LEVEL ";
constexpr std::string_view kSignLevel = "Level\n";

const char* UnitKey(char unit) {
    switch (unit) {
        case 'd':
            return "Time_Day";
        case 'h':
            return "Time_Hour";
        case 'm':
            return "Time_Minute";
        case 's':
            return "Time_Second";
        default:
            return nullptr;
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where the duration parts "12h" of a text are: each is digits and a unit letter, standing alone
// (or signed, as "+4h").
template <typename OnUnit>
bool ForEachUnit(std::string_view text, OnUnit onUnit) {
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A number counts only at the start of the text or after one of these characters, which
        // rules out the 2 in "x2" and the later digits of a rejected number.
        if (!IsDigit(text[i]) || (i > 0 && text[i - 1] != ' ' && text[i - 1] != '-' &&
                                  text[i - 1] != '+' && text[i - 1] != '\n')) {
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && IsDigit(text[j])) {
            ++j;
        }
        // False when the digits run to the end of the text, since j then equals the size and there
        // is no unit.
        const bool alone = j + 1 == text.size() ||
                           (j + 1 < text.size() && (text[j + 1] == ' ' || text[j + 1] == '\n'));
        if (j < text.size() && UnitKey(text[j]) != nullptr && alone) {
            onUnit(j);
            any = true;
        }
        // Resumes after the character that ended the digits. In "1h 5m " the units are found at 1
        // and 4.
        i = j;
    }
    return any;
}

std::string TranslateUnits(std::string_view text, const LocalizationManager& table, bool raw) {
    std::string out;
    std::size_t copied = 0;
    ForEachUnit(text, [&](std::size_t at) {
        // Copies everything since the last unit, digits included; only the unit letter is
        // replaced. "1h 5m " is copied as "1", " 5" and the final " ".
        out.append(text.substr(copied, at - copied));
        const char* key = UnitKey(text[at]);
        out += raw ? table.GetTableValue(key) : table.GetLocalizedValue(key);
        copied = at + 1;
    });
    out.append(text.substr(copied));
    return out;
}

// Right to left, the units are letters of the script: the text is put together in reading
// order and shaped as a whole, line by line.
std::string TranslateUnitsRightToLeft(std::string_view text, const LocalizationManager& table) {
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // On the last line end is npos, and substr cuts the oversized count down to the rest of
        // the text.
        const std::string_view line = text.substr(start, end - start);
        const std::string reading = engine::BidiText::ToReadingOrder(line, false);
        out += engine::BidiText::MarkDisplayForm(
            engine::ArabicShaper::Shape(TranslateUnits(reading, table, true), false, true));
        if (end == std::string_view::npos) {
            return out;
        }
        out.push_back('\n');
        start = end + 1;
    }
}

}  // namespace

std::string FixedTexts::ForLabel(std::string_view english) {
    const LocalizationManager* table = LocalizationManager::instance();
    if (table == nullptr || !table->GetIsReady() || english.empty()) {
        return std::string(english);
    }
    for (const auto& [description, key] : kEffectKeys) {
        if (english == description) {
            return table->GetLocalizedValue(key);
        }
    }
    if (english.starts_with(kMenuLevel)) {
        // Drops five letters but keeps the separator, so "LEVEL 12" adds " 12" to the translated
        // word; on signs the line break is kept likewise.
        return table->GetLocalizedValue("Level_Menu") + std::string(english.substr(5));
    }
    if (english.starts_with(kSignLevel)) {
        return table->GetLocalizedValue("Level_Sign") + std::string(english.substr(5));
    }
    // A dry run with an empty callback, so a text without durations skips the reordering and
    // shaping altogether.
    if (!ForEachUnit(english, [](std::size_t) {})) {
        return std::string(english);
    }
    return table->IsRTL() ? TranslateUnitsRightToLeft(english, *table)
                          : TranslateUnits(english, *table, false);
}

std::string FixedTexts::AdCountdown(int secondsLeft) {
    const std::string english = "Reward in " + std::to_string(secondsLeft) + " s";
    const LocalizationManager* table = LocalizationManager::instance();
    if (table == nullptr || !table->GetIsReady()) {
        return english;
    }
    if (table->IsRTL()) {
        // Uses unshaped table values, because the whole sentence is shaped once below.
        const std::string reading = table->GetTableValue("Ad_Reward_In") + " " +
                                    std::to_string(secondsLeft) + " " +
                                    table->GetTableValue("Time_Second");
        return engine::BidiText::MarkDisplayForm(engine::ArabicShaper::Shape(reading, false, true));
    }
    return table->GetLocalizedValue("Ad_Reward_In") + " " + std::to_string(secondsLeft) + " " +
           table->GetLocalizedValue("Time_Second");
}

}  // namespace delvora
