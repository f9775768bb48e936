#include "core/LargeNumber.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/DecimalText.h"

namespace delvora {

using namespace large_number_detail;

namespace {

// Entry i shifts a mantissa down by i + 1 decimal orders. Only shifts 1 to 14 are read.
constexpr double DoubleValues[17] = {1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8, 1e-9,
                                     1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17};

// A mantissa below 10^-308 cannot be scaled by 0.1^k (that power overflows to infinity), so such
// an amount counts as zero.
constexpr int kMinScalableLog = -308;
constexpr int kMaxScalableLog = 308;

struct PrefixChars {
    char chars[LargeNumber::kPrefixCount][2];
};

constexpr PrefixChars kPrefixChars = [] {
    PrefixChars table{};
    const char single[4] = {'K', 'M', 'B', 'T'};
    for (int i = 0; i < 4; ++i) {
        table.chars[i][0] = single[i];
    }
    for (int first = 0; first < 26; ++first) {
        for (int second = 0; second < 26; ++second) {
            table.chars[4 + first * 26 + second][0] = static_cast<char>('a' + first);
            table.chars[4 + first * 26 + second][1] = static_cast<char>('a' + second);
        }
    }
    return table;
}();

constexpr std::array<std::string_view, LargeNumber::kPrefixCount> kPrefixes = [] {
    std::array<std::string_view, LargeNumber::kPrefixCount> prefixes{};
    for (int i = 0; i < LargeNumber::kPrefixCount; ++i) {
        prefixes[i] = std::string_view(kPrefixChars.chars[i], i < 4 ? 1 : 2);
    }
    return prefixes;
}();

// The normalisation and the display are defined with log10, pow and single-precision powers of
// ten. These tables hold exactly what the run-time library returns for them, so the hot paths can
// look results up instead of calling it and still produce the same bits.
struct MathTables {
    static constexpr int kMinLog = -324;  // below log10 of the smallest double
    static constexpr int kMaxLog = 309;   // above log10 of the largest double
    static constexpr int kMinFloatPower = -64;
    static constexpr int kMaxFloatPower = 2;

    // The smallest double whose log10 is at least k, and the smallest whose log10 is above k.
    double logAtLeast[kMaxLog - kMinLog + 1];
    double logAbove[kMaxLog - kMinLog + 1];
    // The smallest double that is at least 10^k exactly: the display picks its letter from the
    // mantissa's true order of magnitude, which log10 rounds up one step below a power of ten.
    double exactAtLeast[kMaxLog - kMinLog + 1];
    double tenthPowers[kMaxScalableLog - kMinScalableLog + 1];   // pow(0.1, k)
    double floatTenPowers[kMaxFloatPower - kMinFloatPower + 1];  // (float)pow(10, e)
    // stepsDown[k]: the smallest mantissa that normalisation step 4 (times 0.1 while at least
    // 100) divides more than k times: 100, then about 1000, 10^4, ... Exact, as the chain of
    // multiplications is monotonic.
    static constexpr int kStepThresholds = 5;
    double stepsDown[kStepThresholds];
    // For an exponent that is a positive multiple of 3 and a mantissa m from 1 up to stepsDown[4],
    // steps 3 to 5 come down to one of four chains of the literal multiplications, picked by where
    // m lies: chain 0 keeps m, chain 1 gives (m * 0.1) * 10, chain 2 m * 0.1 * 0.1 * 0.1 with the
    // exponent 3 up, chain 3 (m * 0.1 * 0.1 * 0.1 * 0.1) * 10 with the exponent 3 up.
    // chainFrom[i] is the smallest m that takes chain i + 1 and chainFrom[3] the end of the range;
    // all four are 0, which turns the shortcut off, if the steps take any other shape.
    double chainFrom[4];

    double AtLeast(int k) const { return logAtLeast[k - kMinLog]; }
    double ExactAtLeast(int k) const { return exactAtLeast[k - kMinLog]; }
    double Above(int k) const { return logAbove[k - kMinLog]; }
};

std::int64_t OrderedBits(double x) {
    return std::bit_cast<std::int64_t>(x);
}
double FromOrderedBits(std::int64_t bits) {
    return std::bit_cast<double>(bits);
}

// The smallest positive double x for which `holds(x)` is true, where `holds` turns from false to
// true once near `guess`.
template <typename Predicate>
double FindThreshold(double guess, Predicate holds) {
    constexpr std::int64_t kMaxBits = 0x7ff0000000000000;  // +infinity
    std::int64_t window = 1024;
    std::int64_t lo = OrderedBits(guess);
    std::int64_t hi = lo;
    while (lo > 1 && holds(FromOrderedBits(lo))) {
        lo = std::max<std::int64_t>(1, lo - window);
        window *= 2;
    }
    window = 1024;
    while (hi < kMaxBits && !holds(FromOrderedBits(hi))) {
        hi = std::min(kMaxBits, hi + window);
        window *= 2;
    }
    if (holds(FromOrderedBits(lo))) {
        return FromOrderedBits(lo);
    }
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (holds(FromOrderedBits(mid)) ? hi : lo) = mid;
    }
    return FromOrderedBits(hi);
}

// The nearest double to 10^k is at most one step from the smallest one at least 10^k; its decimal
// expansion says on which side of the power it lies (far more digits than any double's distance
// from a power of ten needs).
double SmallestDoubleAtLeastPowerOfTen(int k) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", k);
    const double nearest = std::strtod(text, nullptr);
    if (std::isinf(nearest)) {
        return nearest;
    }
    if (nearest == 0) {
        return std::numeric_limits<double>::denorm_min();
    }
    char digits[96];
    std::snprintf(digits, sizeof digits, "%.70e", nearest);
    const bool below = digits[0] == '9';  // 9.99...e(k-1) rather than 1.00...ek
    return below ? std::nextafter(nearest, HUGE_VAL) : nearest;
}

