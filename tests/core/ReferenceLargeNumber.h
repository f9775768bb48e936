#pragma once

// A slow, literal transcription of the big-number arithmetic and its text forms, one rule per
// line, calling log10, pow and printf where the rules name them. The real LargeNumber replaces
// these calls with tables and integer formatting; the tests hold the two against each other.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/NumberFormat.h"

namespace delvora::reference {

struct RefNumber {
    double value = 0;
    std::int32_t exponent = 0;
};

inline int TruncLog10(double x) {
    return static_cast<int>(std::trunc(std::log10(x)));
}

inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline double TransformToExp(double baseValue, std::int64_t diffExp) {
    static const double DoubleValues[17] = {0.1,   0.01,  0.001, 1e-4,  1e-5,  1e-6,
                                            1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12,
                                            1e-13, 1e-14, 1e-15, 1e-16, 1e-17};
    if (diffExp > 14) {
        return 0;
    }
    return DoubleValues[diffExp - 1] * baseValue;
}

inline void Simplify(RefNumber& n) {
    // 1.
    if (n.value == 0) {
        n.value = 0;
        n.exponent = 0;
        return;
    }
    // 2.
    if (n.exponent == 0) {
        const int k = TruncLog10(n.value);
        if (k < -308) {  // 0.1^k would overflow: the amount counts as zero
            n.value = 0;
            return;
        }
        n.exponent = k;
        n.value = n.value * std::pow(0.1, k);
    }
    // 3.
    if (n.value < 1) {
        while (n.exponent > 0) {
            n.exponent = n.exponent - 1;
            n.value = n.value * 10;
            if (n.value >= 1) {
                break;
            }
        }
    }
    // 4.
    while (TruncLog10(n.value) > 2 || n.value >= 100) {
        n.value = n.value * 0.1;
        n.exponent = WrapAdd(n.exponent, 1);
    }
    // 5.
    const int d = TruncLog10(n.value);
    if ((static_cast<std::int64_t>(d) + n.exponent) % 3 != 0) {
        const int m = n.exponent % 3;
        if (m >= 1) {
            for (int i = 0; i < m; ++i) {
                n.value = n.value * 10;
            }
            n.exponent = n.exponent - m;
        }
    } else {
        if (d >= 1) {
            for (int i = 0; i < d; ++i) {
                n.value = n.value * 0.1;
            }
            n.exponent = WrapAdd(n.exponent, d);
        }
    }
    // 6. A log10 rounded up one step below a power of ten can leave 1000 or more.
    while (n.value >= 1000) {
        n.value = n.value * 0.1 * 0.1 * 0.1;
        n.exponent = WrapAdd(n.exponent, 3);
    }
}

inline RefNumber Make(double value, std::int32_t exponent) {
    RefNumber n{value, exponent};
    Simplify(n);
    return n;
}

enum class Op { ADD, SUB, MUL };

inline void Modify(RefNumber& self, const RefNumber& other, Op op) {
    const std::int64_t diff = static_cast<std::int64_t>(self.exponent) - other.exponent;
    if (diff == 0) {
        if (op == Op::ADD) {
            self.value = self.value + other.value;
        } else if (op == Op::SUB) {
            self.value = self.value - other.value;
        } else {
            self.value = self.value * other.value;
            self.exponent = WrapAdd(self.exponent, other.exponent);
        }
    } else if (diff >= 1) {
        if (op == Op::ADD) {
            self.value = self.value + TransformToExp(other.value, diff);
        } else if (op == Op::SUB) {
            self.value = std::fabs(self.value - TransformToExp(other.value, diff));
        } else {
            self.value = self.value * other.value;
            self.exponent = WrapAdd(self.exponent, other.exponent);
        }
    } else {
        if (op == Op::ADD) {
            self.value = other.value + TransformToExp(self.value, -diff);
            self.exponent = other.exponent;
        } else if (op == Op::SUB) {
            self.value = std::fabs(other.value - TransformToExp(self.value, -diff));
            self.exponent = other.exponent;
        } else {
            self.value = self.value * other.value;
            self.exponent = WrapAdd(self.exponent, other.exponent);
        }
    }
    if (self.value < 0) {
        self.value = 0;
    }
    Simplify(self);
}

// The general format's layout of significant `digits` whose first digit is at 10^exp10.
inline std::string LayOut(std::string digits, int exp10) {
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    std::string out;
    if (exp10 < -4 || exp10 >= 15) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += exp10 < 0 ? "E-" : "E+";
        if (std::abs(exp10) < 10) {
            out += '0';
        }
        out += std::to_string(std::abs(exp10));
        return out;
    }
    if (exp10 < 0) {
        out.append("0.").append(static_cast<std::size_t>(-exp10 - 1), '0').append(digits);
        return out;
    }
    const std::size_t whole = static_cast<std::size_t>(exp10) + 1;
    if (digits.size() <= whole) {
        return digits + std::string(whole - digits.size(), '0');
    }
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

// printf's correctly rounded digits of x with `precision` significant digits.
inline std::string PrintfDigits(double x, int precision, int& exp10) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, x);
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits += *p;
        }
    }
    exp10 = std::atoi(p + 1);
    return digits;
}

// General format with 15 significant digits.
inline std::string General15(double x) {
    if (x == 0) {
        return "0";
    }
    int exp10 = 0;
    std::string digits = PrintfDigits(x, 15, exp10);
    return LayOut(digits, exp10);
}

