/*
 * Pins down LargeNumber's arithmetic, comparisons, display texts, storage text and parsing with
 * hand-worked values. An amount is a mantissa and a power of ten, and construction brings it to a
 * normal form that later checks rely on. Many expectations go through GetAsString, because the
 * text an amount shows also decides whether it counts as equal or payable. The display format is
 * static state shared by all amounts, so the fixture resets it around each test. Tables of cases
 * carry a trace, so a failure names the input that caused it.
 */
#include "core/LargeNumber.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

namespace delvora {
namespace {

using ::testing::HasSubstr;

// The display format is class-wide; every test starts and ends with the default.
class LargeNumberTest : public ::testing::Test {
protected:
    void SetUp() override { LargeNumber::SetNumberFormat(NumberFormat::LetterCode); }
    // Runs even after a fatal ASSERT, so a test may end with Scientific still set, as the
    // comparison test does, without changing what later tests see.
    void TearDown() override { LargeNumber::SetNumberFormat(NumberFormat::LetterCode); }

    // Puts letter codes back afterwards, not the format that was set before the call. A test
    // working under Scientific has to set it again after using this.
    static std::string Display(const LargeNumber& n, NumberFormat format) {
        LargeNumber::SetNumberFormat(format);
        std::string text = n.GetAsString();
        LargeNumber::SetNumberFormat(NumberFormat::LetterCode);
        return text;
    }
};

// One amount, given as value * 10^exponent, with the normal form and texts it must produce. The
// input pair need not be in normal form itself.
struct FormCase {
    double value;
    int exponent;
    double mantissa;  // expected, to within rounding noise
    int normalExponent;
    const char* letters;
    const char* scientific;
    // nullptr skips the storage check for that row.
    const char* stored;
};

// From 1 upward the exponent settles on a multiple of 3 with the mantissa in [1, 1000): 45.6 at 10
// becomes 456 at 9, and 0.25 at 1 becomes 2.5 at 0. Small amounts step by single powers instead:
// 0.05 becomes 0.5 at -1, while 0.5 stays at exponent 0.
TEST_F(LargeNumberTest, NormalFormAndTextForms) {
    // 2040 is the last exponent with a letter code. At 2043 the letter format falls back to the
    // exponent, so both formats print the same text.
    const FormCase cases[] = {
        {0, 0, 0, 0, "0", "0", "0e0"},
        {1500, 0, 1.5, 3, "1.5 K", "1.5e3", "1.5e3"},
        {999, 0, 999, 0, "999", "999", "999e0"},
        {12345678, 0, 12.345678, 6, "12.35 M", "12.35e6", nullptr},
        {0.05, 0, 0.5, -1, "0.05", "0.05", "0.5e-1"},
        {0.5, 0, 0.5, 0, "0.5", "0.5", "0.5e0"},
        {0.01, 0, 1, -2, "0.01", "0.01", nullptr},
        {1, 15, 1, 15, "1 aa", "1e15", "1e15"},
        {1, 93, 1, 93, "1 ba", "1e93", "1e93"},
        {1, 2040, 1, 2040, "1 zz", "1e2040", "1e2040"},
        {1, 2043, 1, 2043, "1e2043", "1e2043", "1e2043"},
        // The suffix is chosen before the mantissa is rounded.
        {999.996, 3, 999.996, 3, "1000 K", "1000e3", nullptr},
        {1e300, 0, 1, 300, "1 dr", "1e300", nullptr},
        {2, 5, 200, 3, "200 K", "200e3", nullptr},
        {45.6, 10, 456, 9, "456 B", "456e9", nullptr},
        {0.25, 1, 2.5, 0, "2.5", "2.5", nullptr},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.value << ", " << c.exponent << ")");
        const LargeNumber n(c.value, c.exponent);
        // The tolerance scales with the expected mantissa, so for the zero row it is 0 and the
        // result must be exact.
        EXPECT_NEAR(n.Get(), c.mantissa, c.mantissa * 1e-12);
        EXPECT_EQ(n.GetExp(), c.normalExponent);
        EXPECT_EQ(Display(n, NumberFormat::LetterCode), c.letters);
        EXPECT_EQ(Display(n, NumberFormat::Scientific), c.scientific);
        if (c.stored != nullptr) {
            EXPECT_EQ(n.GetAsExpStr(), c.stored);
        }
    }
}

TEST_F(LargeNumberTest, ZeroIsZeroAndNothingElseIs) {
    EXPECT_TRUE(LargeNumber(0, 0).IsZero());
    EXPECT_TRUE(LargeNumber().IsZero());
    EXPECT_TRUE(LargeNumber(0, 12).IsZero());  // a zero mantissa resets the exponent
    EXPECT_EQ(LargeNumber(0, 12).GetExp(), 0);
    EXPECT_FALSE(LargeNumber(1e-30, 0).IsZero());  // exponent -30
    EXPECT_FALSE(LargeNumber(1, 3).IsZero());
    LargeNumber n(5, 9);
    n.ClearToZero();
    EXPECT_TRUE(n.IsZero());
    EXPECT_EQ(n.GetAsString(), "0");
    // Negative zero is zero, not "-0".
    EXPECT_EQ(LargeNumber(-0.0, 0).GetAsString(), "0");
    // -0.0 == 0.0 is true, so a plain comparison would miss a surviving sign; only signbit shows
    // it.
    EXPECT_FALSE(std::signbit(LargeNumber(-0.0, 0).Get()));
}

// The smaller term is shifted to the larger exponent before adding. At a gap of 15 orders it is
// dropped entirely; at 12 orders it still counts, so 10^15 + 10^3 gives a mantissa of 1 + 1e-12.
TEST_F(LargeNumberTest, AdditionDropsWhatIsFifteenOrdersSmaller) {
    LargeNumber far(1, 18);
    far.Add(LargeNumber(1, 3));
    EXPECT_EQ(far.Get(), 1.0);
    EXPECT_EQ(far.GetExp(), 18);

    LargeNumber near(1, 15);
    near.Add(LargeNumber(1, 3));
    EXPECT_EQ(near.Get(), 1.0 + 1e-12);
    EXPECT_EQ(near.GetExp(), 15);

    // The smaller operand may be the receiver: it takes the larger one's exponent.
    LargeNumber small(1, 3);
    small.Add(LargeNumber(1, 18));
    EXPECT_EQ(small.Get(), 1.0);
    EXPECT_EQ(small.GetExp(), 18);

    // 600 + 500 gives 1100 at exponent 3, which must be brought back to 1.1 at 6 and so change its
    // letter from K to M.
    LargeNumber carry(600, 3);
    carry.Add(LargeNumber(500, 3));
    EXPECT_EQ(carry.GetAsString(), "1.1 M");
}

TEST_F(LargeNumberTest, MultiplicationAddsExponents) {
    LargeNumber n(2, 3);
    n.Mul(LargeNumber(5, 3));
    EXPECT_EQ(n.Get(), 10.0);
    EXPECT_EQ(n.GetExp(), 6);
    EXPECT_EQ(n.GetAsString(), "10 M");

    // A double factor becomes (3.6, 3) first; the result is 3600 times the receiver however far
    // apart the two are.
    for (const int exponent : {0, 3, 30, 300, 2000}) {
        LargeNumber m(2.5, exponent);
        m.Mul(3600);
        LargeNumber expected(9000, exponent);
        // Texts are compared rather than bits, since the product and the directly built amount may
        // round differently in the last digits.
        EXPECT_EQ(m.GetAsString(), expected.GetAsString()) << exponent;
    }

    // The argument is the receiver itself, so Mul must not read a half-updated operand: 3 * 3 = 9
    // and 6 + 6 = 12, the exponent of T.
    LargeNumber self(3, 6);
    self.Mul(self);
    EXPECT_EQ(self.GetAsString(), "9 T");
}

// Take pays when the receiver is at least the price by value or shows the same text, and reports
// whether it paid. A refusal must leave mantissa and exponent untouched.
TEST_F(LargeNumberTest, TakeNeverGoesBelowZero) {
    LargeNumber purse(5, 3);
    EXPECT_FALSE(purse.Take(LargeNumber(6, 3)));
    EXPECT_EQ(purse.Get(), 5.0);
    EXPECT_EQ(purse.GetExp(), 3);

    EXPECT_TRUE(purse.Take(LargeNumber(2, 3)));
    EXPECT_EQ(purse.GetAsString(), "3 K");

    // Slightly less than the price but showing the same text: pays, leaves zero.
    LargeNumber shy(1.234, 3);
    // Both 1234 and 1234.9 show as "1.23 K", so the price counts as affordable although 0.9 is
    // missing. The result is clamped to zero instead of going negative.
    EXPECT_TRUE(shy.Take(LargeNumber(1.2349, 3)));
    EXPECT_TRUE(shy.IsZero());

    // Slightly more: pays and keeps the tiny remainder, which is not negative.
    LargeNumber over(1.2349, 3);
    EXPECT_TRUE(over.Take(LargeNumber(1.234, 3)));
    EXPECT_GE(over.Get(), 0.0);
    EXPECT_EQ(over.GetAsString(), "0.9");

    // Price with the larger exponent that still shows the same text.
    LargeNumber justBelow(999.999, 3);
    LargeNumber thousandK(1000, 3);
    EXPECT_EQ(justBelow.GetAsString(), "1000 K");
    EXPECT_EQ(LargeNumber(1, 6).GetAsString(), "1 M");
    // 999999 is below the price and the texts "1000 K" and "1 M" differ, so neither rule lets it
    // pay, even though both read as a million.
    EXPECT_FALSE(justBelow.Take(LargeNumber(1, 6)));

    LargeNumber all(7, 9);
    // Receiver and price are one object here, so the subtraction must cope with its operand
    // changing under it.
    EXPECT_TRUE(all.Take(all));
    EXPECT_TRUE(all.IsZero());
}

TEST_F(LargeNumberTest, AddFromMovesTheAmount) {
    LargeNumber purse(1, 3);
    LargeNumber load(250, 0);
    purse.AddFrom(load, load);  // the same object: all of it, and it becomes zero
    EXPECT_EQ(purse.GetAsString(), "1.25 K");
    EXPECT_TRUE(load.IsZero());

    LargeNumber from(5, 0);
    LargeNumber amount(3, 0);
    // With a separate amount, `from` pays 3 of its 5 and keeps 2, while `amount` is only read and
    // stays 3.
    purse.AddFrom(from, amount);
    EXPECT_EQ(purse.GetAsString(), "1.25 K");  // 1253 shows as 1.25 K
    EXPECT_EQ(from.GetAsString(), "2");
    EXPECT_EQ(amount.GetAsString(), "3");

    // `from` holds less than `amount`: the receiver is credited, `from` keeps what it had.
    LargeNumber target(0, 0);
    LargeNumber poor(1, 0);
    target.AddFrom(poor, LargeNumber(10, 0));
    EXPECT_EQ(target.GetAsString(), "10");
    EXPECT_EQ(poor.GetAsString(), "1");
}

// The return value is a reference to one of the two arguments: the limit when the limit decided,
// `from` when all of it moved. The arguments therefore have to outlive any use of the result,
// which is why the limits read back here are named objects.
TEST_F(LargeNumberTest, LimitedAddFromMovesAtMostTheLimit) {
    LargeNumber cabin(0, 0);
    LargeNumber storage(900, 0);
    const LargeNumber room(200, 0);
    const LargeNumber& moved = cabin.LimitedAddFrom(storage, room);
    EXPECT_EQ(&moved, &room);
    EXPECT_EQ(cabin.GetAsString(), "200");
    EXPECT_EQ(storage.GetAsString(), "700");

    const LargeNumber bigRoom(5, 3);
    // 700 is below the limit of 5000, so everything moves. The reference returned is to the
    // storage, already emptied, so it reads as zero and does not tell how much moved.
    const LargeNumber& all = cabin.LimitedAddFrom(storage, bigRoom);
    EXPECT_EQ(&all, &storage);
    EXPECT_TRUE(all.IsZero());
    EXPECT_EQ(cabin.GetAsString(), "900");

    // A limit that shows the same text as `from` empties it.
    LargeNumber exact(1.2341, 3);
    LargeNumber into(0, 0);
    // 1234.1 and 1233.9 both show "1.23 K", so the limit counts as large enough and the whole
    // amount moves, 0.2 more than the limit's value.
    EXPECT_EQ(&into.LimitedAddFrom(exact, LargeNumber(1.2339, 3)), &exact);
    EXPECT_TRUE(exact.IsZero());
}

TEST_F(LargeNumberTest, IsLargerOrEqualCountsEqualDisplayAsEqual) {
    struct Case {
        LargeNumber a, b;
        // Expected results for a >= b and b >= a. Both are true when the two amounts show the same
        // text, even if their values differ.
        bool aAtLeastB, bAtLeastA;
    };
    const Case cases[] = {
        {{12.341, 6}, {12.344, 6}, true, true},  // both "12.34 M"
        {{12.34, 6}, {12.35, 6}, false, true},
        {{1, 3}, {999, 0}, true, false},
        {{1, 18}, {1, 3}, true, false},
        {{1, 0}, {1, 15}, false, true},       // 15 orders apart: the smaller counts as 0
        {{0, 0}, {0.00001, 0}, true, true},   // both "0"
        {{1, 2043}, {1, 2046}, false, true},  // "1e2043" vs "1e2046"
        {{5, 3}, {5, 6}, false, true},        // "5 K" vs "5 M"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.GetAsString() + " vs " + c.b.GetAsString());
        EXPECT_EQ(c.a.IsLargerOrEqual(c.b), c.aAtLeastB);
        EXPECT_EQ(c.b.IsLargerOrEqual(c.a), c.bAtLeastA);
    }
    // The format decides what counts as the same text.
    const LargeNumber k(1.5, 3);
    const LargeNumber m(1.5, 6);
    LargeNumber::SetNumberFormat(NumberFormat::Scientific);
    // The texts are now "1.5e3" and "1.5e6": an equal mantissa is not enough, the suffix has to
    // match too.
    EXPECT_FALSE(k.IsLargerOrEqual(m));
}

// The result is a / b held within 0 to 1, so 5 million over 1000 gives 1, not 5000. A zero divisor
// must not yield infinity or NaN: 3 / 0 gives 1 and 0 / 0 gives 0.
TEST_F(LargeNumberTest, FloatDiffIsAClampedRatio) {
    EXPECT_EQ(LargeNumber::GetFloatDiff({1, 3}, {2, 3}), 0.5f);
    EXPECT_EQ(LargeNumber::GetFloatDiff({5, 6}, {1, 3}), 1.0f);
    EXPECT_EQ(LargeNumber::GetFloatDiff({1, 0}, {1, 18}), 0.0f);
    EXPECT_FLOAT_EQ(LargeNumber::GetFloatDiff({250, 3}, {1, 6}), 0.25f);
    EXPECT_FLOAT_EQ(LargeNumber::GetFloatDiff({1, 6}, {4, 6}), 0.25f);
    EXPECT_EQ(LargeNumber::GetFloatDiff({1, 18}, {1, 0}), 1.0f);  // the divisor shifts to 0
    EXPECT_EQ(LargeNumber::GetFloatDiff({3, 0}, {0, 0}), 1.0f);
    EXPECT_EQ(LargeNumber::GetFloatDiff({0, 0}, {0, 0}), 0.0f);
}

// Interpolating the exponent as well makes the value grow by orders of magnitude instead of
// evenly: halfway from 0 to 5 million is 2.5 at exponent 3, or 2500, not 2.5 million.
TEST_F(LargeNumberTest, LerpInterpolatesMantissaAndExponentApart) {
    const LargeNumber zero(0, 0);
    const LargeNumber sum(5, 6);
    const LargeNumber half = LargeNumber::Lerp(zero, sum, 0.5f);
    EXPECT_EQ(half.Get(), 2.5);
    EXPECT_EQ(half.GetExp(), 3);

    const LargeNumber whole = LargeNumber::Lerp(zero, sum, 1.0f);
    EXPECT_EQ(whole.Get(), 5.0);
    EXPECT_EQ(whole.GetExp(), 6);
    EXPECT_TRUE(LargeNumber::Lerp(zero, sum, 0.0f).IsZero());

    // Exponent 0.125 * 6 = 0.75 rounds to 1; 0.625 becomes 6.25 M at exponent 3.75 -> 4.
    EXPECT_EQ(LargeNumber::Lerp(zero, sum, 0.125f).GetAsString(), "6.25");
    // The mantissa is 5 * 0.625 = 3.125 at exponent 4, that is 31250.
    EXPECT_EQ(LargeNumber::Lerp(zero, sum, 0.625f).GetAsString(), "31.25 K");
    // Ties go to the even exponent: 0.25 * 6 = 1.5 -> 2.
    EXPECT_EQ(LargeNumber::Lerp(zero, sum, 0.25f).GetAsString(), "125");
}

TEST_F(LargeNumberTest, LetterCodesRunFromKToZz) {
    const auto& prefixes = LargeNumber::GetPrefixes();
    // K, M, B and T plus 26 * 26 letter pairs make 680. Index i belongs to exponent 3 * (i + 1),
    // so index 679 is "zz" at 2040.
    ASSERT_EQ(prefixes.size(), 680u);
    EXPECT_EQ(prefixes[0], "K");
    EXPECT_EQ(prefixes[1], "M");
    EXPECT_EQ(prefixes[2], "B");
    EXPECT_EQ(prefixes[3], "T");
    EXPECT_EQ(prefixes[4], "aa");
    EXPECT_EQ(prefixes[5], "ab");
    EXPECT_EQ(prefixes[29], "az");
    EXPECT_EQ(prefixes[30], "ba");
    EXPECT_EQ(prefixes[679], "zz");
    EXPECT_EQ(std::set<std::string_view>(prefixes.begin(), prefixes.end()).size(), 680u);
    // Starts at 5 because K, M, B and T are not in alphabetical order; only from "aa" on must each
    // code sort after the one before it.
    for (std::size_t i = 5; i < prefixes.size(); ++i) {
        EXPECT_LT(prefixes[i - 1], prefixes[i]) << i;
    }

    // The letter suffix brings its own leading space, while the exponent form is attached directly
    // to the number.
    EXPECT_EQ(LargeNumber::GetPrefix(1, 3), " K");
    EXPECT_EQ(LargeNumber::GetPrefix(10, 3), " K");
    EXPECT_EQ(LargeNumber::GetPrefix(100, 12), " T");
    EXPECT_EQ(LargeNumber::GetPrefix(1, 2040), " zz");
    EXPECT_EQ(LargeNumber::GetPrefix(1, 2043), "e2043");
    LargeNumber::SetNumberFormat(NumberFormat::Scientific);
    EXPECT_EQ(LargeNumber::GetPrefix(1, 3), "e3");
}

// log10 rounds up one step below a power of ten (log10(9999.9999999999982) is 4), which once left
// mantissas of 1000 and more and letters one step too high.
TEST_F(LargeNumberTest, OneStepBelowAPowerOfTenStaysInNormalForm) {
    // 100 at 9 times 0.0001 is 10^7, which belongs at 10 and exponent 6. Rounding in the factor or
    // the product can put it a hair below a power of ten, where a rounded log10 would pick the
    // wrong exponent.
    LargeNumber product(100, 9);
    product.Mul(0.0001);
    EXPECT_LT(product.Get(), 1000);
    EXPECT_EQ(product.GetExp(), 6);
    EXPECT_EQ(product.GetAsString(), "10 M");
    const LargeNumber reloaded = LargeNumber::Parse(product.GetAsExpStr().view());
    EXPECT_EQ(reloaded.GetAsString(), "10 M");

    // Just under 10^7, so the normal form is just under 10 at exponent 6.
    const LargeNumber set(99.999999999999986, 5);
    EXPECT_LT(set.Get(), 1000);
    EXPECT_EQ(set.GetExp(), 6);

    struct DisplayCase {
        const char* stored;
        const char* letters;
        const char* scientific;
    };
    const DisplayCase displays[] = {
        {"999.99999999999989e6", "1000 M", "1000e6"},
        {"999.99999999999989e3", "1000 K", "1000e3"},
        {"999.996e3", "1000 K", "1000e3"},
        {"99.999999999999986e3", "100 K", "100e3"},
        {"9.9999999999999982e9", "10 B", "10e9"},
        {"1e9", "1 B", "1e9"},
    };
    for (const DisplayCase& c : displays) {
        SCOPED_TRACE(c.stored);
        const LargeNumber n = LargeNumber::Parse(c.stored);
        EXPECT_EQ(Display(n, NumberFormat::LetterCode), c.letters);
        EXPECT_EQ(Display(n, NumberFormat::Scientific), c.scientific);
    }
    EXPECT_EQ(LargeNumber::GetPrefix(999.99999999999989, 6), " M");
    // A full 1000 moves up one letter, but a mantissa one step below 1000 does not, and one just
    // below 1 does not move down.
    EXPECT_EQ(LargeNumber::GetPrefix(1000, 6), " B");
    EXPECT_EQ(LargeNumber::GetPrefix(0.99999999999999989, 9), " B");
}

TEST_F(LargeNumberTest, UnknownFormatValuesShowLetterCodes) {
    // 7 is accepted without an error and displays just as LetterCode does.
    LargeNumber::SetNumberFormat(static_cast<NumberFormat>(7));
    EXPECT_EQ(LargeNumber(1500, 0).GetAsString(), "1.5 K");
    LargeNumber::SetNumberFormat(NumberFormat::Scientific);
    EXPECT_EQ(LargeNumber(1500, 0).GetAsString(), "1.5e3");
    EXPECT_EQ(LargeNumber(999, 0).GetAsString(), "999");  // below 1000 there is no suffix
}

TEST_F(LargeNumberTest, SmallAmountsShowFourDecimals) {
    // A Take can leave a remainder far below 1; tiny ones show as 0 and are still stored.
    LargeNumber n(1.5, 3);
    // 1500 - 1499.9998 leaves 0.0002, the smallest step that four decimals can show.
    ASSERT_TRUE(n.Take(LargeNumber(1.4999998, 3)));
    EXPECT_EQ(n.GetAsString(), "0.0002");
    EXPECT_EQ(LargeNumber(0.00004, 0).GetAsString(), "0");
    // Below 1 four decimals are kept; from 1 upward only two, as the next checks show.
    EXPECT_EQ(LargeNumber(0.12344, 0).GetAsString(), "0.1234");
    EXPECT_EQ(LargeNumber(1.005, 0).GetAsString(), "1");  // 1.005 is a hair below in binary
    // Ties go to the even neighbour.
    EXPECT_EQ(LargeNumber(1.125, 0).GetAsString(), "1.12");
    // 1.125 and 1.375 are exact in binary, so they are true ties: one rounds down to 1.12, the
    // other up to 1.38, each to an even last digit.
    EXPECT_EQ(LargeNumber(1.375, 0).GetAsString(), "1.38");

    LargeNumber tiny(1.5, 3);
    ASSERT_TRUE(tiny.Take(LargeNumber(1.499999999, 3)));
    // The remainder of about 0.000001 stays at exponent 0 with a tiny mantissa, unlike a freshly
    // built 0.01, which becomes 1 at -2. The storage text has to carry such a mantissa.
    ASSERT_EQ(tiny.GetExp(), 0);
    ASSERT_LT(tiny.Get(), 1e-5);
    const std::string stored = tiny.GetAsExpStr();
    // The mantissa's own exponent is written with a capital E and the amount's exponent follows
    // the small e, so Parse has to tell the two apart.
    EXPECT_THAT(stored, HasSubstr("E-06e0"));  // exponent notation inside the mantissa
    const LargeNumber back = LargeNumber::Parse(stored);
    EXPECT_NEAR(back.Get(), tiny.Get(), 1e-20);
    EXPECT_EQ(back.GetExp(), tiny.GetExp());
    EXPECT_EQ(back.GetAsString(), "0");
}

TEST_F(LargeNumberTest, StorageFormKeepsTheDisplayThroughASave) {
    const LargeNumber n(692405, 0);  // the mantissa lands a hair above 692.405
    ASSERT_EQ(n.GetAsString(), "692.41 K");
    const NumberText stored = n.GetAsExpStr();
    // The double nearest to 692.405 lies on the other side of the rounding tie, so a reloaded game
    // would show a different amount. The storage text needs more digits in such a case.
    EXPECT_FALSE(stored == "692.405e3");  // 15 digits would read back as "692.4 K"
    EXPECT_EQ(LargeNumber::Parse(stored).GetAsString(), "692.41 K");
    EXPECT_EQ(LargeNumber::Parse(stored).Get(), n.Get());
}

// Text without an "e", the empty string included, reads as zero and raises no error, whereas "e3"
// with its mantissa missing is rejected in the next test. In "1.5E+20e0" the capital E belongs to
// the mantissa, giving 150 at 18.
TEST_F(LargeNumberTest, ParseReadsTheStorageForm) {
    struct Case {
        const char* text;
        double mantissa;
        int exponent;
    };
    const Case cases[] = {
        {"1.5e3", 1.5, 3},
        {"1,5e3", 1.5, 3},  // written under a decimal comma
        {"1500e0", 1.5, 3},
        {"0.5e-1", 0.5, -1},
        {"+2e+6", 2, 6},
        {" 7e3 ", 7, 3},
        {"-0e5", 0, 0},
        {"0e0", 0, 0},
        {"1500", 0, 0},  // no "e": zero
        {"", 0, 0},
        {"1.5E+20e0", 150, 18},
        {"999.9999999999998e3", 999.9999999999998, 3},  // kept as written, not renormalised
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LargeNumber n = LargeNumber::Parse(c.text);
        EXPECT_NEAR(n.Get(), c.mantissa, c.mantissa * 1e-14);
        EXPECT_EQ(n.GetExp(), c.exponent);
        // "-0e5" must lose its sign, which EXPECT_NEAR cannot see.
        EXPECT_FALSE(std::signbit(n.Get()));
    }
}

TEST_F(LargeNumberTest, ParseRejectsWhatIsNotAnAmount) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // A decimal comma is accepted in the mantissa only, so "1.5e3,0" fails. The two "32-bit" rows
    // lie one past either end of the signed range.
    const Case cases[] = {
        {"abce3", "not a number"},     {"e3", "not a number"},        {"1.5.0e3", "not a number"},
        {"0x10e3", "not a number"},    {"Infinitye3", "not finite"},  {"NaNe0", "not finite"},
        {"infe0", "not finite"},       {"-1e3", "negative"},          {"1E400e0", "out of range"},
        {"1.5e", "not an integer"},    {"1.5e3.0", "not an integer"}, {"1.5e3,0", "not an integer"},
        {"1.5eabc", "not an integer"}, {"1e2147483648", "32-bit"},    {"1e-2147483649", "32-bit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            LargeNumber::Parse(c.text);
            // Reached only if Parse returned normally. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const LargeNumberParseError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
            // The message must quote the rejected text along with the reason.
            EXPECT_THAT(error.what(), HasSubstr(c.text));
        }
    }
    // The extremes of the 32-bit range are fine.
    EXPECT_EQ(LargeNumber::Parse("1e2147483646").GetAsString(), "1e2147483646");
    // 2147483646 above is the largest 32-bit value divisible by 3, so that amount is already in
    // normal form. At the low end the amount is far too small for four decimals and shows as 0.
    EXPECT_EQ(LargeNumber::Parse("1e-2147483648").GetAsString(), "0");
}

