#pragma once

// LargeNumber's sums and comparisons, inline: a caller adding up or checking many amounts keeps
// them in registers instead of handing each through memory to a call, which measured about a
// sixth off each. The steps here are shared with LargeNumber.cpp, which handles what they leave.
// Included by LargeNumber.h only.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace delvora {

namespace large_number_detail {

// Factor that shifts a mantissa down by an exponent difference d, for d from 0 to MAX_EXP: 1 for
// none (multiplying by 1 changes no bit), DoubleValues[d - 1], and 0 once the difference reaches
// MAX_EXP (TransformToExp's 0, for a finite mantissa).
constexpr double kShiftFactors[LargeNumber::MAX_EXP + 1] = {
    1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 0};

// MathTables::chainFrom again, where sums and products read it without the guard of the tables'
// first use: all 0 until the tables are built, which turns the shortcut off, so that the full
// normalisation runs and builds them.
inline constinit double gChainFrom[4] = {};

// Not an array of candidates picked by index: its store and load sat in the chain of dependent
// operations. Measured on the benchmark's mix, the compiler's branches beat bit masks too (most
// sums carry into no new digit, which predicts well).
inline double Select(bool condition, double ifTrue, double ifFalse) {
    return condition ? ifTrue : ifFalse;
}

// Exponents wrap on overflow instead of being undefined; no amount of play gets near.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Equal for two mantissas from 0 up to 10^13 exactly when RoundHalfEvenSmall(m * 100) is: below
// 2^52 adding 2^52 already rounds to a whole number, and taking 2^52 off again is exact.
inline std::uint64_t HundredthsKey(double mantissa) {
    constexpr double kTwoTo52 = 4503599627370496.0;
    return std::bit_cast<std::uint64_t>(mantissa * 100.0 + kTwoTo52);
}

struct NormalForm {
    double value;
    std::int32_t exponent;
};

// A positive multiple of 3, with room for the 3 that a chain may add. Multiplying by the inverse of
// 3 modulo 2^32 gives e / 3 for a multiple of 3 and something above 2^32 / 3 for anything else.
inline bool IsChainExponent(std::int32_t exponent) {
    constexpr std::uint32_t kInverseOf3 = 0xAAAAAAAB;
    constexpr std::uint32_t kMaxThirds = (std::numeric_limits<std::int32_t>::max() - 8) / 3;
    return static_cast<std::uint32_t>(exponent) * kInverseOf3 - 1 < kMaxThirds;
}

// Steps 3 to 5 where IsChainExponent(exponent) and 1 <= value < chainFrom[kChains - 1] (the first
// kChains chains suffice there); see chainFrom.
template <int kChains>
inline NormalForm NormaliseByChain(double value, std::int32_t exponent) {
    static_assert(kChains == 3 || kChains == 4);
    const double tenth = value * 0.1;
    const double chain2 = tenth * 0.1 * 0.1;
    // The limits rise, so a mantissa past one is past those before it.
    const bool fromChain1 = value >= gChainFrom[0];
    const bool fromChain2 = value >= gChainFrom[1];
    double result = Select(fromChain1, tenth * 10, value);
    result = Select(fromChain2, chain2, result);
    if constexpr (kChains == 4) {
        result = Select(value >= gChainFrom[2], chain2 * 0.1 * 10, result);
    }
    return {result, exponent + (fromChain2 ? 3 : 0)};
}

template <int kChains>
inline bool TakesChain(double value, std::int32_t exponent) {
    return IsChainExponent(exponent) && value >= 1 && value < gChainFrom[kChains - 1];
}

// Doubles from 0 up order like their bits, and a negative one or a NaN lies outside any such range
// of bits, so one unsigned comparison tests 1 <= value < 1000.
inline bool HasPlainMantissa(double value) {
    constexpr std::uint64_t kOne = std::bit_cast<std::uint64_t>(1.0);
    constexpr std::uint64_t kThousand = std::bit_cast<std::uint64_t>(1000.0);
    return std::bit_cast<std::uint64_t>(value) - kOne < kThousand - kOne;
}

// Exponent 0 or a positive multiple of 3 (up to the chains' limit): IsChainExponent's test without
// its "- 1", which is what turns 0 away.
inline bool HasPlainExponent(std::int32_t exponent) {
    constexpr std::uint32_t kInverseOf3 = 0xAAAAAAAB;
    constexpr std::uint32_t kMaxThirds = (std::numeric_limits<std::int32_t>::max() - 8) / 3;
    return static_cast<std::uint32_t>(exponent) * kInverseOf3 <= kMaxThirds;
}

// The usual amount: a mantissa in [1, 1000), whose order of magnitude is 0, 1 or 2, so that the
// letter code follows from the exponent alone, and two decimals that are always exact.
inline bool HasPlainDisplay(double value, std::int32_t exponent) {
    // Both tests always, joined without a branch; locals, as clang warns of & between calls.
    const bool plainMantissa = HasPlainMantissa(value);
    const bool plainExponent = HasPlainExponent(exponent);
    return plainMantissa & plainExponent;
}

// Steps 1 to 5 of a sum, difference or product, before normalisation. Both operands are passed by
// value, so that the receiver may be one of them.
struct RawResult {
    double value;
    std::int32_t exponent;
};

// Every path performs exactly the floating-point operations of the numbered steps.
inline RawResult Combine(double mine, std::int32_t myExponent, double theirs,
                         std::int32_t theirExponent, LargeNumber::ModifyOp op) {
    if (op == LargeNumber::ModifyOp::MUL) {
        // 2.-4. The same for every difference of exponents.
        return {mine * theirs, WrapAdd(myExponent, theirExponent)};
    }
    // 1.-4. Multiplying the term with the larger exponent by 1 changes no bit, so only the other
    // one is shifted. Branches rather than selects: the usual sum joins terms of one exponent,
    // and where they differ the sign of the difference is as steady as what is added to what.
    if (myExponent == theirExponent) [[likely]] {
        if (op == LargeNumber::ModifyOp::ADD) {
            return {mine + theirs, myExponent};
        }
        // Equal exponents subtract plainly (step 5 turns a negative result into 0); fabs only
        // makes a -0 into 0, as the absolute difference of other exponents would.
        const double difference = mine - theirs;
        return {difference < 0 ? 0.0 : std::fabs(difference), myExponent};
    }
    constexpr std::uint32_t kMax = LargeNumber::MAX_EXP;
    // The unsigned difference of two 32-bit exponents is exact.
    if (myExponent > theirExponent) {
        const std::uint32_t apart =
            static_cast<std::uint32_t>(myExponent) - static_cast<std::uint32_t>(theirExponent);
        const double shifted = theirs * kShiftFactors[std::min(apart, kMax)];
        return {op == LargeNumber::ModifyOp::ADD ? mine + shifted : std::fabs(mine - shifted),
                myExponent};
    }
    const std::uint32_t apart =
        static_cast<std::uint32_t>(theirExponent) - static_cast<std::uint32_t>(myExponent);
    const double shifted = mine * kShiftFactors[std::min(apart, kMax)];
    return {op == LargeNumber::ModifyOp::ADD ? shifted + theirs : std::fabs(shifted - theirs),
            theirExponent};
}

}  // namespace large_number_detail

