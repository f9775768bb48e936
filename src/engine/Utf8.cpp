/*
 * Converts between UTF-8 bytes and code points, with Next as the one decoding step that Decode
 * repeats to the end of the text.
 */
#include "engine/Utf8.h"

namespace engine {

// Requires i to be inside the text. Each call moves i by at least one byte, so loops over it end.
char32_t Utf8::Next(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // The minimum is the smallest code that needs this length: C0 80 decodes to 0, below 0x80,
        // and is refused as overlong.
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    int taken = 1;
    // Stops at the first byte that is no continuation, which then starts the next call: E2 82 41
    // gives U+FFFD, then "A".
    while (taken < length && i + static_cast<std::size_t>(taken) < text.size() &&
           (static_cast<unsigned char>(text[i + static_cast<std::size_t>(taken)]) & 0xC0) == 0x80) {
        code = (code << 6) |
               (static_cast<unsigned char>(text[i + static_cast<std::size_t>(taken)]) & 0x3F);
        ++taken;
    }
    i += static_cast<std::size_t>(taken);
    const bool valid = taken == length && code >= minimum && code <= 0x10FFFF &&
                       !(code >= 0xD800 && code <= 0xDFFF);
    return valid ? code : kReplacement;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Enough in every case, as a code point takes at least one byte.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        out.push_back(Next(text, i));
    }
    return out;
}

// Writes the code as given, without Next's checks. U+20AC becomes E2 82 AC.
void Utf8::Append(std::string& out, char32_t code) {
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

}  // namespace engine