MathTables BuildMathTables() {
    MathTables t{};
    // Volatile so that the compiler cannot fold these calls with its own (differently rounded)
    // arithmetic: the tables must hold what the library computes at run time.
    volatile double tenth = 0.1;
    volatile double ten = 10.0;
    for (int k = kMinScalableLog; k <= kMaxScalableLog; ++k) {
        t.tenthPowers[k - kMinScalableLog] = std::pow(tenth, static_cast<double>(k));
    }
    for (int e = MathTables::kMinFloatPower; e <= MathTables::kMaxFloatPower; ++e) {
        t.floatTenPowers[e - MathTables::kMinFloatPower] =
            static_cast<float>(std::pow(ten, static_cast<double>(e)));
    }
    for (int k = 0; k < MathTables::kStepThresholds; ++k) {
        t.stepsDown[k] = FindThreshold(100 * std::pow(ten, static_cast<double>(k)), [k](double x) {
            for (int i = 0; i < k; ++i) {
                x *= 0.1;
            }
            return x >= 100;
        });
    }
    const double smallest = std::numeric_limits<double>::denorm_min();
    for (int k = MathTables::kMinLog; k <= MathTables::kMaxLog; ++k) {
        const double kd = k;
        const double guess = std::max(smallest, std::pow(ten, kd));
        if (std::isinf(guess)) {
            t.logAtLeast[k - MathTables::kMinLog] = guess;
            t.logAbove[k - MathTables::kMinLog] = guess;
            continue;
        }
        t.logAtLeast[k - MathTables::kMinLog] =
            FindThreshold(guess, [kd](double x) { return std::log10(x) >= kd; });
        t.logAbove[k - MathTables::kMinLog] =
            FindThreshold(guess, [kd](double x) { return std::log10(x) > kd; });
    }
    for (int k = MathTables::kMinLog; k <= MathTables::kMaxLog; ++k) {
        t.exactAtLeast[k - MathTables::kMinLog] = SmallestDoubleAtLeastPowerOfTen(k);
    }
    return t;
}

// floor(log10(x)) as the library computes log10, for a positive finite x that is not subnormal.
inline int FloorLog10Normal(const MathTables& t, double x) {
    const int biasedExponent = static_cast<int>(std::bit_cast<std::uint64_t>(x) >> 52);
    // x lies in [2^b, 2^(b+1)), whose log10 spans less than 1: the floor is floor(b * log10(2))
    // or one more. (b * 78913) >> 18 is that floor for every double's b.
    const int k = ((biasedExponent - 1023) * 78913) >> 18;
    return k + (x >= t.AtLeast(k + 1));
}

// floor(log10(x)) as the library computes log10, for a positive finite x.
inline int FloorLog10(const MathTables& t, double x) {
    const int biasedExponent = static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ff);
    if (biasedExponent == 0) {  // subnormal: walk down from the smallest normal's decade
        int k = -308;
        while (k > MathTables::kMinLog && x < t.AtLeast(k)) {
            --k;
        }
        return k;
    }
    // x lies in [2^b, 2^(b+1)), whose log10 spans less than 1: the floor is floor(b * log10(2))
    // or one more. (b * 78913) >> 18 is that floor for every double's b.
    const int k = ((biasedExponent - 1023) * 78913) >> 18;
    return k + (x >= t.AtLeast(k + 1));
}

// (int)trunc(log10(x)) for a positive finite x: the integer part, rounded toward zero.
inline int TruncLog10(const MathTables& t, double x) {
    if (x >= 1.0 && x < t.AtLeast(3)) {
        return (x >= t.AtLeast(1)) + (x >= t.AtLeast(2));
    }
    const int floor = FloorLog10(t, x);
    // Below 1 the logarithm is negative and truncation rounds it up, unless it is a whole number.
    return floor + (x < 1.0 && x >= t.Above(floor));
}

// The same for any magnitude without a branch on it, for step 2, which sees doubles of every size.
inline int TruncLog10AnySize(const MathTables& t, double x) {
    const int floor = FloorLog10(t, x);
    return floor + (x < 1.0 && x >= t.Above(floor));
}

// The integer part of the exact log10 of a positive finite x. The library's floor is at most one
// off near a power of ten; below 1 the exact logarithm is never a whole number, so truncation
// rounds the floor up.
inline int ExactTruncLog10(const MathTables& t, double x) {
    int floor = FloorLog10(t, x);
    floor -= x < t.ExactAtLeast(floor);
    floor += floor < MathTables::kMaxLog && x >= t.ExactAtLeast(floor + 1);
    return x >= 1 ? floor : floor + 1;
}

