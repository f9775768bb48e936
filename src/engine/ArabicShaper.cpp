#include "engine/ArabicShaper.h"

#include <fribidi.h>

#include <vector>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kZeroWidthNoBreakSpace = 0xFEFF;  // what lam-alef ligatures leave behind
constexpr char32_t kArabicIndicZero = 0x0660;

// Malformed bytes become U+FFFD rather than vanishing, so a bad table entry stays visible.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int taken = 1;
        while (taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        const bool valid = taken == length && code >= minimum && code <= 0x10FFFF &&
                           !(code >= 0xD800 && code <= 0xDFFF);
        out.push_back(valid ? code : kReplacement);
        i += taken;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool IsArabicDiacritic(char32_t c) {
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06ED);
}

std::u32string PrepareLine(std::u32string_view line, bool tashkeel, bool hinduNumbers) {
    std::u32string out;
    out.reserve(line.size());
    for (char32_t c : line) {
        if (!tashkeel && IsArabicDiacritic(c)) {
            continue;
        }
        if (hinduNumbers && c >= U'0' && c <= U'9') {
            c = kArabicIndicZero + (c - U'0');
        }
        out.push_back(c);
    }
    return out;
}

// One line as a right-to-left paragraph: a paragraph left to automatic direction would lay a
// label that starts with a Latin word or a number out left to right.
std::string ShapeLine(std::u32string_view logicalLine, bool tashkeel, bool hinduNumbers) {
    std::u32string text = PrepareLine(logicalLine, tashkeel, hinduNumbers);
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    if (length == 0) {
        return {};
    }
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiArabicProp> joining(text.size());
    std::vector<FriBidiStrIndex> visualToLogical(text.size());

    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    std::string out;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0) {
        // Only an allocation failure gets here; the logical text is better than nothing.
        for (char32_t c : text) {
            AppendUtf8(out, c);
        }
        return out;
    }
    fribidi_get_joining_types(chars.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), length, joining.data(), chars.data());
    for (FriBidiStrIndex i = 0; i < length; ++i) {
        visualToLogical[i] = i;
    }
    if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), chars.data(),
                             visualToLogical.data()) == 0) {
        visualToLogical.clear();
    }

    out.reserve(text.size() * 3);
    for (FriBidiStrIndex i = 0; i < length; ++i) {
        const FriBidiStrIndex logical = visualToLogical.empty() ? i : visualToLogical[i];
        if (chars[i] == kZeroWidthNoBreakSpace || FRIBIDI_IS_EXPLICIT_OR_BN(types[logical])) {
            continue;
        }
        AppendUtf8(out, chars[i]);
    }
    return out;
}

std::vector<std::u32string_view> SplitLines(std::u32string_view text) {
    std::vector<std::u32string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(U'\n', start);
        std::u32string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == U'\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::u32string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

}  // namespace

std::string ArabicShaper::Shape(std::string_view logicalUtf8, bool tashkeel, bool hinduNumbers) {
    const std::u32string text = DecodeUtf8(logicalUtf8);
    std::string out;
    bool first = true;
    for (std::u32string_view line : SplitLines(text)) {
        if (!first) {
            out.push_back('\n');
        }
        first = false;
        out += ShapeLine(line, tashkeel, hinduNumbers);
    }
    return out;
}

std::vector<std::string> ArabicShaper::ShapeWrapped(std::string_view logicalUtf8, bool tashkeel,
                                                    bool hinduNumbers, float maxWidth,
                                                    const MeasureWidth& measure) {
    const std::u32string text = DecodeUtf8(logicalUtf8);
    std::vector<std::string> lines;
    for (std::u32string_view paragraph : SplitLines(text)) {
        // Greedy: grow the line word by word while its shaped form still fits.
        std::size_t lineStart = 0;
        std::size_t fittingEnd = std::u32string_view::npos;  // end of the last fitting candidate
        std::size_t position = 0;
        while (position <= paragraph.size()) {
            std::size_t wordEnd = paragraph.find(U' ', position);
            if (wordEnd == std::u32string_view::npos) {
                wordEnd = paragraph.size();
            }
            const std::u32string_view candidate = paragraph.substr(lineStart, wordEnd - lineStart);
            std::string shaped = ShapeLine(candidate, tashkeel, hinduNumbers);
            if (fittingEnd != std::u32string_view::npos && measure(shaped) > maxWidth) {
                lines.push_back(ShapeLine(paragraph.substr(lineStart, fittingEnd - lineStart),
                                          tashkeel, hinduNumbers));
                lineStart = fittingEnd + 1;  // the space at the break is dropped
                fittingEnd = std::u32string_view::npos;
                continue;  // the same word again, now at the start of a fresh line
            }
            fittingEnd = wordEnd;
            position = wordEnd + 1;
        }
        lines.push_back(
            ShapeLine(paragraph.substr(lineStart, fittingEnd - lineStart), tashkeel, hinduNumbers));
    }
    return lines;
}

}  // namespace engine
