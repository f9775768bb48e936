/*
 * Turns marked-up text into a flat list of styled spans in one pass from left to right. Text
 * gathers in a buffer while a stack holds the open styles; a recognised tag first flushes the
 * buffer under the style on top, then pushes or pops.
 */
#include "engine/render/RichText.h"

#include <charconv>

namespace engine {

namespace {
std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.empty() || hex.front() != '#' || (hex.size() != 7 && hex.size() != 9)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    auto digits = hex.substr(1);
    // Stopping before the last digit is a failure too: "#12x456" parses as 0x12 and is refused.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    if (digits.size() == 6) {
        return Color::Hex(value);
    }
    // With eight digits the low byte is alpha: #ff000080 gives colour 0xff0000 and alpha 128 /
    // 255, about 0.5.
    return Color::Hex(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
}

struct Style {
    bool bold;
    std::optional<Color> color;
};
}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, bool rich, bool bold) {
    std::vector<TextSpan> spans;
    if (!rich) {
        spans.push_back({std::string(text), bold, std::nullopt});
        return spans;
    }
    // The bottom entry is the label's own style; the size check on closing tags keeps it there, so
    // back() is valid throughout.
    std::vector<Style> stack{{bold, std::nullopt}};
    std::string current;
    auto flush = [&] {
        if (!current.empty()) {
            spans.push_back({current, stack.back().bold, stack.back().color});
            current.clear();
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "b") {
                    flush();
                    stack.push_back({true, stack.back().color});
                } else if (tag.starts_with("color=")) {
                    std::string_view value = tag.substr(6);
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                        value = value.substr(1, value.size() - 2);
                    }
                    // The colour is parsed before flushing, so a bad value leaves buffer and stack
                    // untouched and the tag stays text.
                    if (auto color = ParseHexColor(value)) {
                        flush();
                        stack.push_back({stack.back().bold, color});
                    } else {
                        handled = false;
                    }
                } else if ((tag == "/b" || tag == "/color") && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is kept as text and scanning resumes right after it, so "<<b>"
        // yields a literal "<" and then a working bold tag.
        current += text[i];
        ++i;
    }
    flush();
    return spans;
}

}  // namespace engine
