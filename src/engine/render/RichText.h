#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A run of text in one style.
struct TextSpan {
    std::string text;
    bool bold = false;
    std::optional<Color> color;  // none: the label's colour
};

// Splits rich text into spans: <b>...</b> and <color=#rrggbb>...</color> (#rrggbbaa too), which
// nest. Anything else that looks like a tag is kept as text, as are unclosed tags' contents.
// Without rich, the whole text is one span.
std::vector<TextSpan> ParseRichText(std::string_view text, bool rich, bool bold);

}  // namespace engine
