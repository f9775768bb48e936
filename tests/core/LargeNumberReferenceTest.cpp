// Holds the real LargeNumber against the literal transcription in ReferenceLargeNumber.h, bit for
// bit and text for text, over random amounts, random chains of operations and the doubles right
// at the edges where a truncated log10 or a display rounding changes.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "ReferenceLargeNumber.h"
#include "core/DecimalText.h"
#include "core/LargeNumber.h"

namespace delvora {
namespace {

namespace ref = reference;

struct Pair {
    LargeNumber real;
    ref::RefNumber model;
};

Pair MakePair(double value, int exponent) {
    return {LargeNumber(value, exponent), ref::Make(value, exponent)};
}

std::string Describe(const LargeNumber& n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.17g, %d)", n.Get(), n.GetExp());
    return buffer;
}

std::string Describe(const ref::RefNumber& n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.17g, %d)", n.value, n.exponent);
    return buffer;
}

::testing::AssertionResult SameBits(const LargeNumber& real, const ref::RefNumber& model) {
    if (std::bit_cast<std::uint64_t>(real.Get()) == std::bit_cast<std::uint64_t>(model.value) &&
        real.GetExp() == model.exponent) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "real " << Describe(real) << " vs reference " << Describe(model);
}

// Compares everything observable about one number: its bits and both text forms in both formats.
::testing::AssertionResult SameNumber(const Pair& p) {
    auto bits = SameBits(p.real, p.model);
    if (!bits) {
        return bits;
    }
    for (const NumberFormat format : {NumberFormat::LetterCode, NumberFormat::Scientific}) {
        LargeNumber::SetNumberFormat(format);
        const std::string real = p.real.GetAsString();
        const std::string model = ref::GetAsString(p.model, format);
        if (real != model) {
            LargeNumber::SetNumberFormat(NumberFormat::LetterCode);
            return ::testing::AssertionFailure()
                   << Describe(p.real) << " displays \"" << real << "\", reference \"" << model
                   << "\" (format " << static_cast<int>(format) << ")";
        }
    }
    LargeNumber::SetNumberFormat(NumberFormat::LetterCode);
    const std::string real = p.real.GetAsExpStr();
    const std::string model = ref::GetAsExpStr(p.model);
    if (real != model) {
        return ::testing::AssertionFailure() << Describe(p.real) << " stored as \"" << real
                                             << "\", reference \"" << model << "\"";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameComparison(const Pair& a, const Pair& b) {
    for (const NumberFormat format : {NumberFormat::LetterCode, NumberFormat::Scientific}) {
        LargeNumber::SetNumberFormat(format);
        const bool real = a.real.IsLargerOrEqual(b.real);
        const bool model = ref::IsLargerOrEqual(a.model, b.model, format);
        LargeNumber::SetNumberFormat(NumberFormat::LetterCode);
        if (real != model) {
            return ::testing::AssertionFailure() << Describe(a.real) << " >= " << Describe(b.real)
                                                 << ": real " << real << ", reference " << model;
        }
    }
    const float realRatio = LargeNumber::GetFloatDiff(a.real, b.real);
    const float modelRatio = ref::GetFloatDiff(a.model, b.model);
    if (std::bit_cast<std::uint32_t>(realRatio) != std::bit_cast<std::uint32_t>(modelRatio)) {
        return ::testing::AssertionFailure()
               << "GetFloatDiff " << Describe(a.real) << " / " << Describe(b.real) << ": "
               << realRatio << " vs " << modelRatio;
    }
    return ::testing::AssertionSuccess();
}

// Amounts as the game makes them: whole doubles across the range, normal-form mantissas with
// any exponent, display-rounding edges, and small or fractional values.
class AmountSource {
public:
    explicit AmountSource(std::uint32_t seed) : rng_(seed) {}

    // `roundingEdges`: include mantissas a few ulps from a display rounding tie.
    Pair Next(bool roundingEdges = true) {
        int kind = Uniform(0, 6);
        while (!roundingEdges && kind == 3) {
            kind = Uniform(0, 6);
        }
        switch (kind) {
            case 0:  // a plain double from 10^-12 to 10^300
                return MakePair(std::pow(10.0, Real(-12, 300)), 0);
            case 1:  // a mantissa in [1, 1000) with an exponent that is a multiple of 3
                return MakePair(Real(1, 1000), 3 * Uniform(0, 700));
            case 2:  // any mantissa below 1000 with any exponent the game could meet
                return MakePair(Real(0, 1000), Uniform(-60, 2100));
            case 3: {  // a few ulps around a display rounding edge such as 12.345
                const double edge = (Uniform(100, 99999) + 0.5) / 100.0;
                return MakePair(Nudge(edge, 4), 3 * Uniform(0, 690));
            }
            case 4:  // whole amounts such as prices and counts
                return MakePair(static_cast<double>(Uniform(0, 1000000)), 0);
            case 5:  // small fractional values, below 1
                return MakePair(std::pow(10.0, Real(-20, 0)), Uniform(-3, 3));
            default: {  // right at a power of ten
                const double power = std::pow(10.0, Uniform(-20, 300));
                return MakePair(Nudge(power, 8), 0);
            }
        }
    }

    // A number equal on screen or close to `p`: the same exponent, the mantissa a hair apart.
    Pair Near(const Pair& p) {
        const double factor = 1 + (Uniform(0, 1) ? 1 : -1) * std::pow(10.0, Real(-16, -2));
        const double mantissa = p.real.Get() * factor;
        return MakePair(mantissa < 0 ? 0 : mantissa, p.real.GetExp());
    }

    double Nudge(double x, int maxUlps) {
        const int steps = Uniform(-maxUlps, maxUlps);
        for (int i = 0; i < std::abs(steps); ++i) {
            x = std::nextafter(x, steps < 0 ? 0.0 : HUGE_VAL);
        }
        return x;
    }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double Real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }
    float Unit() { return std::uniform_real_distribution<float>(0, 1)(rng_); }

private:
    std::mt19937 rng_;
};

TEST(LargeNumberReferenceTest, NormalFormAndTextsMatchOnRandomAmounts) {
    AmountSource source(20240501);
    for (int i = 0; i < 300000; ++i) {
        const Pair p = source.Next();
        ASSERT_TRUE(SameNumber(p)) << "amount #" << i;
    }
}

TEST(LargeNumberReferenceTest, NormalFormMatchesAroundEveryPowerOfTen) {
    // The truncated log10 changes here; the real type decides it from a table.
    for (int k = -323; k <= 308; ++k) {
        double x = std::pow(10.0, k);
        for (int i = 0; i < 40; ++i) {
            x = std::nextafter(x, 0.0);
        }
        for (int i = 0; i < 80; ++i, x = std::nextafter(x, HUGE_VAL)) {
            const Pair p = MakePair(x, 0);
            ASSERT_TRUE(SameBits(p.real, p.model)) << "10^" << k << " step " << i;
        }
    }
    // Mantissas right at the edges the normalisation and display test against.
    for (const double edge : {0.1, 1.0, 10.0, 100.0, 1000.0, 1e4, 1e5, 1e6}) {
        double x = edge;
        for (int i = 0; i < 200; ++i) {
            x = std::nextafter(x, 0.0);
        }
        for (int i = 0; i < 400; ++i, x = std::nextafter(x, HUGE_VAL)) {
            for (const int exponent : {-7, -1, 0, 1, 2, 3, 4, 5, 6, 2040}) {
                ASSERT_TRUE(SameNumber(MakePair(x, exponent)))
                    << "edge " << edge << " step " << i << " exponent " << exponent;
            }
        }
    }
}

TEST(LargeNumberReferenceTest, SumsAndProductsLandingOnNormalisationEdgesMatch) {
    // Where a result lands decides how it is normalised: a sum of amounts in normal form lands
    // around 100 or 1000 now and then, a product around 100 ... 10^6. Each case sends the result
    // a few ulps either side of such an edge.
    AmountSource source(4242);
    for (int i = 0; i < 100000; ++i) {
        const int exponent = 3 * source.Uniform(0, 700);
        const int shift = 3 * source.Uniform(0, 2);  // the smaller term 0, 3 or 6 orders down
        const double sumEdge = source.Uniform(0, 1) ? 100.0 : 1000.0;
        const double a = source.Nudge(source.Real(1, sumEdge - 1), 4);
        const double b = source.Nudge((sumEdge - a) * std::pow(10.0, shift), 4);
        Pair sum = MakePair(a, exponent);
        const Pair term = MakePair(b, exponent - shift);
        sum.real.Add(term.real);
        ref::Modify(sum.model, term.model, ref::Op::ADD);
        ASSERT_TRUE(SameNumber(sum)) << "sum " << a << " + " << b << " at " << exponent;

        const double productEdge = std::pow(10.0, source.Uniform(2, 6));
        const double f =
            source.Real(std::max(1.0, productEdge / 999), std::min(999.0, productEdge));
        const double g = source.Nudge(productEdge / f, 4);
        Pair product = MakePair(f, 3 * source.Uniform(0, 300));
        const Pair factor = MakePair(g, 3 * source.Uniform(0, 300));
        product.real.Mul(factor.real);
        ref::Modify(product.model, factor.model, ref::Op::MUL);
        ASSERT_TRUE(SameNumber(product)) << "product " << f << " * " << g;
    }
}

TEST(LargeNumberReferenceTest, TermsOrdersApartCompareAddAndTakeAsWritten) {
    // The term with the larger exponent is never multiplied and the other is shifted down: around
    // these pairs the shifted mantissa ties with the other one, so swapping the roles or comparing
    // by exponent first gives a different answer.
    struct Case {
        double high;  // mantissa at the larger exponent
        int highExponent;
        double low;
        int lowExponent;
    };
    const Case cases[] = {
        {1.0, 3, 1000.0, 0},   {1.0, 2043, 1000.0, 2040}, {0.001, 0, 1.0, -3},
        {0.999, 0, 999.0, -3}, {0.5, 0, 500.0, -3},       {0.000001, 0, 1.0, -6},
        {1e-14, 0, 1.0, -14},  {1e-15, 0, 1.0, -15},      {1e-16, 0, 1.0, -16},
        {0.01, 0, 1.0, -2},    {0.1, 0, 10.0, -2},        {1.0, 6, 1000.0, 3},
        {1e-12, 0, 0.001, -9}, {0.25, 0, 250.0, -3},
    };
    AmountSource nudges(808);
    for (const Case& c : cases) {
        for (int i = 0; i < 200; ++i) {
            const Pair high = MakePair(nudges.Nudge(c.high, 6), c.highExponent);
            const Pair low = MakePair(nudges.Nudge(c.low, 6), c.lowExponent);
            ASSERT_TRUE(SameComparison(high, low)) << "case " << c.high << "e" << c.highExponent;
            ASSERT_TRUE(SameComparison(low, high)) << "case " << c.high << "e" << c.highExponent;
            for (const bool highFirst : {true, false}) {
                Pair sum = highFirst ? high : low;
                const Pair& term = highFirst ? low : high;
                sum.real.Add(term.real);
                ref::Modify(sum.model, term.model, ref::Op::ADD);
                ASSERT_TRUE(SameNumber(sum)) << "sum, case " << c.high << "e" << c.highExponent;
                Pair rest = highFirst ? high : low;
                ASSERT_EQ(rest.real.Take(term.real),
                          ref::Take(rest.model, term.model, NumberFormat::LetterCode));
                ASSERT_TRUE(SameNumber(rest)) << "take, case " << c.high << "e" << c.highExponent;
            }
        }
    }
}

TEST(LargeNumberReferenceTest, DoubleTextMatchesPrintfAcrossMagnitudes) {
    // The 15-digit text is computed from the exact value of the double; printf is the judge,
    // across every layout (fixed, exponent notation), at exact ties of the 15th digit and right
    // around powers of ten, where rounding carries into a new digit.
    AmountSource source(515);
    const auto check = [](double x) -> ::testing::AssertionResult {
        char buffer[64];
        const DecimalText::Written written = DecimalText::WriteGeneral15ReadBack(buffer, x);
        const std::string withReadBack(buffer, static_cast<std::size_t>(written.end - buffer));
        const std::string general = DecimalText::FormatGeneral15(x);
        const std::string model = ref::General15(x);
        if (general != model || withReadBack != model) {
            return ::testing::AssertionFailure()
                   << std::hexfloat << x << std::defaultfloat << ": \"" << general << "\" / \""
                   << withReadBack << "\", printf \"" << model << "\"";
        }
        if (written.readBackKnown &&
            written.readBack != std::strtod(withReadBack.c_str(), nullptr)) {
            return ::testing::AssertionFailure() << model << " read back wrongly";
        }
        return ::testing::AssertionSuccess();
    };
    for (int i = 0; i < 200000; ++i) {
        ASSERT_TRUE(check(std::pow(10.0, source.Real(-30, 30))));
        // n + 0.5 for 15-digit n is a tie the rounding must send to the even neighbour, and
        // the same digits scaled by powers of two stay ties.
        const double tie =
            std::ldexp(static_cast<double>(source.Uniform(100000000, 999999999)) * 1000000 +
                           source.Uniform(0, 999999) + 0.5,
                       -source.Uniform(0, 60));
        ASSERT_TRUE(check(tie));
        ASSERT_TRUE(check(source.Nudge(std::pow(10.0, source.Uniform(-20, 20)), 3)));
    }
}

TEST(LargeNumberReferenceTest, ChainsOfOperationsMatch) {
    AmountSource source(77);
    for (int chain = 0; chain < 20000; ++chain) {
        Pair a = source.Next();
        for (int step = 0; step < 12; ++step) {
            Pair b = source.Uniform(0, 2) == 0 ? source.Near(a) : source.Next();
            ASSERT_TRUE(SameComparison(a, b)) << "chain " << chain << " step " << step;
            ASSERT_TRUE(SameComparison(b, a)) << "chain " << chain << " step " << step;
            switch (source.Uniform(0, 8)) {
                case 0:
                    a.real.Add(b.real);
                    ref::Modify(a.model, b.model, ref::Op::ADD);
                    break;
                case 1: {
                    const bool real = a.real.Take(b.real);
                    const bool model = ref::Take(a.model, b.model, NumberFormat::LetterCode);
                    ASSERT_EQ(real, model);
                    break;
                }
                case 2:
                    if (a.real.GetExp() < 1000) {  // keep the chain inside the letter codes
                        a.real.Mul(b.real);
                        ref::Modify(a.model, b.model, ref::Op::MUL);
                    }
                    break;
                case 3: {
                    const double d = std::pow(10.0, source.Real(-3, 6));
                    a.real.Add(d);
                    ref::Modify(a.model, ref::Make(d, 0), ref::Op::ADD);
                    break;
                }
                case 4: {
                    const double d = source.Real(0, 4);
                    a.real.Mul(d);
                    ref::Modify(a.model, ref::Make(d, 0), ref::Op::MUL);
                    break;
                }
                case 5: {  // the money animation's path
                    const float t = source.Unit();
                    a.real = LargeNumber::Lerp(a.real, b.real, t);
                    a.model = ref::Lerp(a.model, b.model, t);
                    break;
                }
                case 6: {  // LimitedAddFrom from b into a, at most a's own amount
                    const Pair limit = source.Near(b);
                    LargeNumber from = b.real;
                    a.real.LimitedAddFrom(from, limit.real);
                    ref::RefNumber modelFrom = b.model;
                    if (ref::IsLargerOrEqual(limit.model, modelFrom, NumberFormat::LetterCode)) {
                        ref::Modify(a.model, modelFrom, ref::Op::ADD);
                        modelFrom = ref::Make(0, 0);
                    } else {
                        ref::Modify(a.model, limit.model, ref::Op::ADD);
                        ref::Take(modelFrom, limit.model, NumberFormat::LetterCode);
                    }
                    ASSERT_TRUE(SameBits(from, modelFrom));
                    break;
                }
                case 7:
                    a.real.Set(a.real);
                    a.model = ref::Make(a.model.value, a.model.exponent);
                    break;
                default:
                    a.real.Take(a.real);
                    ref::Take(a.model, a.model, NumberFormat::LetterCode);
                    break;
            }
            ASSERT_TRUE(SameNumber(a)) << "chain " << chain << " step " << step;
        }
    }
}

TEST(LargeNumberReferenceTest, StorageFormReadsBackWithTheSameDisplay) {
    AmountSource source(9001);
    for (int i = 0; i < 200000; ++i) {
        Pair p = source.Next();
        if (i % 2 == 1) {  // leave a remainder such as a Take can: tiny mantissas
            const Pair near = source.Near(p);
            p.real.Take(near.real);
            ref::Take(p.model, near.model, NumberFormat::LetterCode);
        }
        const std::string stored = p.real.GetAsExpStr();
        const LargeNumber back = LargeNumber::Parse(stored);
        for (const NumberFormat format : {NumberFormat::LetterCode, NumberFormat::Scientific}) {
            LargeNumber::SetNumberFormat(format);
            ASSERT_EQ(std::string(back.GetAsString()), std::string(p.real.GetAsString()))
                << stored << " from " << Describe(p.real);
        }
        LargeNumber::SetNumberFormat(NumberFormat::LetterCode);
        const std::size_t split = stored.find('e');
        const ref::RefNumber model =
            ref::FromParts(std::strtod(stored.substr(0, split).c_str(), nullptr),
                           std::stoi(stored.substr(split + 1)));
        ASSERT_TRUE(SameBits(back, model)) << stored;
    }
}

TEST(LargeNumberReferenceTest, ParseOfHandWrittenPartsMatches) {
    AmountSource source(31337);
    for (int i = 0; i < 100000; ++i) {
        const double mantissa = std::pow(10.0, source.Real(-12, 12));
        const int exponent = source.Uniform(-40, 2100);
        const std::string text = ref::RoundTrip(mantissa) + "e" + std::to_string(exponent);
        ASSERT_TRUE(SameBits(LargeNumber::Parse(text), ref::FromParts(mantissa, exponent))) << text;
    }
}

}  // namespace
}  // namespace delvora