// How steps 4 and 5 go for a mantissa of at least 1 and an exponent that is a positive multiple of
// 3: 3 * (divisions in step 4) + (truncated log10 after them).
int StepPath(const MathTables& t, double m) {
    int divisions = 0;
    while (m >= 100) {
        m *= 0.1;
        ++divisions;
    }
    return 3 * divisions + TruncLog10(t, m);
}

// The chain (see MathTables::chainFrom) that step 5 then takes, or -1 for any other.
int ChainOfPath(int path) {
    const int divisions = path / 3;
    const int log = path % 3;
    const bool aligned = (log + divisions) % 3 == 0;
    const int up = aligned ? 0 : divisions % 3;  // the exponent is a multiple of 3 plus divisions
    const int down = aligned ? log : 0;
    if (divisions == 0) {
        return 0;  // up and down are both 0
    }
    if (divisions == 1 && up == 1) {
        return 1;
    }
    if (divisions + down == 3 && up == 0) {
        return 2;
    }
    if (divisions == 4 && up == 1) {
        return 3;
    }
    return -1;
}

// The smallest double in [lo, hi) for which `holds`, monotonic, is true; hi if there is none.
template <typename Predicate>
double FirstWhere(double lo, double hi, Predicate holds) {
    if (holds(lo)) {
        return lo;
    }
    std::int64_t a = OrderedBits(lo);
    std::int64_t b = OrderedBits(hi);
    while (b - a > 1) {
        const std::int64_t mid = a + (b - a) / 2;
        (holds(FromOrderedBits(mid)) ? b : a) = mid;
    }
    return FromOrderedBits(b);
}

void BuildChainLimits(MathTables& t) {
    // The path only grows with m; walk through the paths that occur and check that their chains
    // come in order.
    const double end = t.stepsDown[4];
    constexpr int kPaths = 15;
    double pathFrom[kPaths + 1];
    for (int p = 0; p < kPaths; ++p) {
        pathFrom[p] = FirstWhere(1.0, end, [&t, p](double m) { return StepPath(t, m) >= p; });
    }
    pathFrom[kPaths] = end;
    double chainFrom[4] = {end, end, end, end};
    int lastChain = 0;
    for (int p = 0; p < kPaths; ++p) {
        if (!(pathFrom[p] < pathFrom[p + 1])) {
            continue;  // no mantissa takes this path
        }
        const int chain = ChainOfPath(p);
        if (chain < lastChain) {
            return;  // leaves chainFrom all 0
        }
        for (int c = lastChain + 1; c <= chain; ++c) {
            chainFrom[c - 1] = pathFrom[p];
        }
        lastChain = chain;
    }
    std::copy(std::begin(chainFrom), std::end(chainFrom), t.chainFrom);
}

const MathTables& Tables() {
    static const MathTables tables = [] {
        MathTables t = BuildMathTables();
        BuildChainLimits(t);
        std::copy(std::begin(t.chainFrom), std::end(t.chainFrom), large_number_detail::gChainFrom);
        return t;
    }();
    return tables;
}

inline double TenthPower(const MathTables& t, int k) {
    return t.tenthPowers[k - kMinScalableLog];
}

// (double)(float)pow(10, e): the single-precision power of ten the display form scales with.
inline double FloatTenPower(const MathTables& t, int e) {
    if (e >= MathTables::kMinFloatPower && e <= MathTables::kMaxFloatPower) {
        return t.floatTenPowers[e - MathTables::kMinFloatPower];
    }
    volatile double ten = 10.0;
    return static_cast<float>(std::pow(ten, static_cast<double>(e)));
}

// Round half to even for 0 <= x < 2^52, exact in the default rounding mode: adding 2^52 leaves no
// bits for a fraction.
inline double RoundHalfEvenSmall(double x) {
    constexpr double kTwoTo52 = 4503599627370496.0;
    return (x + kTwoTo52) - kTwoTo52;
}

// Scaled amounts below this are whole numbers of at most 15 digits, whose text is exact.
constexpr double kExactScaledLimit = 1e15;

// 6. A truncated log10 that rounds up one step below a power of ten makes step 5 multiply a
// mantissa just below 100 by 10 twice, to 1000 or more; once back down by three orders is enough.
inline void BringBelowThousand(double& value, std::int32_t& exponent) {
    if (value >= 1000) [[unlikely]] {
        value = value * 0.1 * 0.1 * 0.1;
        exponent = WrapAdd(exponent, 3);
    }
}

