#include "core/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace delvora {

namespace {

constexpr int kSignificantDigits = 15;

// Up to 17 significant digits without trailing zeros, and the decimal exponent of the first one.
struct Digits {
    char chars[24];
    int count = 0;
    int exponent = 0;
};

// Reads "d.ddde+XX" as std::to_chars writes it in scientific form.
void ReadScientific(const char* begin, const char* end, Digits& digits) {
    digits.count = 0;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') {
            digits.chars[digits.count++] = *p;
        }
    }
    ++p;  // 'e'
    const bool negative = *p == '-';
    ++p;
    int exponent = 0;
    for (; p != end; ++p) {
        exponent = exponent * 10 + (*p - '0');
    }
    digits.exponent = negative ? -exponent : exponent;
    while (digits.count > 1 && digits.chars[digits.count - 1] == '0') {
        --digits.count;
    }
}

void ShortestDigits(double value, Digits& digits) {
    char buffer[40];
    const auto shortest =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    ReadScientific(buffer, shortest.ptr, digits);
}

// The value rounded to 15 significant digits (correctly rounded, as the format requires).
void SignificantDigits(double value, Digits& digits) {
    char buffer[40];
    // The shortest text that reads back as the value is the 15-digit rounding whenever it has at
    // most 15 digits: a normal double is closer to it than half a unit of the 15th digit.
    if (value >= std::numeric_limits<double>::min()) {
        const auto shortest =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        ReadScientific(buffer, shortest.ptr, digits);
        if (digits.count <= kSignificantDigits) {
            return;
        }
    }
    const auto rounded = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, kSignificantDigits - 1);
    ReadScientific(buffer, rounded.ptr, digits);
}

char* WriteExponentNotation(char* out, const Digits& digits) {
    *out++ = digits.chars[0];
    if (digits.count > 1) {
        *out++ = '.';
        std::memcpy(out, digits.chars + 1, digits.count - 1);
        out += digits.count - 1;
    }
    *out++ = 'E';
    int exponent = digits.exponent;
    *out++ = exponent < 0 ? '-' : '+';
    if (exponent < 0) {
        exponent = -exponent;
    }
    if (exponent < 10) {
        *out++ = '0';
    }
    return std::to_chars(out, out + 4, exponent).ptr;
}

char* WriteFixedNotation(char* out, const Digits& digits) {
    const int integerDigits = digits.exponent + 1;
    if (integerDigits <= 0) {
        *out++ = '0';
        *out++ = '.';
        std::memset(out, '0', -integerDigits);
        out += -integerDigits;
        std::memcpy(out, digits.chars, digits.count);
        return out + digits.count;
    }
    if (digits.count <= integerDigits) {
        std::memcpy(out, digits.chars, digits.count);
        out += digits.count;
        std::memset(out, '0', integerDigits - digits.count);
        return out + (integerDigits - digits.count);
    }
    std::memcpy(out, digits.chars, integerDigits);
    out += integerDigits;
    *out++ = '.';
    std::memcpy(out, digits.chars + integerDigits, digits.count - integerDigits);
    return out + (digits.count - integerDigits);
}

// Writes signs and non-finite values itself and leaves finite non-zero magnitudes to `digitsOf`.
template <typename DigitSource>
char* WriteGeneral(char* out, double value, DigitSource digitsOf) {
    if (std::isnan(value)) {
        std::memcpy(out, "NaN", 3);
        return out + 3;
    }
    if (std::signbit(value)) {
        *out++ = '-';
        value = -value;
    }
    if (std::isinf(value)) {
        std::memcpy(out, "Infinity", 8);
        return out + 8;
    }
    if (value == 0) {
        *out++ = '0';
        return out;
    }
    Digits digits;
    digitsOf(value, digits);
    if (digits.exponent < -4 || digits.exponent >= kSignificantDigits) {
        return WriteExponentNotation(out, digits);
    }
    return WriteFixedNotation(out, digits);
}

}  // namespace

char* DecimalText::WriteGeneral15(char* out, double value) {
    return WriteGeneral(out, value, SignificantDigits);
}

char* DecimalText::WriteRoundTrip(char* out, double value) {
    return WriteGeneral(out, value, ShortestDigits);
}

std::string DecimalText::FormatGeneral15(double value) {
    char buffer[kMaxChars];
    return std::string(buffer, WriteGeneral15(buffer, value));
}

char* DecimalText::WriteScaledInteger(char* out, std::uint64_t scaled, int decimals) {
    while (decimals > 0 && scaled % 10 == 0 && scaled != 0) {
        scaled /= 10;
        --decimals;
    }
    if (scaled == 0) {
        *out++ = '0';
        return out;
    }
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, scaled).ptr;
    Digits split;
    split.count = static_cast<int>(end - digits);
    std::memcpy(split.chars, digits, split.count);
    split.exponent = split.count - 1 - decimals;
    return WriteFixedNotation(out, split);
}

char* DecimalText::WriteInt(char* out, std::int32_t value) {
    return std::to_chars(out, out + 12, value).ptr;
}

}  // namespace delvora