inline void LargeNumber::Modify(const LargeNumber& other, ModifyOp op) {
    using namespace large_number_detail;
    const RawResult raw = Combine(value, exponent, other.value, other.exponent, op);
    // 5. and 6. A sum of amounts in normal form, or a product, mostly takes a chain; for a sum
    // (below 2000) the first three suffice. Step 5 matters only for the rest.
    NormalForm normal;
    if (op != ModifyOp::MUL && TakesChain<3>(raw.value, raw.exponent)) {
        normal = NormaliseByChain<3>(raw.value, raw.exponent);
    } else if (op == ModifyOp::MUL && TakesChain<4>(raw.value, raw.exponent)) {
        normal = NormaliseByChain<4>(raw.value, raw.exponent);
    } else {
        SetFromRaw(raw.value, raw.exponent);
        return;
    }
    value = normal.value;
    exponent = normal.exponent;
}

inline void LargeNumber::Add(const LargeNumber& c) {
    Modify(c, ModifyOp::ADD);
}

inline bool LargeNumber::IsLargerOrEqual(const LargeNumber& o) const {
    using namespace large_number_detail;
    // The display rule comes first but can only turn a "smaller" into "equal", so the order of
    // the two tests does not matter. As in Modify, the one with the smaller exponent is shifted
    // down and the other is not multiplied by 1. Returning on the plain comparison first measured
    // faster than computing both tests and or-ing them.
    //
    // For two usual amounts the texts are equal exactly when the exponents are (the suffix
    // follows from them in both formats, and only an exponent of 3 or more has one) and so are
    // the mantissas rounded to two decimals.
    if (exponent == o.exponent) [[likely]] {
        if (value >= o.value) {
            return true;
        }
        const bool plainMantissas = HasPlainMantissa(value) && HasPlainMantissa(o.value);
        const bool plainExponent = HasPlainExponent(exponent);
        if (plainMantissas & plainExponent) [[likely]] {
            return HundredthsKey(value) == HundredthsKey(o.value);
        }
        return DisplaysAs(o);
    }
    constexpr std::uint32_t kMax = MAX_EXP;
    // The unsigned difference of two 32-bit exponents is exact.
    const std::uint32_t apart =
        exponent > o.exponent
            ? static_cast<std::uint32_t>(exponent) - static_cast<std::uint32_t>(o.exponent)
            : static_cast<std::uint32_t>(o.exponent) - static_cast<std::uint32_t>(exponent);
    const double shift = kShiftFactors[std::min(apart, kMax)];
    const bool larger = exponent > o.exponent ? value >= o.value * shift : value * shift >= o.value;
    if (larger) {
        return true;
    }
    const bool plainMine = HasPlainDisplay(value, exponent);
    const bool plainTheirs = HasPlainDisplay(o.value, o.exponent);
    if (plainMine & plainTheirs) [[likely]] {
        return false;  // the exponents differ
    }
    return DisplaysAs(o);
}

}  // namespace delvora
