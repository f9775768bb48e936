#include "engine/BidiText.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kLeftToRightIsolate = 0x2066;
constexpr char32_t kPopDirectionalIsolate = 0x2069;

constexpr char32_t kRightToLeftMark = 0x200F;

bool IsDirectionControl(char32_t c) {
    return (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == kRightToLeftMark;
}

// What stands between a right-to-left text and what code appended to it: ": ", " ", "- ".
bool IsSeparator(char32_t c) {
    return c == U' ' || c == U':' || c == U'-' || c == U',' || c == U'/' || c == 0x060C;
}

// The mark counts: a display-form line ends in one when it is display form throughout.
bool IsRightToLeftLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFC) || c == kRightToLeftMark;
}

// Reorders a line as a right-to-left paragraph and mirrors its brackets. The same step turns
// display form back into reading order: for a right-to-left paragraph it is its own inverse.
std::u32string ReorderRightToLeft(std::u32string text) {
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    if (length == 0) {
        return text;
    }
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0) {
        return text;  // only an allocation failure: the text as it came
    }
    fribidi_shape_mirroring(levels.data(), length, chars.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT;
    if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), chars.data(),
                             nullptr) == 0) {
        return text;
    }
    return {chars.begin(), chars.end()};
}

std::string Encode(const std::u32string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        Utf8::Append(out, c);
    }
    return out;
}

}  // namespace

bool BidiText::HasRightToLeft(std::string_view utf8) {
    // Plain ASCII, the usual label (amounts, times), needs no decoding.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        return false;
    }
    const std::u32string text = Utf8::Decode(utf8);
    return std::any_of(text.begin(), text.end(), IsRightToLeftLetter);
}

std::string BidiText::ToReadingOrder(std::string_view labelLine, bool isolateAppended) {
    std::u32string text = Utf8::Decode(labelLine);
    std::size_t end = text.size();
    while (end > 0 && !IsRightToLeftLetter(text[end - 1])) {
        --end;
    }
    if (end == 0) {
        return std::string(labelLine);
    }
    std::u32string reading = ReorderRightToLeft(text.substr(0, end));
    // What code appended (an amount, a time, a number) reads as written: "1.5 K" would
    // otherwise come out as "K 1.5" in a right-to-left paragraph.
    std::size_t first = end;
    while (first < text.size() && IsSeparator(text[first])) {
        ++first;
    }
    std::size_t last = text.size();
    while (last > first && text[last - 1] == U' ') {
        --last;
    }
    if (!isolateAppended) {
        reading.append(text, end, std::u32string::npos);
        return Encode(reading);
    }
    reading.append(text, end, first - end);
    if (first < last) {
        reading.push_back(kLeftToRightIsolate);
        reading.append(text, first, last - first);
        reading.push_back(kPopDirectionalIsolate);
    }
    reading.append(text, last, std::u32string::npos);
    return Encode(reading);
}

std::string BidiText::MarkDisplayForm(std::string displayLine) {
    displayLine += "\xE2\x80\x8F";
    return displayLine;
}

std::string BidiText::LineToDisplay(std::string_view logicalLine) {
    std::u32string display = ReorderRightToLeft(Utf8::Decode(logicalLine));
    std::erase_if(display, IsDirectionControl);
    return Encode(display);
}

std::string BidiText::WithoutDirectionControls(std::string_view text) {
    std::string out(text);
    // U+200E and U+200F are E2 80 8E and E2 80 8F; U+2066 to U+2069 are E2 81 A6 to E2 81 A9.
    for (std::size_t at = out.find('\xE2'); at != std::string::npos; at = out.find('\xE2', at)) {
        const auto second = at + 1 < out.size() ? static_cast<unsigned char>(out[at + 1]) : 0;
        const auto third = at + 2 < out.size() ? static_cast<unsigned char>(out[at + 2]) : 0;
        if ((second == 0x80 && (third == 0x8E || third == 0x8F)) ||
            (second == 0x81 && third >= 0xA6 && third <= 0xA9)) {
            out.erase(at, 3);
        } else {
            ++at;
        }
    }
    return out;
}

}  // namespace engine