TEST_F(LargeNumberTest, MantissasWithoutNormalFormAreRefused) {
    // -1e-300 would show as "0" but is still refused: the sign counts, not the displayed text.
    const double bad[] = {-1, -1e-300, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    for (const double value : bad) {
        SCOPED_TRACE(value);
        EXPECT_THROW(LargeNumber(value, 0), std::invalid_argument);
        LargeNumber n(5, 3);
        EXPECT_THROW(n.Add(value), std::invalid_argument);
        EXPECT_THROW(n.Mul(value), std::invalid_argument);
        // The bad operand has to be refused before the receiver is modified, so a caller that
        // catches the exception still holds the old amount.
        EXPECT_EQ(n.GetAsString(), "5 K");  // unchanged
    }
    // Too small to scale (below 10^-308 at exponent 0): zero rather than an endless loop.
    EXPECT_TRUE(LargeNumber(1e-320, 0).IsZero());
    EXPECT_TRUE(LargeNumber::Parse("1E-320e0").IsZero());
    // Tiny but still large enough to scale, so it keeps its value instead of becoming zero.
    EXPECT_EQ(LargeNumber(1e-300, 0).GetExp(), -300);
}

TEST_F(LargeNumberTest, SetCopiesAndNormalisesAgain) {
    const LargeNumber source(123456, 0);
    LargeNumber copy(0, 0);
    copy.Set(source);
    EXPECT_EQ(copy.GetAsString(), "123.46 K");
    EXPECT_EQ(copy.GetExp(), 3);
    // Set normalises the copied mantissa again, which may move its last bits, hence a tolerance
    // instead of equality.
    EXPECT_NEAR(copy.Get(), source.Get(), 1e-12);
    copy.Set(2, 4);
    EXPECT_EQ(copy.GetAsString(), "20 K");
    // Setting the copy to a new amount must not reach back into the source.
    EXPECT_EQ(source.GetAsString(), "123.46 K");
}

TEST_F(LargeNumberTest, TextConvertsAndCompares) {
    const NumberText text = LargeNumber(1500, 0).GetAsString();
    const std::string asString = text;
    EXPECT_EQ(asString, "1.5 K");
    EXPECT_EQ("Cost: " + text, "Cost: 1.5 K");
    EXPECT_EQ(text + " / s", "1.5 K / s");
    EXPECT_TRUE(text == std::string("1.5 K"));
    // The whole text has to match; a shared beginning is not enough.
    EXPECT_FALSE(text == "1.5");
    EXPECT_STREQ(text.c_str(), "1.5 K");
    EXPECT_EQ(text.size(), 5u);
}

}  // namespace
}  // namespace delvora
