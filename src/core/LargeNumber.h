#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/LargeNumberParseError.h"
#include "core/NumberFormat.h"
#include "core/NumberText.h"

namespace delvora {

// The number type of all money: a double mantissa and a base-10 exponent kept in a normal form
// whose exponent is a multiple of 3 and whose mantissa lies in [1, 1000) for amounts of at least 1,
// so the display suffix follows from the exponent. Operations change the receiver; owners hand
// out references and whoever keeps an amount copies it. Results follow a fixed sequence of
// floating-point steps (multiplications by 0.1, table shifts), so that every machine and every
// faster path computes the same bits.
//
// A plain C++ copy keeps the bits; Set(const LargeNumber&) is the normalising copy the game's
// arithmetic is defined with (it can move the last bit of the mantissa).
class LargeNumber {
public:
    // Exponents 15 or more apart: the smaller number counts as 0 in sums, differences,
    // comparisons and ratios.
    static constexpr int MAX_EXP = 15;
    static constexpr int kPrefixCount = 680;

    enum class ModifyOp : std::int32_t { ADD = 0, SUB = 1, MUL = 2 };

    // Zero.
    LargeNumber() = default;
    LargeNumber(double value, int exponent);

    // Throws std::invalid_argument for a mantissa that is negative or not finite: such a value
    // has no normal form (normalising infinity would never end).
    void Set(double value, int exponent);
    void Set(const LargeNumber& num);
    void ClearToZero();

    double Get() const { return value; }
    int GetExp() const { return exponent; }

    void Add(const LargeNumber& c);
    void Mul(const LargeNumber& c);
    void Add(double val);
    void Mul(double val);
    // Subtracts `c` if this number is at least `c` (or shows the same text); else changes nothing.
    bool Take(const LargeNumber& c);
    // Credits `amount` and takes it out of `from`; moving a number into itself empties it.
    void AddFrom(LargeNumber& from, const LargeNumber& amount);
    // Moves min(from, limit) out of `from`; returns whichever of the two objects was moved.
    const LargeNumber& LimitedAddFrom(LargeNumber& from, const LargeNumber& limit);

    // Amounts that look the same on screen count as equal, so a purse that shows a price pays it.
    bool IsLargerOrEqual(const LargeNumber& o) const;
    bool IsZero() const;
    // a / b clamped to [0, 1], for progress bars; 0 when both are zero.
    static float GetFloatDiff(const LargeNumber& a, const LargeNumber& b);
    // Mantissa and exponent interpolated separately, so the path between amounts many orders
    // apart grows roughly geometrically.
    static LargeNumber Lerp(const LargeNumber& a, const LargeNumber& b, float t);

    // Display form: "999", "0.05", "12.35 M", "1.5e3" in the scientific format, "1e2043" past the
    // last letter code.
    NumberText GetAsString() const;
    // The display suffix for a number with exponent 3 or more: " K" ... " zz", or "e" and the
    // exponent.
    static std::string GetPrefix(double val, int exp);
    // Storage form: "1.5e3", "0.5e-1", "1.5E-07e0": the mantissa with 15 significant digits, or
    // with all it needs (up to 17) where 15 would read back as a different display. Parse of it
    // always gives back a number with the same display in both formats.
    NumberText GetAsExpStr() const;
    // Reads the storage form (a "," counts as "."); text without "e" is zero. The result is
    // normalised, except that a pair already in normal form is kept exactly as written. Throws
    // LargeNumberParseError for anything else that is not a finite, non-negative mantissa and a
    // 32-bit exponent.
    static LargeNumber Parse(std::string_view s);

    // The letter codes in order: "K", "M", "B", "T", "aa" ... "zz"; entry i stands for 10^(3(i+1)).
    static const std::array<std::string_view, kPrefixCount>& GetPrefixes();

    // The display format is an option of the game; the game manager sets it here at start-up and
    // whenever the player changes it. Class-wide, like the option itself.
    static void SetNumberFormat(NumberFormat format) { numberFormat = format; }
    static NumberFormat GetNumberFormat() { return numberFormat; }

private:
    void SetNormalised(double value, int exponent);
    // Set(value, 0) of a scratch number, for the arithmetic with a plain double.
    static LargeNumber Whole(double value);
    void Modify(const LargeNumber& other, ModifyOp op);
    // Steps 5 and 6 of Modify in full, for the results its shortcut leaves.
    void SetFromRaw(double result, std::int32_t resultExponent);
    void Simplify();
    static double TransformToExp(double baseValue, std::int64_t diffExp);
    // What GetAsString shows, apart from the text itself; see IsLargerOrEqual.
    struct DisplayKey;
    DisplayKey GetDisplayKey(bool scientific) const;
    bool DisplaysAsInEveryFormat(const LargeNumber& o) const;
    // The display rule of IsLargerOrEqual in the current format, in full.
    bool DisplaysAs(const LargeNumber& o) const;
    NumberText WriteStorageForm(bool allDigits) const;
    // Parse's result for a mantissa and exponent read from the storage form.
    static LargeNumber FromStoredParts(double mantissa, std::int32_t exp);
    static bool IsFormatScientific() { return numberFormat == NumberFormat::Scientific; }

    double value = 0;
    std::int32_t exponent = 0;

    inline static NumberFormat numberFormat = NumberFormat::LetterCode;
};

}  // namespace delvora

#include "core/LargeNumber_Inline.h"  // IWYU pragma: export
