/*
 * Turns UTF-8 in reading order into text with joined Arabic letters, in the left-to-right order in
 * which it is drawn. Both entry points decode to UTF-32, split at line breaks and hand each line
 * to ShapeLine, which filters it, lets FriBidi shape and reorder it, and encodes it again.
 * ShapeWrapped breaks lines before reordering, because afterwards the first words of a
 * right-to-left line stand at its right end.
 */
#include "engine/ArabicShaper.h"

#include <fribidi.h>

#include <vector>

#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kZeroWidthNoBreakSpace = 0xFEFF;  // what lam-alef ligatures leave behind
constexpr char32_t kArabicIndicZero = 0x0660;

bool IsArabicDiacritic(char32_t c) {
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06ED);
}

// Runs before FriBidi sees the line, so that directions and joining are worked out on the
// characters that remain. With hinduNumbers, '7' becomes 0x0660 + 7 = U+0667.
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

    // The order of these calls matters: bracket types are derived from the bidi types, and the
    // embedding levels from both.
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    std::string out;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0) {
        // Only an allocation failure gets here; the logical text is better than nothing.
        for (char32_t c : text) {
            Utf8::Append(out, c);
        }
        return out;
    }
    fribidi_get_joining_types(chars.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    // Replaces letters in chars by their joined forms, in place and still in logical order; the
    // length does not change.
    fribidi_shape(flags, levels.data(), length, joining.data(), chars.data());
    // The reorder permutes this map along with chars, so it must start as the identity.
    for (FriBidiStrIndex i = 0; i < length; ++i) {
        visualToLogical[i] = i;
    }
    if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), chars.data(),
                             visualToLogical.data()) == 0) {
        // An empty map tells the loop below that positions were not reordered.
        visualToLogical.clear();
    }

    // Code points up to U+FFFF, the Arabic joined forms among them, take at most three bytes in
    // UTF-8.
    out.reserve(text.size() * 3);
    for (FriBidiStrIndex i = 0; i < length; ++i) {
        // chars is now in visual order but types is still in logical order, so a character's type
        // is found through the map.
        const FriBidiStrIndex logical = visualToLogical.empty() ? i : visualToLogical[i];
        if (chars[i] == kZeroWidthNoBreakSpace || FRIBIDI_IS_EXPLICIT_OR_BN(types[logical])) {
            continue;
        }
        Utf8::Append(out, chars[i]);
    }
    return out;
}

// The lines are views into text, which must outlive them. "a\r\nb\n" gives "a", "b" and an empty
// line, and empty text gives one empty line.
std::vector<std::u32string_view> SplitLines(std::u32string_view text) {
    std::vector<std::u32string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(U'\n', start);
        // On the last line end is npos, and substr clamps the oversized count to what is left.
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
    const std::u32string text = Utf8::Decode(logicalUtf8);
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
    const std::u32string text = Utf8::Decode(logicalUtf8);
    std::vector<std::string> lines;
    for (std::u32string_view paragraph : SplitLines(text)) {
        // Greedy: grow the line word by word while its shaped form still fits.
        std::size_t lineStart = 0;
        // While this is npos the line has no word yet, and its first word is accepted even if
        // wider than maxWidth; otherwise the retry below would never end.
        std::size_t fittingEnd = std::u32string_view::npos;  // end of the last fitting candidate
        std::size_t position = 0;
        // The "<=" gives an empty paragraph one pass, so it still yields an empty line.
        while (position <= paragraph.size()) {
            std::size_t wordEnd = paragraph.find(U' ', position);
            if (wordEnd == std::u32string_view::npos) {
                wordEnd = paragraph.size();
            }
            const std::u32string_view candidate = paragraph.substr(lineStart, wordEnd - lineStart);
            std::string shaped = ShapeLine(candidate, tashkeel, hinduNumbers);
            // With room for three characters, "a b c" accepts "a" and "a b", then finds "a b c"
            // too wide: "a b" is stored and the next line starts at index 4, where position
            // already stands.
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
        // The last accepted candidate is still unstored here, and fittingEnd is the paragraph's
        // end.
        lines.push_back(
            ShapeLine(paragraph.substr(lineStart, fittingEnd - lineStart), tashkeel, hinduNumbers));
    }
    return lines;
}

}  // namespace engine
