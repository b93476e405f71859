/*
 * Turns number text into integers, floating-point values or decimals under a style that says which
 * notations are allowed. Decompose first reduces the text to a sign, significant digits and a
 * power of ten, without losing precision. One of three converters then fits that form to the
 * target type and checks its range. The caller's value is written only on success, so a failed
 * parse leaves it as it was.
 */
#include "NumberStyle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace game
{
namespace
{

// Exponents beyond this are out of any type's range; clamping keeps the arithmetic from overflowing.
constexpr long kMaxExponent = 100000;

// The range from tab to carriage return also covers line feed, vertical tab and form feed,
// whatever the locale.
bool IsWhite(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number text taken apart: value = (negative ? -1 : 1) * digits * 10^exponent.
struct Decomposed
{
    bool negative = false;
    std::string digits; // no leading zeros; empty for zero
    long exponent = 0;
};

// Scans left to right and succeeds only if the whole text is used up. With all parts allowed,
// "1,234.50" first gives digits 123450 and exponent -2, then 12345 and -1 once the trailing zero
// is moved.
bool Decompose(std::string_view text, const NumberStyle& style, Decomposed& out)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsWhite(text[i]))
    {
        ++i;
    }
    if (i < n && (text[i] == '+' || text[i] == '-'))
    {
        out.negative = text[i] == '-';
        ++i;
    }
    bool anyDigit = false;
    bool inFraction = false;
    for (; i < n; ++i)
    {
        const char c = text[i];
        if (IsDigit(c))
        {
            anyDigit = true;
            // Leading zeros are not stored, but they still count as digits and still lower the
            // exponent after the point: "0.05" gives digits "5" and exponent -2.
            if (!(c == '0' && out.digits.empty()))
            {
                out.digits.push_back(c);
            }
            if (inFraction)
            {
                --out.exponent;
            }
        }
        else if (c == '.' && style.decimalPoint && !inFraction)
        {
            inFraction = true;
        }
        else if (c == ',' && style.thousands && anyDigit && !inFraction)
        {
            // Group separator: skipped.
        }
        else
        {
            break;
        }
    }
    // A lone sign or point is refused here, while ".5" and "5." pass.
    if (!anyDigit)
    {
        return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E') && style.exponent)
    {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == '+' || text[j] == '-'))
        {
            negativeExponent = text[j] == '-';
            ++j;
        }
        // Without a digit after the 'e', i stays on the 'e' and the end check below refuses the
        // text, as with "1e".
        if (j < n && IsDigit(text[j]))
        {
            long exponent = 0;
            for (; j < n && IsDigit(text[j]); ++j)
            {
                // Clamping at each step keeps the product small however many exponent digits
                // follow.
                exponent = std::min(kMaxExponent, exponent * 10 + (text[j] - '0'));
            }
            out.exponent += negativeExponent ? -exponent : exponent;
            i = j;
        }
    }
    while (i < n && IsWhite(text[i]))
    {
        ++i;
    }
    if (i != n)
    {
        return false;
    }
    // Trailing zeros of the digits move into the exponent, so whole values need no fraction test.
    while (!out.digits.empty() && out.digits.back() == '0')
    {
        out.digits.pop_back();
        ++out.exponent;
    }
    return true;
}

// Works on the digits alone, never through floating point, so large 64-bit values stay exact.
template <typename T>
bool ToInteger(const Decomposed& number, T& value)
{
    // Zero is settled before the sign and exponent tests, so "-0" is accepted for unsigned types
    // and "0e50" for any integer type.
    if (number.digits.empty())
    {
        value = 0;
        return true;
    }
    // The digits have no trailing zeros by now, so a negative exponent means a real fraction:
    // "1.50" is refused, while "1.0" arrives with exponent 0. A nonzero value with an exponent
    // above 20 is too large even for 64 bits.
    if (number.exponent < 0 || number.exponent > 20 || (number.negative && std::is_unsigned_v<T>))
    {
        return false;
    }
    // Magnitude limit: the type's max, or one more for the most negative signed value.
    const unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<T>::max()) +
                                     (number.negative && std::is_signed_v<T> ? 1ULL : 0ULL);
    unsigned long long magnitude = 0;
    const std::size_t totalDigits = number.digits.size() + static_cast<std::size_t>(number.exponent);
    for (std::size_t k = 0; k < totalDigits; ++k)
    {
        // Positions past the stored digits stand for the exponent's zeros: "1e3" runs four rounds,
        // 1, 10, 100, 1000.
        const unsigned digit = k < number.digits.size() ? static_cast<unsigned>(number.digits[k] - '0') : 0U;
        // Tests before multiplying, so magnitude itself cannot overflow. For a 32-bit signed type,
        // 214748364 followed by 8 is refused when positive (limit 2147483647) and accepted when
        // negative (limit 2147483648).
        if (magnitude > (limit - digit) / 10)
        {
            return false;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (number.negative)
    {
        // Two's complement negation through the unsigned type avoids overflow at the minimum.
        value = static_cast<T>(0ULL - magnitude);
    }
    else
    {
        value = static_cast<T>(magnitude);
    }
    return true;
}

template <typename T>
bool ToFloating(const Decomposed& number, T& value)
{
    if (number.digits.empty())
    {
        value = number.negative ? -T(0) : T(0);
        return true;
    }
    // The value lies from 10^(magnitude-1) up to, but not including, 10^magnitude: 1234.5 has
    // digits 12345 and exponent -1, so magnitude is 4. This settles hopeless sizes without a
    // conversion.
    const long magnitude = number.exponent + static_cast<long>(number.digits.size());
    constexpr long kTooSmall = std::numeric_limits<T>::min_exponent10 - std::numeric_limits<T>::max_digits10 - 2;
    if (magnitude < kTooSmall)
    {
        value = number.negative ? -T(0) : T(0);
        return true;
    }
    if (magnitude > std::numeric_limits<T>::max_exponent10 + 1)
    {
        return false;
    }
    // The digits form a whole number with the exponent attached, such as "12345e-1". The sign is
    // left out and applied at the end, so a value that underflows keeps it too.
    const std::string text = number.digits + "e" + std::to_string(number.exponent);
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars reports overflow and underflow with the same error and leaves parsed unchanged,
    // so the decimal size has to tell them apart.
    if (error == std::errc::result_out_of_range)
    {
        // Underflow reads as zero; overflow does not parse.
        if (magnitude > 0)
        {
            return false;
        }
        parsed = T(0);
    }
    else if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed))
    {
        return false;
    }
    value = number.negative ? -parsed : parsed;
    return true;
}