// Steps 3 to 5 for the usual case, a mantissa from 1 up to about a million with an exponent of 0
// or more (every sum and product of amounts of at least 1): step 3 does nothing, step 4 divides at
// most four times and step 5 multiplies at most twice. Decisions come from comparisons and bit
// tricks rather than branches, and candidates are computed side by side and picked by index, which
// keeps the chain of dependent operations short; the multiplications are the literal ones.
inline bool TryNormaliseFromOneUp(const MathTables& t, double& value, std::int32_t& exponent) {
    constexpr std::int32_t kMaxExponent = std::numeric_limits<std::int32_t>::max() - 8;
    const double m0 = value;
    const std::int32_t e0 = exponent;
    if (!(m0 >= 1 && m0 < t.stepsDown[4] && e0 >= 0 && e0 <= kMaxExponent)) {
        return false;
    }
    // 4.
    const int steps = (m0 >= t.stepsDown[0]) + (m0 >= t.stepsDown[1]) + (m0 >= t.stepsDown[2]) +
                      (m0 >= t.stepsDown[3]);
    const double m1 = m0 * 0.1;
    const double m2 = m1 * 0.1;
    const double m3 = m2 * 0.1;
    const double chain[5] = {m0, m1, m2, m3, m3 * 0.1};
    const double m = chain[steps];
    // 5. The mantissa is now in [1, 100), so its truncated log10 is 0, 1 or (right below 100) 2.
    // With r = e0 % 3, the exponent is e0 + steps, its remainder (r + steps) % 3, and the test is
    // whether d + r + steps (at most 8) is 0, 3 or 6: bits 0, 3 and 6 of 0x49.
    const int d = (m >= t.AtLeast(1)) + (m >= t.AtLeast(2));
    const int r = e0 % 3;
    const int aligned = (0x49 >> (d + r + steps)) & 1;
    const int remainder = (0x924 >> (2 * (r + steps))) & 3;  // 0,1,2,0,1,2,0 two bits apiece
    const int up = remainder & (aligned - 1);                // multiplications by 10
    const int down = d & -aligned;                           // multiplications by 0.1
    const double times10 = m * 10;
    const double times0_1 = m * 0.1;
    const double results[5] = {m, times10, times10 * 10, times0_1, times0_1 * 0.1};
    value = results[up + down + ((down + 1) & 2)];  // down 1 and 2 sit at 3 and 4
    exponent = e0 + steps - up + down;
    BringBelowThousand(value, exponent);
    return true;
}

NormalForm NormaliseSteps3To5(const MathTables& t, double value, std::int32_t exponent) {
    // 3.
    if (value < 1) {
        while (exponent > 0) {
            --exponent;
            value *= 10;
            if (value >= 1) {
                break;
            }
        }
    }
    // 4. A truncated log10 above 2 implies at least 100, so the second test decides.
    while (value >= 100) {
        value *= 0.1;
        exponent = WrapAdd(exponent, 1);
    }
    // 5.
    const int d = TruncLog10(t, value);
    if ((static_cast<std::int64_t>(d) + exponent) % 3 != 0) {
        const int m = exponent % 3;
        if (m >= 1) {
            for (int i = 0; i < m; ++i) {
                value *= 10;
            }
            exponent -= m;
        }
    } else if (d >= 1) {
        for (int i = 0; i < d; ++i) {
            value *= 0.1;
        }
        exponent = WrapAdd(exponent, d);
    }
    BringBelowThousand(value, exponent);
    return {value, exponent};
}

// The normal form: exponent a multiple of 3 and mantissa in [1, 1000) from 1 up; below 1 only
// partly normalised. Written for speed; the steps and their arithmetic are exactly these:
//   1. a mantissa of exactly 0: exponent 0, done;
//   2. exponent 0: k = (int)trunc(log10(m)); exponent = k; m *= pow(0.1, k);
//   3. m below 1: while the exponent is above 0, exponent -= 1 and m *= 10, until m >= 1;
//   4. while (int)trunc(log10(m)) > 2 or m >= 100: m *= 0.1, exponent += 1;
//   5. d = (int)trunc(log10(m)); if (d + exponent) % 3 != 0, multiply m by 10 (exponent % 3)
//      times (if that is 1 or more) and take it off the exponent; else multiply m by 0.1 d times
//      (if d is 1 or more) and add d to the exponent;
//   6. m of 1000 or more (step 5 after a log10 rounded up): m *= 0.1 three times, exponent += 3.
[[gnu::noinline]] NormalForm NormaliseInFull(double value, std::int32_t exponent) {
    // 1.
    if (value == 0) {
        return {0, 0};
    }
    const MathTables& t = Tables();
    if (TakesChain<4>(value, exponent)) {
        return NormaliseByChain<4>(value, exponent);
    }
    // 2.
    if (exponent == 0) {
        const int k = TruncLog10AnySize(t, value);
        if (k < kMinScalableLog) {
            return {0, 0};
        }
        exponent = k;
        value *= TenthPower(t, k);
    }
    if (TryNormaliseFromOneUp(t, value, exponent)) {
        return {value, exponent};
    }
    return NormaliseSteps3To5(t, value, exponent);
}

// Normalise(value, 0) for a finite value. Step 2 mostly leaves a mantissa in [1, 10), or the
// untouched value below 1 where k = 0; step 4 then does nothing, the truncated log10 is 0 and step
// 5 multiplies by 10 (k % 3) times.
inline NormalForm NormaliseWhole(double value) {
    const MathTables& t = Tables();
    if (value >= t.Above(-1) && value < 1e300) {
        const int k = std::max(0, FloorLog10Normal(t, value));
        const double scaled = value * TenthPower(t, k);
        if (scaled < t.AtLeast(1) && (scaled >= 1 || k == 0)) {
            const int up = k % 3;
            const double times10 = scaled * 10;
            const double results[3] = {scaled, times10, times10 * 10};
            return {results[up], k - up};
        }
    }
    return NormaliseInFull(value, 0);
}

inline NormalForm Normalise(double value, std::int32_t exponent) {
    if (TakesChain<4>(value, exponent)) {
        return NormaliseByChain<4>(value, exponent);
    }
    if (exponent == 0) {
        return NormaliseWhole(value);
    }
    return NormaliseInFull(value, exponent);
}

