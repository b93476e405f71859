#pragma once

#include <string_view>

namespace game
{

/// The invariant number texts of the variable assets' JSON forms. Each accepts leading and trailing
/// white space and a leading sign; floats add a decimal point and an exponent; doubles also accept ","
/// group separators in the integer part ("1,5" reads 15). No culture is consulted. A text that does not
/// parse, or is out of range, gives false and leaves `value` unchanged.
class NumberStyles
{
public:
    static bool TryParseInt(std::string_view text, int& value);
    static bool TryParseFloat(std::string_view text, float& value);
    static bool TryParseDouble(std::string_view text, double& value);
};

} // namespace game
