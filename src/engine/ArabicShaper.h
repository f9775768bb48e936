#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Turns logical Arabic text (as typed and stored) into display form: letters joined into their
// presentation forms and every line reordered right to left, so that a renderer drawing the
// result left to right shows it correctly. Latin words, digits and brackets inside keep their
// reading order.
class ArabicShaper {
public:
    // Each line (split at '\n') is shaped as its own right-to-left paragraph. tashkeel false
    // drops the Arabic diacritics; hinduNumbers writes 0-9 as Arabic-Indic digits.
    static std::string Shape(std::string_view logicalUtf8, bool tashkeel, bool hinduNumbers);

    // Width of a display-form line in the renderer's units.
    using MeasureWidth = std::function<float(std::string_view displayUtf8)>;

    // Breaks at spaces in logical order, then shapes each line: breaking an already reordered
    // string would put the end of the sentence on the first line. A word wider than maxWidth
    // gets a line of its own; '\n' always breaks. The caller right-aligns the lines.
    static std::vector<std::string> ShapeWrapped(std::string_view logicalUtf8, bool tashkeel,
                                                 bool hinduNumbers, float maxWidth,
                                                 const MeasureWidth& measure);
};

}  // namespace engine