// The letter-code index for a number with exponent 3 or more, or -1 for "e" and the exponent.
// The index is floor((digits + exp) / 3 - 1) in single precision, with digits the truncated log10
// of the mantissa; integer floor division gives the same for every |digits + exp| below 2^22, and
// beyond that both lie outside the table.
int PrefixIndex(double val, std::int64_t exp, bool scientific) {
    const std::int64_t digits =
        (val > 0 && std::isfinite(val)) ? ExactTruncLog10(Tables(), val) : 0;
    const std::int64_t n = digits + exp;
    const std::int64_t index = (n >= 0 ? n / 3 : -((2 - n) / 3)) - 1;
    if (scientific || index > 679 || index < 0) {
        return -1;
    }
    return static_cast<int>(index);
}

char* WritePrefix(char* out, int prefixIndex, std::int32_t exp) {
    if (prefixIndex < 0) {
        *out++ = 'e';
        return DecimalText::WriteInt(out, exp);
    }
    out[0] = ' ';
    out[1] = kPrefixChars.chars[prefixIndex][0];
    out[2] = kPrefixChars.chars[prefixIndex][1];
    return out + (prefixIndex < 4 ? 2 : 3);
}

[[noreturn]] void ThrowParseError(std::string_view text, const char* reason) {
    constexpr std::size_t kMaxQuoted = 64;
    std::string message = "Cannot read amount \"";
    message.append(text.substr(0, kMaxQuoted));
    if (text.size() > kMaxQuoted) {
        message.append("...");
    }
    message.append("\": ").append(reason);
    throw LargeNumberParseError(message);
}

// A pair as the arithmetic leaves it: the exponent a multiple of 3, the mantissa below 1000 and,
// above exponent 0, at least 1 up to rounding noise. Parse keeps such a pair as written, because
// normalising it again can move the last bit of the mantissa (or the exponent of a mantissa a hair
// below 1) and with it the display: a save must give back the amount it stored.
bool IsWrittenInNormalForm(double mantissa, std::int32_t exp) {
    constexpr double kOneUpToNoise = 1 - 1e-12;
    if (!(mantissa > 0 && mantissa < 1000) || exp < 0 || exp % 3 != 0) {
        return false;
    }
    return exp == 0 || mantissa >= kOneUpToNoise;
}

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view SkipPlus(std::string_view s) {
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') {
        s.remove_prefix(1);
    }
    return s;
}

// Eight digit values (0 to 9), one per byte with the first in the lowest, as a number: pairs,
// quads and the halves are combined in all lanes at once.
std::uint32_t EightDigitValues(std::uint64_t values) {
    values = (values * 10) + (values >> 8);
    values = (((values & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
              (((values >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
             32;
    return static_cast<std::uint32_t>(values);
}

// Appends the decimal digits from `p` to `digits` (wrapping past 19 of them, which the caller
// rejects) and returns where they end. Where eight bytes remain they are read as one word: the
// bytes that are no digit show a high bit in `values` (below '0') or in chunk + 0x46 (above '9'),
// and the digits before the first of them are shifted to the top, behind zeros.
const char* ReadDigits(const char* p, const char* end, std::uint64_t& digits) {
    if constexpr (std::endian::native == std::endian::little) {
        static constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,     10000,
                                                         100000, 1000000, 10000000, 100000000};
        while (end - p >= 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, p, 8);
            const std::uint64_t values = chunk - 0x3030303030303030;
            const std::uint64_t notDigits =
                (values | (chunk + 0x4646464646464646)) & 0x8080808080808080;
            if (notDigits == 0) {
                digits = digits * 100000000 + EightDigitValues(values);
                p += 8;
                continue;
            }
            const int count = std::countr_zero(notDigits) / 8;
            if (count > 0) {
                digits =
                    digits * kPowersOfTen[count] + EightDigitValues(values << (64 - 8 * count));
            }
            return p + count;
        }
    }
    while (p != end && static_cast<unsigned char>(*p - '0') <= 9) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
    }
    return p;
}

constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Digits, an optional point and more digits from `p`: their value as an integer, how many there are
// and how many follow the point. Returns where they end.
struct PlainDecimal {
    std::uint64_t digits = 0;
    std::ptrdiff_t digitCount = 0;
    std::ptrdiff_t fractionDigits = 0;

    // Whether digits / 10^fractionDigits is exactly what std::from_chars reads: the integer (at
    // most 19 digits, so no wrapping) and the power of ten are exact doubles, and one division
    // rounds correctly.
    bool IsExact() const {
        return digitCount > 0 && digitCount <= 19 && digits <= (std::uint64_t{1} << 53) &&
               fractionDigits <= 22;
    }
    double Value() const { return static_cast<double>(digits) / kExactPowers[fractionDigits]; }
};

const char* ReadPlainDecimal(const char* p, const char* end, PlainDecimal& decimal) {
    const char* const integerStart = p;
    p = ReadDigits(p, end, decimal.digits);
    decimal.digitCount = p - integerStart;
    if (p != end && *p == '.') {
        const char* const fractionStart = ++p;
        p = ReadDigits(p, end, decimal.digits);
        decimal.fractionDigits = p - fractionStart;
        decimal.digitCount += decimal.fractionDigits;
    }
    return p;
}

// Plain "ddd.ddd" text, read exactly as std::from_chars would where PlainDecimal::IsExact.
// Anything else is left to ParseMantissa.
bool TryParsePlainMantissa(std::string_view text, double& mantissa) {
    PlainDecimal decimal;
    const char* const end = text.data() + text.size();
    if (ReadPlainDecimal(text.data(), end, decimal) != end || !decimal.IsExact()) {
        return false;
    }
    mantissa = decimal.Value();
    return true;
}

// An optional "-" and up to nine digits; anything else is left to ParseExponent.
bool TryParsePlainExponent(std::string_view text, std::int32_t& exponent) {
    const bool negative = !text.empty() && text.front() == '-';
    text.remove_prefix(negative);
    if (text.empty() || text.size() > 9) {
        return false;
    }
    std::int32_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (c - '0');
    }
    exponent = negative ? -magnitude : magnitude;
    return true;
}

// The storage form as GetAsExpStr writes it ("ddd.ddde-dd") in one pass: digits and a point up to
// the first "e", then a plain exponent. Gives what the general reading gives, or false.
bool TryParsePlainStorageForm(std::string_view text, double& mantissa, std::int32_t& exponent) {
    const char* const end = text.data() + text.size();
    PlainDecimal decimal;
    const char* const split = ReadPlainDecimal(text.data(), end, decimal);
    if (split == end || *split != 'e' || !decimal.IsExact() ||
        !TryParsePlainExponent(
            std::string_view(split + 1, static_cast<std::size_t>(end - split - 1)), exponent)) {
        return false;
    }
    mantissa = decimal.Value();
    return true;
}

double ParseMantissa(std::string_view text, std::string_view whole) {
    const std::string_view digits = SkipPlus(TrimBlanks(text));
    double mantissa = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), mantissa);
    if (error == std::errc::result_out_of_range) {
        ThrowParseError(whole, "mantissa out of range");
    }
    if (error != std::errc() || end != digits.data() + digits.size()) {
        ThrowParseError(whole, "mantissa is not a number");
    }
    if (!std::isfinite(mantissa)) {
        ThrowParseError(whole, "mantissa is not finite");
    }
    if (mantissa < 0) {
        ThrowParseError(whole, "mantissa is negative");
    }
    return mantissa;
}

