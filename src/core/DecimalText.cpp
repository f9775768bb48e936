#include "core/DecimalText.h"

#include <bit>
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

namespace {

// `scaled` / 10^kDecimals with the fraction's trailing zeros dropped; divisions by constants.
template <int kDecimals>
char* WriteFixedDecimals(char* out, std::uint64_t scaled) {
    std::uint64_t unit = 1;
    for (int i = 0; i < kDecimals; ++i) {
        unit *= 10;
    }
    std::uint64_t fraction = scaled % unit;
    out = std::to_chars(out, out + 20, scaled / unit).ptr;
    if (fraction == 0) {
        return out;
    }
    *out++ = '.';
    for (int i = kDecimals - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    int length = kDecimals;
    while (out[length - 1] == '0') {
        --length;
    }
    return out + length;
}

// Below 1000 with 2 decimals, as almost every mantissa on screen: all six characters of
// "ddd.dd" go into one word, and the leading zeros and the empty fraction are cut by arithmetic
// instead of branches. Needs 8 bytes of room; little-endian only.
char* WriteHundredths(char* out, std::uint32_t scaled) {
    const std::uint32_t whole = scaled / 100;
    const std::uint32_t fraction = scaled % 100;
    const std::uint64_t hundreds = whole / 100;
    const std::uint64_t tens = whole / 10 % 10;
    const std::uint64_t ones = whole % 10;
    const std::uint64_t tenths = fraction / 10;
    const std::uint64_t hundredths = fraction % 10;
    const std::uint64_t chars = ('0' + hundreds) | ('0' + tens) << 8 | ('0' + ones) << 16 |
                                std::uint64_t{'.'} << 24 | ('0' + tenths) << 32 |
                                ('0' + hundredths) << 40;
    const int leadingZeros = (whole < 100) + (whole < 10);
    const int fractionLength = (fraction != 0) * (2 + (hundredths != 0));
    const std::uint64_t shifted = chars >> (8 * leadingZeros);
    std::memcpy(out, &shifted, sizeof shifted);  // the first character in the lowest byte
    return out + (3 - leadingZeros) + fractionLength;
}

}  // namespace

char* DecimalText::WriteScaledInteger(char* out, std::uint64_t scaled, int decimals) {
    // The display rounds to 2 or 4 places; those get code of their own.
    if constexpr (std::endian::native == std::endian::little) {
        if (decimals == 2 && scaled < 100000) {
            return WriteHundredths(out, static_cast<std::uint32_t>(scaled));
        }
    }
    if (decimals == 2) {
        return WriteFixedDecimals<2>(out, scaled);
    }
    if (decimals == 4) {
        return WriteFixedDecimals<4>(out, scaled);
    }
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
