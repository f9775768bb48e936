/*
 * Spells out NaN and the infinities itself and leaves finite floats to std::to_chars, which
 * ignores the locale.
 */
#include "core/FloatText.h"

#include <charconv>
#include <cmath>

namespace delvora {

std::string FloatToText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so result.ptr bounds the text.
    return std::string(buffer, result.ptr);
}

}  // namespace delvora