std::int32_t ParseExponent(std::string_view text, std::string_view whole) {
    const std::string_view digits = SkipPlus(TrimBlanks(text));
    std::int32_t exponent = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    if (error == std::errc::result_out_of_range) {
        ThrowParseError(whole, "exponent outside the 32-bit range");
    }
    if (error != std::errc() || end != digits.data() + digits.size()) {
        ThrowParseError(whole, "exponent is not an integer");
    }
    return exponent;
}

}  // namespace

// What GetAsString shows: the rounded amount, whole when `exact` (then its text is `scaled`
// written with `decimals` places), and the suffix.
struct LargeNumber::DisplayKey {
    enum class Suffix { None, Letters, Exponent };

    bool exact = true;
    std::uint64_t scaled = 0;
    int decimals = 0;
    double rounded = 0;  // only when not exact
    Suffix suffix = Suffix::None;
    int prefixIndex = -1;
    std::int32_t suffixExponent = 0;  // only for Suffix::Exponent

    // Texts of exact keys are equal exactly when these are: the number part holds no blank and
    // no "e", so it cannot run into the suffix.
    bool SameText(const DisplayKey& o) const {
        const std::uint64_t a = decimals == 2 ? scaled * 100 : scaled;
        const std::uint64_t b = o.decimals == 2 ? o.scaled * 100 : o.scaled;
        return a == b && suffix == o.suffix && prefixIndex == o.prefixIndex &&
               suffixExponent == o.suffixExponent;
    }

    // The same text, exact or not.
    bool SameDisplay(const DisplayKey& o) const {
        if (exact && o.exact) {
            return SameText(o);
        }
        return exact == o.exact && rounded == o.rounded && suffix == o.suffix &&
               prefixIndex == o.prefixIndex && suffixExponent == o.suffixExponent;
    }
};

LargeNumber::LargeNumber(double value, int exponent) {
    Set(value, exponent);
}

namespace {

[[noreturn]] void ThrowBadMantissa(double value) {
    throw std::invalid_argument("LargeNumber needs a finite, non-negative mantissa, got " +
                                DecimalText::FormatGeneral15(value));
}

}  // namespace

inline void LargeNumber::SetNormalised(double value, int exponent) {
    if (!(value >= 0) || std::isinf(value)) {
        ThrowBadMantissa(value);
    }
    const NormalForm normal = Normalise(value, exponent);
    this->value = normal.value;
    this->exponent = normal.exponent;
}

inline LargeNumber LargeNumber::Whole(double value) {
    if (!(value >= 0) || std::isinf(value)) {
        ThrowBadMantissa(value);
    }
    const NormalForm normal = NormaliseWhole(value);
    LargeNumber n;
    n.value = normal.value;
    n.exponent = normal.exponent;
    return n;
}

void LargeNumber::Set(double value, int exponent) {
    SetNormalised(value, exponent);
}

void LargeNumber::Set(const LargeNumber& num) {
    Set(num.value, num.exponent);
}

