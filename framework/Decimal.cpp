/*
 * Prints an exact decimal digit by digit and compares two by amount after taking off trailing
 * zeros.
 */
#include "Decimal.h"

#include <algorithm>
#include <cstdlib>

namespace game
{
namespace
{

// Mantissa and scale with the trailing zeros of the fraction taken off.
void Reduce(unsigned __int128& mantissa, int& scale)
{
    while (scale > 0 && mantissa % 10 == 0)
    {
        mantissa /= 10;
        --scale;
    }
}

} // namespace

std::string Decimal::ToString() const
{
    std::string digits;
    unsigned __int128 rest = mantissa;
    do
    {
        digits.push_back(static_cast<char>('0' + static_cast<int>(rest % 10)));
        rest /= 10;
    } while (rest != 0);
    // Pads until a digit stands before the point: mantissa 5 with scale 2 gives "5", then "500",
    // reversed "005", and finally "0.05".
    while (static_cast<int>(digits.size()) <= scale)
    {
        digits.push_back('0');
    }
    std::reverse(digits.begin(), digits.end());
    if (scale > 0)
    {
        digits.insert(digits.end() - scale, '.');
    }
    const bool zero = mantissa == 0;
    return (negative && !zero ? "-" : "") + digits;
}

double Decimal::ToDouble() const
{
    // Going through the exact text leaves strtod the only rounding step.
    return std::strtod(ToString().c_str(), nullptr);
}

bool operator==(const Decimal& a, const Decimal& b)
{
    unsigned __int128 am = a.mantissa;
    unsigned __int128 bm = b.mantissa;
    int as = a.scale;
    int bs = b.scale;
    Reduce(am, as);
    Reduce(bm, bs);
    // Zero has no sign here: a negative zero equals a plain one, which the sign test below would
    // deny.
    if (am == 0 && bm == 0)
    {
        return true;
    }
    return a.negative == b.negative && am == bm && as == bs;
}

} // namespace game
