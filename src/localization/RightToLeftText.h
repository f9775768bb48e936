#pragma once

#include <string>
#include <string_view>

namespace delvora {

// Display form of logical right-to-left text, through the engine's Arabic shaper.
class RightToLeftText {
public:
    // tashkeel false drops the diacritics; hinduNumbers writes 0-9 as Arabic-Indic digits.
    static std::string Shape(std::string_view logicalUtf8, bool tashkeel, bool hinduNumbers);
    // False while the engine has no shaper; Shape then returns the logical text.
    static bool IsAvailable();
};

}  // namespace delvora