void LargeNumber::ClearToZero() {
    Set(0, 0);
}

void LargeNumber::Mul(const LargeNumber& c) {
    Modify(c, ModifyOp::MUL);
}

void LargeNumber::Add(double val) {
    Modify(Whole(val), ModifyOp::ADD);
}

void LargeNumber::Mul(double val) {
    Modify(Whole(val), ModifyOp::MUL);
}

bool LargeNumber::Take(const LargeNumber& c) {
    if (!IsLargerOrEqual(c)) {
        return false;
    }
    Modify(c, ModifyOp::SUB);
    return true;
}

void LargeNumber::AddFrom(LargeNumber& from, const LargeNumber& amount) {
    Modify(amount, ModifyOp::ADD);
    if (&from == &amount) {
        from.Set(0, 0);
    } else {
        from.Take(amount);
    }
}

const LargeNumber& LargeNumber::LimitedAddFrom(LargeNumber& from, const LargeNumber& limit) {
    if (limit.IsLargerOrEqual(from)) {
        AddFrom(from, from);
        return from;
    }
    AddFrom(from, limit);
    return limit;
}

double LargeNumber::TransformToExp(double baseValue, std::int64_t diffExp) {
    if (diffExp > 14) {
        return 0;
    }
    return DoubleValues[diffExp - 1] * baseValue;
}

[[gnu::noinline]] void LargeNumber::SetFromRaw(double result, std::int32_t resultExponent) {
    // 5.
    result = result < 0 ? 0 : result;
    // 6.
    const NormalForm normal = NormaliseInFull(result, resultExponent);
    value = normal.value;
    exponent = normal.exponent;
}

void LargeNumber::Simplify() {
    const NormalForm normal = Normalise(value, exponent);
    value = normal.value;
    exponent = normal.exponent;
}

[[gnu::noinline]] bool LargeNumber::DisplaysAs(const LargeNumber& o) const {
    const DisplayKey mine = GetDisplayKey(IsFormatScientific());
    const DisplayKey theirs = o.GetDisplayKey(IsFormatScientific());
    if (mine.exact && theirs.exact) {
        return mine.SameText(theirs);
    }
    return GetAsString() == o.GetAsString();
}

bool LargeNumber::IsZero() const {
    return exponent == 0 && value <= static_cast<double>(std::numeric_limits<float>::denorm_min());
}

float LargeNumber::GetFloatDiff(const LargeNumber& a, const LargeNumber& b) {
    const std::int64_t diff = static_cast<std::int64_t>(a.exponent) - b.exponent;
    float c;
    if (diff == 0) {
        c = static_cast<float>(a.value / b.value);
    } else if (diff < 0) {
        c = static_cast<float>(std::fabs(TransformToExp(a.value, -diff) / b.value));
    } else {
        c = static_cast<float>(std::fabs(a.value / TransformToExp(b.value, diff)));
    }
    if (std::isnan(c)) {
        return 0;  // 0 / 0: both zero
    }
    return std::clamp(c, 0.0f, 1.0f);
}

LargeNumber LargeNumber::Lerp(const LargeNumber& a, const LargeNumber& b, float t) {
    const double td = t;
    const double mantissa = (1 - td) * a.value + td * b.value;
    const double exponent = std::nearbyint((1 - td) * a.exponent + td * b.exponent);
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    return LargeNumber(mantissa, static_cast<int>(std::clamp(exponent, kMin, kMax)));
}

LargeNumber::DisplayKey LargeNumber::GetDisplayKey(bool scientific) const {
    DisplayKey key;
    if (HasPlainDisplay(value, exponent)) {
        key.decimals = 2;
        key.scaled = static_cast<std::uint64_t>(RoundHalfEvenSmall(value * 100.0));
        if (exponent != 0) {
            const int index = exponent / 3 - 1;
            if (scientific || index >= kPrefixCount) {
                key.suffix = DisplayKey::Suffix::Exponent;
                key.suffixExponent = exponent;
            } else {
                key.suffix = DisplayKey::Suffix::Letters;
                key.prefixIndex = index;
            }
        }
        return key;
    }
    double scaled;
    if (exponent <= 2) {
        const double amount = value * FloatTenPower(Tables(), exponent);
        key.decimals = value < 1 ? 4 : 2;
        scaled = amount * (key.decimals == 4 ? 10000.0 : 100.0);
    } else {
        key.decimals = 2;
        scaled = value * 100.0;
        const int index = PrefixIndex(value, exponent, scientific);
        key.prefixIndex = index;
        if (index < 0) {
            key.suffix = DisplayKey::Suffix::Exponent;
            key.suffixExponent = exponent;
        } else {
            key.suffix = DisplayKey::Suffix::Letters;
        }
    }
    if (scaled < kExactScaledLimit) {
        key.scaled = static_cast<std::uint64_t>(RoundHalfEvenSmall(scaled));
    } else {
        key.exact = false;
        key.rounded = std::nearbyint(scaled) / (key.decimals == 4 ? 10000.0 : 100.0);
    }
    return key;
}