template <typename T>
bool ParseInteger(std::string_view text, const NumberStyle& style, T& value)
{
    Decomposed number;
    return Decompose(text, style, number) && ToInteger(number, value);
}

template <typename T>
bool ParseFloating(std::string_view text, const NumberStyle& style, T& value)
{
    Decomposed number;
    return Decompose(text, style, number) && ToFloating(number, value);
}

// A decimal's mantissa must stay below 2^96. The 128-bit type leaves room for one more
// multiplication by ten before each check.
constexpr unsigned __int128 kDecimalLimit = static_cast<unsigned __int128>(1) << 96;

// digits x 10^exponent as a decimal; the places beyond the last kept one are rounded half to even.
bool ToDecimal(const Decomposed& number, Decimal& value)
{
    Decimal result;
    result.negative = number.negative;
    long exponent = number.exponent;
    std::string digits = number.digits;
    // Keep at most 28 places: the dropped digits round the kept ones.
    const long dropped = std::max(0L, -exponent - Decimal::kMaxScale);
    // Digits 125 with exponent -30 have two places too many: 1 is kept, 25 is dropped, and the
    // exponent becomes -28.
    std::string droppedDigits;
    if (dropped > 0)
    {
        const long keep = static_cast<long>(digits.size()) - dropped;
        droppedDigits = keep > 0 ? digits.substr(static_cast<std::size_t>(keep)) : digits;
        if (keep < 0)
        {
            // Restores the zeros between the kept places and the first stored digit. Digit 7 with
            // exponent -30 drops "07", which rounds down; without the zero it would look like more
            // than half.
            droppedDigits.insert(0, static_cast<std::size_t>(-keep), '0');
        }
        digits = keep > 0 ? digits.substr(0, static_cast<std::size_t>(keep)) : std::string();
        exponent += dropped;
    }
    unsigned __int128 mantissa = 0;
    for (char digit : digits)
    {
        mantissa = mantissa * 10 + static_cast<unsigned>(digit - '0');
        if (mantissa >= kDecimalLimit)
        {
            return false;
        }
    }
    if (!droppedDigits.empty())
    {
        const bool aboveHalf = droppedDigits[0] > '5' || (droppedDigits[0] == '5' &&
                                                          droppedDigits.find_first_not_of('0', 1) != std::string::npos);
        const bool half = droppedDigits[0] == '5' && !aboveHalf;
        // An exact half goes to the even neighbour: a dropped "5" leaves 2 as 2 but turns 3 into
        // 4.
        if (aboveHalf || (half && mantissa % 2 == 1))
        {
            ++mantissa;
        }
    }
    // Runs only when nothing was dropped, since dropping leaves the exponent at -28. A decimal's
    // scale cannot be negative, so positive powers go into the mantissa.
    for (; exponent > 0; --exponent)
    {
        mantissa *= 10;
        if (mantissa >= kDecimalLimit)
        {
            return false;
        }
    }
    // Rounding up may have just reached the limit.
    if (mantissa >= kDecimalLimit)
    {
        return false;
    }
    result.mantissa = mantissa;
    // The exponent is zero or negative here, so the scale is 0 to 28. "1.50" gives mantissa 15 and
    // scale 1, while "0.00" keeps scale 2 because zero has no digits to strip.
    result.scale = static_cast<int>(-exponent);
    value = result;
    return true;
}

} // namespace

bool NumberStyle::Parse(std::string_view text, Decimal& value) const
{
    Decomposed number;
    // The converter runs only after a complete decomposition, so it never sees a half-read number.
    return Decompose(text, *this, number) && ToDecimal(number, value);
}

bool NumberStyle::Parse(std::string_view text, std::int32_t& value) const
{
    return ParseInteger(text, *this, value);
}

bool NumberStyle::Parse(std::string_view text, std::int64_t& value) const
{
    return ParseInteger(text, *this, value);
}

bool NumberStyle::Parse(std::string_view text, std::uint32_t& value) const
{
    return ParseInteger(text, *this, value);
}

bool NumberStyle::Parse(std::string_view text, std::uint64_t& value) const
{
    return ParseInteger(text, *this, value);
}

bool NumberStyle::Parse(std::string_view text, float& value) const
{
    return ParseFloating(text, *this, value);
}

bool NumberStyle::Parse(std::string_view text, double& value) const
{
    return ParseFloating(text, *this, value);
}

} // namespace game
