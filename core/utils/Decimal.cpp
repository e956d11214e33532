#include "core/utils/Decimal.h"

#include <limits>

namespace brenmoor {
namespace {

using Wide = __int128;

Wide PowerOfTen(int exponent) {
    Wide value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

// Past 10^38 a 128-bit product could overflow; such values are far past any 32-bit result.
constexpr int MaxWideExponent = 38;

}  // namespace

Decimal Decimal::FromUnits(int64_t units, int scale) {
    Decimal value;
    value.units_ = units;
    value.scale_ = scale >= 0 && scale <= MaxScale ? scale : 0;
    return value;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    Wide units = 0;
    int scale = 0;
    bool digits = false;
    bool point = false;
    const Wide limit = static_cast<Wide>(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        if (point && ++scale > MaxScale) return std::nullopt;
        units = units * 10 + (c - '0');
        if (units > limit) return std::nullopt;
    }
    if (!digits) return std::nullopt;
    Decimal value;
    value.units_ = static_cast<int64_t>(negative ? -units : units);
    value.scale_ = scale;
    return value;
}

int32_t Decimal::ScaledToInt32(int exponent) const {
    constexpr Wide kMax = std::numeric_limits<int32_t>::max();
    constexpr Wide kMin = std::numeric_limits<int32_t>::min();
    const int shift = exponent - scale_;
    Wide result = units_;
    if (shift >= 0) {
        if (units_ != 0 && shift > MaxWideExponent - 19) return units_ > 0 ? INT32_MAX : INT32_MIN;
        result *= PowerOfTen(shift);
    } else {
        // Division of the 128-bit integer truncates toward zero, as the conversion must.
        result = -shift > MaxWideExponent ? 0 : result / PowerOfTen(-shift);
    }
    if (result > kMax) return INT32_MAX;
    if (result < kMin) return INT32_MIN;
    return static_cast<int32_t>(result);
}

std::string Decimal::ToString() const {
    const bool negative = units_ < 0;
    // Through the wide type, so that the lowest 64-bit value has a magnitude too.
    Wide magnitude = negative ? -static_cast<Wide>(units_) : static_cast<Wide>(units_);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (scale_ > 0) {
        if (static_cast<int>(digits.size()) <= scale_) digits.insert(0, scale_ - digits.size() + 1, '0');
        digits.insert(digits.size() - scale_, 1, '.');
    }
    return negative ? "-" + digits : digits;
}

std::optional<Decimal> Decimal::Subtract(const Decimal& a, const Decimal& b) {
    const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    const Wide difference = static_cast<Wide>(a.units_) * PowerOfTen(scale - a.scale_) -
                            static_cast<Wide>(b.units_) * PowerOfTen(scale - b.scale_);
    if (difference > std::numeric_limits<int64_t>::max() || difference < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return FromUnits(static_cast<int64_t>(difference), scale);
}

std::optional<float> Decimal::Ratio(const Decimal& a, const Decimal& b) {
    if (b.units_ == 0) return std::nullopt;
    // Both on one scale, then a whole quotient and 18 fraction digits by long division, so
    // nothing passes through binary floating point before the end.
    const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    Wide numerator = static_cast<Wide>(a.units_) * PowerOfTen(scale - a.scale_);
    Wide denominator = static_cast<Wide>(b.units_) * PowerOfTen(scale - b.scale_);
    const bool negative = (numerator < 0) != (denominator < 0);
    if (numerator < 0) numerator = -numerator;
    if (denominator < 0) denominator = -denominator;
    const Wide whole = numerator / denominator;
    Wide rest = numerator % denominator;
    Wide fraction = 0;
    for (int i = 0; i < MaxScale; ++i) {
        rest *= 10;
        fraction = fraction * 10 + rest / denominator;
        rest %= denominator;
    }
    const long double value =
        static_cast<long double>(whole) + static_cast<long double>(fraction) / static_cast<long double>(PowerOfTen(MaxScale));
    return static_cast<float>(negative ? -value : value);
}

float Decimal::ToFloat() const {
    return static_cast<float>(static_cast<long double>(units_) / static_cast<long double>(PowerOfTen(scale_)));
}

int Decimal::Compare(const Decimal& other) const {
    const int scale = scale_ > other.scale_ ? scale_ : other.scale_;
    const Wide a = static_cast<Wide>(units_) * PowerOfTen(scale - scale_);
    const Wide b = static_cast<Wide>(other.units_) * PowerOfTen(scale - other.scale_);
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace brenmoor