NumberText LargeNumber::GetAsString() const {
    NumberText text;
    char* out = text.chars_;
    if (HasPlainDisplay(value,
                        exponent)) {  // GetDisplayKey's first case, written directly
        out = DecimalText::WriteScaledInteger(
            out, static_cast<std::uint64_t>(RoundHalfEvenSmall(value * 100.0)), 2);
        if (exponent != 0) {
            const int index = exponent / 3 - 1;
            out = WritePrefix(out, IsFormatScientific() || index >= kPrefixCount ? -1 : index,
                              exponent);
        }
        *out = '\0';
        text.size_ = static_cast<unsigned char>(out - text.chars_);
        return text;
    }
    const DisplayKey key = GetDisplayKey(IsFormatScientific());
    out = key.exact ? DecimalText::WriteScaledInteger(out, key.scaled, key.decimals)
                    : DecimalText::WriteGeneral15(out, key.rounded);
    if (key.suffix != DisplayKey::Suffix::None) {
        out = WritePrefix(out, key.prefixIndex, exponent);
    }
    *out = '\0';
    text.size_ = static_cast<unsigned char>(out - text.chars_);
    return text;
}

std::string LargeNumber::GetPrefix(double val, int exp) {
    char buffer[16];
    return std::string(buffer,
                       WritePrefix(buffer, PrefixIndex(val, exp, IsFormatScientific()), exp));
}

NumberText LargeNumber::WriteStorageForm(bool allDigits) const {
    NumberText text;
    char* out = allDigits ? DecimalText::WriteRoundTrip(text.chars_, value)
                          : DecimalText::WriteGeneral15(text.chars_, value);
    *out++ = 'e';
    out = DecimalText::WriteInt(out, exponent);
    *out = '\0';
    text.size_ = static_cast<unsigned char>(out - text.chars_);
    return text;
}

bool LargeNumber::DisplaysAsInEveryFormat(const LargeNumber& o) const {
    if (HasPlainDisplay(value, exponent) && HasPlainDisplay(o.value, o.exponent)) {
        return exponent == o.exponent &&
               RoundHalfEvenSmall(value * 100.0) == RoundHalfEvenSmall(o.value * 100.0);
    }
    return GetDisplayKey(false).SameDisplay(o.GetDisplayKey(false)) &&
           GetDisplayKey(true).SameDisplay(o.GetDisplayKey(true));
}

NumberText LargeNumber::GetAsExpStr() const {
    // 15 significant digits, unless reading them back would show a different amount: about one
    // amount in a hundred sits so close to a display rounding that the digits after the 15th
    // decide it ("692.41 K" would come back as "692.4 K"). Those get every digit they need, which
    // Parse reads back bit for bit.
    NumberText text;
    const DecimalText::Written short15 = DecimalText::WriteGeneral15ReadBack(text.chars_, value);
    bool keep;
    if (!short15.readBackKnown) {
        const NumberText written = WriteStorageForm(false);
        const LargeNumber back = Parse(written.view());
        keep = (back.value == value && back.exponent == exponent) || DisplaysAsInEveryFormat(back);
    } else if (short15.readBack == value && value >= std::numeric_limits<double>::min()) {
        // A normal double that 15 digits give back: then they are also its shortest text.
        keep = true;
    } else {
        const LargeNumber back = FromStoredParts(short15.readBack, exponent);
        keep = (back.value == value && back.exponent == exponent) || DisplaysAsInEveryFormat(back);
    }
    char* out = keep ? short15.end : DecimalText::WriteRoundTrip(text.chars_, value);
    *out++ = 'e';
    out = DecimalText::WriteInt(out, exponent);
    *out = '\0';
    text.size_ = static_cast<unsigned char>(out - text.chars_);
    return text;
}

LargeNumber LargeNumber::FromStoredParts(double mantissa, std::int32_t exp) {
    if (IsWrittenInNormalForm(mantissa, exp)) {
        LargeNumber exact;
        exact.value = mantissa;
        exact.exponent = exp;
        return exact;
    }
    return LargeNumber(mantissa, exp);
}

LargeNumber LargeNumber::Parse(std::string_view s) {
    double plainMantissa;
    std::int32_t plainExponent;
    if (TryParsePlainStorageForm(s, plainMantissa, plainExponent)) {
        return FromStoredParts(plainMantissa, plainExponent);
    }
    // 2.
    const std::size_t split = s.find('e');
    if (split == std::string_view::npos) {
        return LargeNumber(0, 0);
    }
    // 1. and 3. Only the mantissa can use a decimal comma; it is rare enough to copy for.
    const std::string_view mantissaText = s.substr(0, split);
    const std::string_view exponentText = s.substr(split + 1);
    double mantissa;
    if (!TryParsePlainMantissa(mantissaText, mantissa)) {
        if (mantissaText.find(',') == std::string_view::npos) {
            mantissa = ParseMantissa(mantissaText, s);
        } else {
            std::string dotted(mantissaText);
            for (char& c : dotted) {
                c = c == ',' ? '.' : c;
            }
            mantissa = ParseMantissa(dotted, s);
        }
    }
    std::int32_t exp;
    if (!TryParsePlainExponent(exponentText, exp)) {
        exp = ParseExponent(exponentText, s);
    }
    // 4.
    return FromStoredParts(mantissa, exp);
}

const std::array<std::string_view, LargeNumber::kPrefixCount>& LargeNumber::GetPrefixes() {
    return kPrefixes;
}

}  // namespace delvora
