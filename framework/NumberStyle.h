#pragma once

#include "Decimal.h"

#include <cstdint>
#include <string_view>

namespace game
{

/// A culture-invariant number style: which parts a number text may have besides digits, leading and
/// trailing white space and a leading sign. The table cells and the tokenizer use different styles on
/// purpose; each caller picks its own.
struct NumberStyle
{
    bool decimalPoint = false; // "1.5", ".5", "5."
    bool exponent = false;     // "1e3", "2E-2"
    bool thousands = false;    // "1,000" (',' among the digits before the point, skipped)

    static constexpr NumberStyle Integer() { return {}; }

    static constexpr NumberStyle Float() { return {.decimalPoint = true, .exponent = true}; }

    static constexpr NumberStyle FloatThousands()
    {
        return {.decimalPoint = true, .exponent = true, .thousands = true};
    }

    /// False when the text does not parse in this style or the value does not fit the type. Integer types
    /// accept a point or exponent only when the value is whole ("1.0", "1e3").
    bool Parse(std::string_view text, std::int32_t& value) const;
    bool Parse(std::string_view text, std::int64_t& value) const;
    bool Parse(std::string_view text, std::uint32_t& value) const;
    bool Parse(std::string_view text, std::uint64_t& value) const;
    bool Parse(std::string_view text, float& value) const;
    bool Parse(std::string_view text, double& value) const;
    /// Exact: more than 28 decimal places are rounded half to even; a value of 2^96 or more does not parse.
    bool Parse(std::string_view text, Decimal& value) const;
};

} // namespace game
