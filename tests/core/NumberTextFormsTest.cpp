// What std::to_chars and std::from_chars make of doubles and floats. Saves and the number texts
// depend on these exact bytes; the browser build brings its own floating-point forms, and these
// cases (taken from the desktop's libstdc++) must hold there too.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// Each row gives one double with the text expected from three different calls. The values are hex
// literals, which name the bits exactly, so a row doesn't depend on how the compiler rounds a
// decimal literal.
struct DoubleForms {
    double value;
    const char* shortest;
    const char* scientific;
    const char* scientific14;  // scientific with 14 digits after the point
};

const DoubleForms kDoubles[] = {
    {0x0p+0, "0", "0e+00", "0.00000000000000e+00"},
    {-0x0p+0, "-0", "-0e+00", "-0.00000000000000e+00"},
    {0x1p+0, "1", "1e+00", "1.00000000000000e+00"},
    {0x1.999999999999ap-4, "0.1", "1e-01", "1.00000000000000e-01"},
    {0x1.5555555555555p-2, "0.3333333333333333", "3.333333333333333e-01", "3.33333333333333e-01"},
    {0x1.9p+6, "100", "1e+02", "1.00000000000000e+02"},
    {0x1.388p+13, "10000", "1e+04", "1.00000000000000e+04"},  // as long either way: fixed
    {0x1.86ap+16, "1e+05", "1e+05", "1.00000000000000e+05"},
    {0x1.b1ae4d6e2ef5p+69, "1e+21", "1e+21", "1.00000000000000e+21"},
    {0x1.b69b4ba630f35p+56, "123456789012345680", "1.2345678901234568e+17", "1.23456789012346e+17"},
    {0x1.421f5f40d8376p-23, "1.5e-07", "1.5e-07", "1.50000000000000e-07"},
    {0x1.0624dd2f1a9fcp-10, "0.001", "1e-03", "1.00000000000000e-03"},
    {0x1.a36e2eb1c432dp-14, "1e-04", "1e-04", "1.00000000000000e-04"},
    {0x1.01f31f46ed246p-13, "0.000123", "1.23e-04", "1.23000000000000e-04"},
    {0x0.0000000000001p-1022, "5e-324", "5e-324", "4.94065645841247e-324"},
    {0x1.fffffffffffffp+1023, "1.7976931348623157e+308", "1.7976931348623157e+308",
     "1.79769313486232e+308"},
    {0x1.4p+1, "2.5", "2.5e+00", "2.50000000000000e+00"},
    {-0x1.34a456d5cfaadp+10, "-1234.5678", "-1.2345678e+03", "-1.23456780000000e+03"},
    {0x1p+53, "9007199254740992", "9.007199254740992e+15", "9.00719925474099e+15"},
    {0x1.249ad2594c37dp+332, "1e+100", "1e+100", "1.00000000000000e+100"},
    {0x1.edd2f1a9fbe77p+6, "123.456", "1.23456e+02", "1.23456000000000e+02"},
    {0x1.2d687p+20, "1234567", "1.234567e+06", "1.23456700000000e+06"},
};

