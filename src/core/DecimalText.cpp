#include "core/DecimalText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace delvora {

namespace {

constexpr int kSignificantDigits = 15;

// The word-at-a-time writers put the first character in the lowest byte.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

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

constexpr std::uint64_t kFifteenDigits = 1000000000000000;  // 10^15

constexpr double kExactTenPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr int kMaxExactScale = 27;  // 5^27 < 2^63

constexpr auto kFivePowers = [] {
    std::array<std::uint64_t, kMaxExactScale + 1> powers{};
    powers[0] = 1;
    for (int i = 1; i <= kMaxExactScale; ++i) {
        powers[i] = powers[i - 1] * 5;
    }
    return powers;
}();

// The 15 significant digits of a positive normal double from about 1e-13 up to 1e15, rounded half
// to even on its exact value, as an integer in [10^14, 10^15) with the decimal exponent of its
// first digit. The value is m * 2^q with a 53-bit m, so value * 10^s for s = 14 - exponent
// (0 to 27) is m * 5^s (at most 116 bits) shifted right by -(q + s) bits, and the bits shifted out
// decide the rounding exactly. False outside that range.
bool ExactFifteenDigits(double value, std::uint64_t& digits, int& exponent) {
#ifndef __SIZEOF_INT128__
    (void)value, (void)digits, (void)exponent;
    return false;  // no 128-bit integers: the callers fall back to std::to_chars
#else
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const int biasedExponent = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int q = biasedExponent - 1075;
    // floor(log10(value)) is floor(b * log10(2)) or one more, for value in [2^b, 2^(b+1)).
    int decimalExponent = ((biasedExponent - 1023) * 78913) >> 18;
    for (int attempt = 0; attempt < 2; ++attempt, ++decimalExponent) {
        const int scale = kSignificantDigits - 1 - decimalExponent;
        const int shift = -(q + scale);
        if (scale < 0 || scale > kMaxExactScale || shift < 1 || shift > 120) {
            return false;
        }
        const unsigned __int128 scaled =
            static_cast<unsigned __int128>(m) * kFivePowers[static_cast<std::size_t>(scale)];
        std::uint64_t whole = static_cast<std::uint64_t>(scaled >> shift);
        if (whole >= kFifteenDigits) {
            continue;  // the decimal exponent is one more
        }
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        const unsigned __int128 rest = scaled & ((half << 1) - 1);
        whole += rest > half || (rest == half && (whole & 1) != 0);
        if (whole == kFifteenDigits) {  // rounded up to the next power of ten
            whole /= 10;
            ++decimalExponent;
        }
        digits = whole;
        exponent = decimalExponent;
        return true;
    }
    return false;
#endif
}

// Eight decimal digits of n (below 10^8) as characters, the first in the lowest byte: halves,
// quarters and digits are split in all lanes at once by multiplying with reciprocals.
std::uint64_t EightDigitCharacters(std::uint32_t n) {
    std::uint64_t v = n / 10000 | static_cast<std::uint64_t>(n % 10000) << 32;
    const std::uint64_t hundreds = ((v * 10486) >> 20) & 0x0000007F0000007F;  // lane / 100
    v = hundreds | (v - hundreds * 100) << 16;
    const std::uint64_t tens = ((v * 103) >> 10) & 0x000F000F000F000F;  // lane / 10
    v = tens | (v - tens * 10) << 8;
    return v | 0x3030303030303030;
}

// The 15 digits of `fifteen` (in [10^14, 10^15)): the first 7 in the low bytes of `first` (its top
// byte 0), the other 8 in `second`; and how many there are without the trailing zeros.
struct FifteenCharacters {
    std::uint64_t first;
    std::uint64_t second;
    int significant;
};

FifteenCharacters FifteenDigitCharacters(std::uint64_t fifteen) {
    FifteenCharacters c;
    c.first = EightDigitCharacters(static_cast<std::uint32_t>(fifteen / 100000000)) >> 8;
    c.second = EightDigitCharacters(static_cast<std::uint32_t>(fifteen % 100000000));
    // Trailing zeros are the highest bytes that hold '0'; the first digit is never one.
    const std::uint64_t secondZeros = c.second ^ 0x3030303030303030;
    const std::uint64_t firstZeros = (c.first ^ 0x3030303030303030) & 0x00FFFFFFFFFFFFFF;
    c.significant = secondZeros != 0 ? 15 - std::countl_zero(secondZeros) / 8
                                     : 8 - std::countl_zero(firstZeros) / 8;
    return c;
}

// Fixed notation for a decimal exponent from 0 to 6, built in two words: the integer digits, the
// point and the rest of the first seven digits, then the last eight. Writes 16 bytes.
char* WriteFixedFifteen(char* out, const FifteenCharacters& c, int exponent) {
    const int integerDigits = exponent + 1;
    const std::uint64_t integerMask = (std::uint64_t{1} << (8 * integerDigits)) - 1;
    const std::uint64_t head = (c.first & integerMask) | std::uint64_t{'.'} << (8 * integerDigits) |
                               (c.first & ~integerMask) << 8;
    std::memcpy(out, &head, 8);
    std::memcpy(out + 8, &c.second, 8);
    return out + (c.significant > integerDigits ? c.significant + 1 : integerDigits);
}

void SplitDigits(std::uint64_t fifteen, int exponent, Digits& digits) {
    digits.exponent = exponent;
    if constexpr (kLittleEndian) {
        const FifteenCharacters c = FifteenDigitCharacters(fifteen);
        std::memcpy(digits.chars, &c.first, 8);
        std::memcpy(digits.chars + 7, &c.second, 8);
        digits.count = c.significant;
    } else {
        const char* end = std::to_chars(digits.chars, digits.chars + 16, fifteen).ptr;
        while (end[-1] == '0') {
            --end;
        }
        digits.count = static_cast<int>(end - digits.chars);
    }
}

// The value rounded to 15 significant digits (correctly rounded, as the format requires).
void SignificantDigits(double value, Digits& digits) {
    std::uint64_t fifteen;
    int exponent;
    if (value >= std::numeric_limits<double>::min() &&
        ExactFifteenDigits(value, fifteen, exponent)) {
        SplitDigits(fifteen, exponent, digits);
        return;
    }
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

DecimalText::Written DecimalText::WriteGeneral15ReadBack(char* out, double value) {
    std::uint64_t fifteen;
    int exponent;
    if (!(value >= std::numeric_limits<double>::min() &&
          value <= std::numeric_limits<double>::max() &&
          ExactFifteenDigits(value, fifteen, exponent))) {
        return {WriteGeneral15(out, value), false, 0};
    }
    char* end;
    if (kLittleEndian && exponent >= 0 && exponent <= 6) {
        end = WriteFixedFifteen(out, FifteenDigitCharacters(fifteen), exponent);
    } else {
        Digits digits;
        SplitDigits(fifteen, exponent, digits);
        end = exponent < -4 || exponent >= kSignificantDigits ? WriteExponentNotation(out, digits)
                                                              : WriteFixedNotation(out, digits);
    }
    // The text stands for fifteen / 10^scale; with both exact doubles one division rounds
    // correctly, as reading the text does.
    const int scale = kSignificantDigits - 1 - exponent;
    if (scale < 0 || scale > 22) {
        return {end, false, 0};
    }
    return {end, true,
            static_cast<double>(fifteen) / kExactTenPowers[static_cast<std::size_t>(scale)]};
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

// The two characters of 00 to 99, the first in the low byte.
constexpr auto kDigitPairs = [] {
    std::array<std::uint16_t, 100> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(i)] =
            static_cast<std::uint16_t>((('0' + i % 10) << 8) | ('0' + i / 10));
    }
    return pairs;
}();

// Below 1000 with 2 decimals, as almost every mantissa on screen: all six characters of
// "ddd.dd" go into one word, and the leading zeros and the empty fraction are cut by arithmetic
// instead of branches. Needs 8 bytes of room; little-endian only.
char* WriteHundredths(char* out, std::uint32_t scaled) {
    const std::uint32_t whole = scaled / 100;
    const std::uint32_t fraction = scaled % 100;
    const std::uint64_t fractionChars = kDigitPairs[fraction];
    const std::uint64_t chars = ('0' + std::uint64_t{whole / 100}) |
                                std::uint64_t{kDigitPairs[whole % 100]} << 8 |
                                std::uint64_t{'.'} << 24 | fractionChars << 32;
    const int leadingZeros = (whole < 100) + (whole < 10);
    const int fractionLength = (fraction != 0) * (2 + ((fractionChars >> 8) != '0'));
    const std::uint64_t shifted = chars >> (8 * leadingZeros);
    std::memcpy(out, &shifted, sizeof shifted);  // the first character in the lowest byte
    return out + (3 - leadingZeros) + fractionLength;
}

}  // namespace

char* DecimalText::WriteScaledInteger(char* out, std::uint64_t scaled, int decimals) {
    // The display rounds to 2 or 4 places; those get code of their own.
    if constexpr (kLittleEndian) {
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
    if constexpr (kLittleEndian) {
        // Exponents of amounts are mostly below 1000: three digits in one word, the leading
        // zeros shifted out.
        if (value >= 0 && value < 1000) {
            const auto v = static_cast<std::uint32_t>(value);
            const std::uint32_t chars =
                ('0' + v / 100) | ('0' + v / 10 % 10) << 8 | ('0' + v % 10) << 16;
            const int leadingZeros = (v < 100) + (v < 10);
            const std::uint32_t shifted = chars >> (8 * leadingZeros);
            std::memcpy(out, &shifted, 4);
            return out + 3 - leadingZeros;
        }
    }
    return std::to_chars(out, out + 12, value).ptr;
}

}  // namespace delvora
