#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace delvora {

// Text of a double as the game writes every number, whatever the process locale: at most 15
// significant digits, "." as decimal point, no grouping, no trailing zeros, and exponent notation
// ("1E+15", "1.5E-07") only where the decimal exponent is below -4 or at least 15.
class DecimalText {
public:
    // Longest text either writer can produce ("-1.2345678901234567E-308").
    static constexpr std::size_t kMaxChars = 26;

    // Writes at `out`, which must have room for kMaxChars, and returns the end.
    static char* WriteGeneral15(char* out, double value);
    static std::string FormatGeneral15(double value);

    // WriteGeneral15 and, where it is quick to tell, the double its text reads back as. Needs 32
    // bytes of room at `out`.
    struct Written {
        char* end;
        bool readBackKnown;
        double readBack;
    };
    static Written WriteGeneral15ReadBack(char* out, double value);

    // The same layout with the fewest digits (up to 17) that read back as exactly this double:
    // the same text as WriteGeneral15 wherever 15 digits are enough.
    static char* WriteRoundTrip(char* out, double value);

    // Writes `scaled` / 10^decimals in the same form, without trailing zeros. Only exact for what
    // fits in 15 digits, which is what callers pass (`scaled` below 10^15, `decimals` up to 15).
    static char* WriteScaledInteger(char* out, std::uint64_t scaled, int decimals);

    // Writes a 32-bit integer in decimal, with a "-" when negative. Needs 12 bytes of room.
    static char* WriteInt(char* out, std::int32_t value);
};

}  // namespace delvora
