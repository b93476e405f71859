#pragma once

#include <cstdint>
#include <string>

namespace game
{

/// An exact base-10 number as the table readers give it: a whole mantissa of at most 96 bits and a
/// scale of 0 to 28 decimal places, so "0.1" is exactly one tenth. Values compare by their amount
/// ("1.50" equals "1.5").
struct Decimal
{
    static constexpr int kMaxScale = 28;

    bool negative = false;
    /// Below 2^96.
    unsigned __int128 mantissa = 0;
    int scale = 0;

    /// The digits with a '.' before the last `scale` of them ("-12.50"); zero is "0" with its places.
    std::string ToString() const;
    double ToDouble() const;

    friend bool operator==(const Decimal& a, const Decimal& b);
};

} // namespace game