// The same layout with the fewest digits that strtod reads back as x.
inline std::string RoundTrip(double x) {
    if (x == 0) {
        return "0";
    }
    // For a normal double the shortest digits are the 15-digit rounding whenever that reads back.
    for (int precision = x >= 2.2250738585072014e-308 ? 15 : 1;; ++precision) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, x);
        if (std::strtod(buffer, nullptr) == x || precision == 17) {
            int exp10 = 0;
            const std::string digits = PrintfDigits(x, precision, exp10);
            return LayOut(digits, exp10);
        }
    }
}

inline double RoundTo(double x, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(x * scale) / scale;
}

inline const std::vector<std::string>& Prefixes() {
    static const std::vector<std::string> prefixes = [] {
        std::vector<std::string> list = {"K", "M", "B", "T"};
        for (char a = 'a'; a <= 'z'; ++a) {
            for (char b = 'a'; b <= 'z'; ++b) {
                list.push_back(std::string{a, b});
            }
        }
        return list;
    }();
    return prefixes;
}

// The integer part of the exact log10 of a positive finite x, from its exact decimal expansion
// (glibc prints every digit): the printed exponent is the floor, and below 1 the logarithm is never
// a whole number.
inline int ExactTruncLog10(double x) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "%.800e", x);
    const int floor = std::atoi(std::strchr(buffer, 'e') + 1);
    return x >= 1 ? floor : floor + 1;
}

inline std::string GetPrefix(double val, std::int32_t exp, NumberFormat format) {
    const int digits = val > 0 && std::isfinite(val) ? ExactTruncLog10(val) : 0;
    const int index = static_cast<int>(
        std::floor(static_cast<float>(static_cast<std::int64_t>(digits) + exp) / 3.0f - 1.0f));
    if (index > 679 || index < 0 || format == NumberFormat::Scientific) {
        std::string prefix(1, 'e');
        prefix.append(std::to_string(exp));
        return prefix;
    }
    std::string prefix(1, ' ');
    prefix.append(Prefixes()[index]);
    return prefix;
}

inline std::string GetAsString(const RefNumber& n, NumberFormat format) {
    if (n.exponent <= 2) {
        const double power = static_cast<float>(std::pow(10.0, static_cast<double>(n.exponent)));
        double amount = n.value * power;
        amount = n.value < 1 ? RoundTo(amount, 4) : RoundTo(amount, 2);
        return General15(amount);
    }
    return General15(RoundTo(n.value, 2)) + GetPrefix(n.value, n.exponent, format);
}

inline bool IsLargerOrEqual(const RefNumber& a, const RefNumber& o, NumberFormat format) {
    if (GetAsString(a, format) == GetAsString(o, format)) {
        return true;
    }
    if (a.exponent == o.exponent) {
        return a.value >= o.value;
    }
    if (a.exponent > o.exponent) {
        return a.value >=
               TransformToExp(o.value, static_cast<std::int64_t>(a.exponent) - o.exponent);
    }
    return TransformToExp(a.value, static_cast<std::int64_t>(o.exponent) - a.exponent) >= o.value;
}

inline bool Take(RefNumber& self, const RefNumber& c, NumberFormat format) {
    if (!IsLargerOrEqual(self, c, format)) {
        return false;
    }
    Modify(self, c, Op::SUB);
    return true;
}

inline float GetFloatDiff(const RefNumber& a, const RefNumber& b) {
    float c;
    if (a.exponent == b.exponent) {
        c = static_cast<float>(a.value / b.value);
    } else if (b.exponent > a.exponent) {
        c = static_cast<float>(std::fabs(
            TransformToExp(a.value, static_cast<std::int64_t>(b.exponent) - a.exponent) / b.value));
    } else {
        c = static_cast<float>(std::fabs(
            a.value / TransformToExp(b.value, static_cast<std::int64_t>(a.exponent) - b.exponent)));
    }
    if (std::isnan(c)) {
        return 0;
    }
    return c < 0 ? 0 : (c > 1 ? 1 : c);
}

inline RefNumber Lerp(const RefNumber& a, const RefNumber& b, float t) {
    const double td = t;
    const double mantissa = (1 - td) * a.value + td * b.value;
    const double exponent = std::nearbyint((1 - td) * a.exponent + td * b.exponent);
    return Make(mantissa, static_cast<std::int32_t>(exponent));
}

// Normalised, except that a pair already in normal form (exponent a multiple of 3 and not
// negative, mantissa below 1000 and, above exponent 0, at least 1 - 10^-12) is kept as written.
inline RefNumber FromParts(double mantissa, std::int32_t exponent) {
    const bool normal = mantissa > 0 && mantissa < 1000 && exponent >= 0 && exponent % 3 == 0 &&
                        (exponent == 0 || mantissa >= 1 - 1e-12);
    return normal ? RefNumber{mantissa, exponent} : Make(mantissa, exponent);
}

// 15 digits where they read back with the same display in both formats, else all digits needed.
inline std::string GetAsExpStr(const RefNumber& n) {
    const std::string short15 = General15(n.value);
    const RefNumber back = FromParts(std::strtod(short15.c_str(), nullptr), n.exponent);
    for (const NumberFormat format : {NumberFormat::LetterCode, NumberFormat::Scientific}) {
        if (GetAsString(back, format) != GetAsString(n, format)) {
            return RoundTrip(n.value) + "e" + std::to_string(n.exponent);
        }
    }
    return short15 + "e" + std::to_string(n.exponent);
}

}  // namespace delvora::reference