// The shortest form of a double takes at most 24 characters, so 64 bytes are ample. to_chars
// writes no terminating zero, so the string has to be cut at result.ptr.
std::string Write(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

std::string Write(double value, std::chars_format format) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// The fixed form of the largest double has 309 digits before the point. With a sign and the point,
// 400 bytes still leave room for 89 decimals, whatever format the caller asks for.
std::string Write(double value, std::chars_format format, int precision) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

TEST(NumberTextFormsTest, DoublesAreWrittenInTheirShortestAndScientificForms) {
    for (const DoubleForms& c : kDoubles) {
        SCOPED_TRACE(c.shortest);
        EXPECT_EQ(Write(c.value), c.shortest);
        EXPECT_EQ(Write(c.value, std::chars_format::scientific), c.scientific);
        // An explicit precision rounds the exact binary value, not the shortest digits. That is
        // why the smallest subnormal gives 4.94065645841247e-324 here but 5e-324 above.
        EXPECT_EQ(Write(c.value, std::chars_format::scientific, 14), c.scientific14);
    }
}

TEST(NumberTextFormsTest, FloatsAreWrittenWithTheirOwnShortestDigits) {
    const std::pair<float, const char*> cases[] = {
        {0x1.99999ap-4f, "0.1"},    {0x1.555556p-2f, "0.33333334"},      {0x1p+24f, "16777216"},
        {0x1.b7cdfep-34f, "1e-10"}, {0x1.fffffep+127f, "3.4028235e+38"}, {0x1.91p+6f, "100.25"},
    };
    for (const auto& [value, text] : cases) {
        char buffer[64];
        // This calls the float overload directly, because Write would widen the value to double.
        // The float nearest 0.1 would then need the digits 0.10000000149011612 instead of 0.1.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        EXPECT_EQ(std::string(buffer, result.ptr), text);
    }
}

// The list holds both 0.1 + 0.2 and 0.3, which are different doubles. The first needs all 17
// digits, 0.30000000000000004, to be told from the second.
TEST(NumberTextFormsTest, ShortestFormsReadBackToTheSameDouble) {
    // Awkward values: halfway cases, powers of two, the edges of the exponent range.
    const double values[] = {0.1 + 0.2, 1.0 / 7, 0x1p-1022, 0x1.fffffffffffffp-1023,
                             4.35,      2e-308,  9.5e15,    0.3,
                             1e23,      8.41e21};
    for (double value : values) {
        const std::string text = Write(value);
        double back = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(result.ec, std::errc()) << text;
        // Exact equality is intended, as even one unit in the last place would be a failed round
        // trip. The list has no NaN or zero, so equal values also mean equal bits.
        EXPECT_EQ(back, value) << text;
    }
}

TEST(NumberTextFormsTest, DoublesAreReadAsTheStandardSays) {
    struct Case {
        const char* text;
        std::errc error;
        long used;     // characters consumed
        // No text in the table reads as -7, so finding it afterwards proves that a failed call
        // stored nothing, not even a zero or an infinity.
        double value;  // what is stored; -7 = left alone
    };
    const double inf = HUGE_VAL;
    // from_chars takes the longest valid prefix and reports where it stopped. In "1e+" the
    // exponent has no digits, so only the "1" counts, and "0x10" ends after its zero. Unlike
    // strtod, it accepts neither a leading plus nor leading white space. A number out of range is
    // still consumed whole, hence 6 characters for "1e-400", while an invalid one consumes none.
    const Case cases[] = {
        {"0.1", std::errc(), 3, 0x1.999999999999ap-4},
        {"1e-320", std::errc(), 6, 0x0.00000000007e8p-1022},  // subnormal: a value
        {"2.2250738585072014e-308", std::errc(), 23, 0x1p-1022},
        {"123456789012345678901234567890", std::errc(), 30, 0x1.8ee90ff6c373ep+96},
        {"1E5", std::errc(), 3, 1e5},
        {".5", std::errc(), 2, 0.5},
        {"5.", std::errc(), 2, 5.0},
        {"1.5x", std::errc(), 3, 1.5},
        {"1e", std::errc(), 1, 1.0},
        {"1e+", std::errc(), 1, 1.0},
        {"0x10", std::errc(), 1, 0.0},
        {"inf", std::errc(), 3, inf},
        {"-infinity", std::errc(), 9, -inf},
        {"1e-400", std::errc::result_out_of_range, 6, -7},
        {"1e400", std::errc::result_out_of_range, 5, -7},
        {"+1", std::errc::invalid_argument, 0, -7},
        {" 1", std::errc::invalid_argument, 0, -7},
        {"-", std::errc::invalid_argument, 0, -7},
        {"", std::errc::invalid_argument, 0, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -7;
        const auto result = std::from_chars(c.text, c.text + std::strlen(c.text), value);
        EXPECT_EQ(result.ec, c.error);
        EXPECT_EQ(result.ptr - c.text, c.used);
        EXPECT_EQ(value, c.value);
    }
    // NaN compares unequal to everything, itself included, so it can't be a row in the table above
    // and is checked with isnan.
    double value = 0;
    const char* nan = "nan";
    EXPECT_EQ(std::from_chars(nan, nan + 3, value).ec, std::errc());
    EXPECT_TRUE(std::isnan(value));
}

// One third needs 18 characters, but the call is offered only the first 4 of the 8 bytes. The '#'
// filling the rest would show a write past the given end.
TEST(NumberTextFormsTest, ShortBuffersAreRefusedNotOverrun) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    const auto result = std::to_chars(buffer, buffer + 4, 0x1.5555555555555p-2);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    // On value_too_large the returned pointer is the end of the range, and the bytes inside the
    // range are unspecified, so only the byte after it is compared.
    EXPECT_EQ(result.ptr, buffer + 4);
    EXPECT_EQ(buffer[4], '#');
}

}  // namespace
