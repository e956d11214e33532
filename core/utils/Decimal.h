#pragma once
// An exact decimal number for money: a signed integer of units and the count of digits after
// the point (0.99 is 99 units at scale 2). No binary floating point anywhere, so a price is
// never 0.98999... and converting it to minor units is exact.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

class Decimal {
public:
    // More digits after the point than this are not kept (no currency has more than 4).
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    // A whole number.
    constexpr explicit Decimal(int64_t whole) : units_(whole), scale_(0) {}
    // `units` of 10^-scale each; a scale outside 0..MaxScale is taken as 0.
    static Decimal FromUnits(int64_t units, int scale);
    // "12", "-0.99", "+3.50", ".5", "7."; none for anything else (exponents, blanks, letters,
    // more than MaxScale fraction digits or a value past 64-bit units).
    static std::optional<Decimal> Parse(std::string_view text);

    int64_t units() const { return units_; }
    int scale() const { return scale_; }

    // The value times 10^exponent, truncated toward zero and held to the 32-bit range (the
    // nearest limit for a value past it). A negative exponent divides.
    int32_t ScaledToInt32(int exponent) const;

    // Plain text with exactly `scale` fraction digits ("0.99", "-5", "1.50").
    std::string ToString() const;

    // The exact difference at the larger of the two scales; none when it leaves 64-bit units.
    static std::optional<Decimal> Subtract(const Decimal& a, const Decimal& b);
    // a / b worked out in decimal to 18 fraction digits (truncated) and only then made a
    // float; none for a zero divisor.
    static std::optional<float> Ratio(const Decimal& a, const Decimal& b);
    // The value as a float (for display only).
    float ToFloat() const;

    // Equal values compare equal whatever their scales (1.5 == 1.50).
    friend bool operator==(const Decimal& a, const Decimal& b) { return a.Compare(b) == 0; }
    friend bool operator<(const Decimal& a, const Decimal& b) { return a.Compare(b) < 0; }

private:
    int Compare(const Decimal& other) const;

    int64_t units_ = 0;
    int scale_ = 0;
};

}  // namespace brenmoor
