// Reads a storage form, then applies operations, one a line: "+X" Add, "*X" Mul, "-X" Take (X a
// storage form), "a<double>" Add(double), "m<double>" Mul(double). After every step the number
// must be in normal form, and its storage form must read back to the same display.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/LargeNumber.h"

namespace {

using delvora::LargeNumber;

[[noreturn]] void Fail(const char* what, const LargeNumber& n) {
    std::fprintf(stderr, "%s: mantissa %.17g exponent %d\n", what, n.Get(), n.GetExp());
    std::abort();
}

void CheckNormalForm(const LargeNumber& n) {
    if (!std::isfinite(n.Get()) || n.Get() < 0) {
        Fail("mantissa not finite and non-negative", n);
    }
    if (n.Get() == 0 && n.GetExp() != 0) {
        Fail("zero with an exponent", n);
    }
    // Numbers below 1 are only partly normalised. From 1 up the exponent is a multiple of 3 and
    // the mantissa below 1000 exactly; at the bottom, a mantissa a rounding error below 1 (a
    // log10 that rounds up) still shows the right text.
    constexpr double kRoundingError = 1e-12;
    const bool atLeastOne = n.GetExp() > 0 || (n.GetExp() == 0 && n.Get() >= 1);
    if (atLeastOne && (n.GetExp() % 3 != 0 || n.Get() < 1 - kRoundingError || n.Get() >= 1000)) {
        Fail("not in normal form", n);
    }
}

void CheckStorageRoundTrip(const LargeNumber& n) {
    const LargeNumber back = LargeNumber::Parse(n.GetAsExpStr().view());
    for (const auto format :
         {delvora::NumberFormat::LetterCode, delvora::NumberFormat::Scientific}) {
        LargeNumber::SetNumberFormat(format);
        if (back.GetAsString().view() != n.GetAsString().view()) {
            Fail("storage form reads back to another display", n);
        }
    }
    LargeNumber::SetNumberFormat(delvora::NumberFormat::LetterCode);
}

std::optional<LargeNumber> ParseOrNone(std::string_view text) {
    try {
        return LargeNumber::Parse(text);
    } catch (const delvora::LargeNumberParseError&) {
        return std::nullopt;
    }
}

std::optional<double> PlainDouble(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // Add and Mul by a double are only ever given finite, non-negative amounts.
    if (end == copy.c_str() || *end != '\0' || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t firstEnd = input.find('\n');
    std::optional<LargeNumber> number = ParseOrNone(input.substr(0, firstEnd));
    if (!number) {
        return 0;
    }
    CheckNormalForm(*number);
    CheckStorageRoundTrip(*number);
    input = firstEnd == std::string_view::npos ? std::string_view() : input.substr(firstEnd + 1);
    for (int step = 0; step < 16 && !input.empty(); ++step) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        const std::string_view operand = line.substr(1);
        switch (line[0]) {
            case '+':
            case '*':
            case '-': {
                const std::optional<LargeNumber> other = ParseOrNone(operand);
                if (!other) {
                    continue;
                }
                if (line[0] == '+') {
                    number->Add(*other);
                } else if (line[0] == '*') {
                    number->Mul(*other);
                } else {
                    (void)number->Take(*other);
                }
                break;
            }
            case 'a':
            case 'm': {
                const std::optional<double> value = PlainDouble(operand);
                if (!value) {
                    continue;
                }
                if (line[0] == 'a') {
                    number->Add(*value);
                } else {
                    number->Mul(*value);
                }
                break;
            }
            default:
                continue;
        }
        CheckNormalForm(*number);
        CheckStorageRoundTrip(*number);
    }
    return 0;
}
