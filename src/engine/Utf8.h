#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points and back, for the text layout, the shaper and the rasteriser alike.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at `i`, moving `i` past it. Malformed bytes (a bad lead, a sequence cut
    // short, an overlong form, a surrogate) give U+FFFD, so a bad table entry stays visible.
    static char32_t Next(std::string_view text, std::size_t& i);
    static std::u32string Decode(std::string_view text);
    static void Append(std::string& out, char32_t code);
};

}  // namespace engine
