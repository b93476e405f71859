/*
 * Gives an int asset its int view and its text and JSON forms. Both readers keep the old `_value`
 * when the input is refused. FromJson announces the edit once the new value is in place; LoadValue
 * does not.
 */
#include "IntAsset.h"

#include "NumberStyles.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game
{

int IntAsset::intValue() const
{
    if constexpr (std::is_same_v<int, int>)
    {
        return _value;
    }
    else
    {
        if (std::isnan(_value))
        {
            return 0;
        }
        if (_value >= static_cast<int>(std::numeric_limits<int>::max()))
        {
            return std::numeric_limits<int>::max();
        }
        if (_value <= static_cast<int>(std::numeric_limits<int>::min()))
        {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(_value);
    }
}

bool IntAsset::FromJson(const std::string& json)
{
    int parsed{};
    if (!NumberStyles::TryParseInt(json, parsed))
    {
        return false;
    }
    _value = parsed;
    FinishEditValueDirectly();
    return true;
}

std::string IntAsset::ToJson()
{
    char buffer[64];
    // The longest int, -2147483648, takes 11 characters, so the buffer cannot run out.
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), _value);
    return std::string(buffer, result.ptr);
}

bool IntAsset::LoadValue(const nlohmann::json& value, std::string& error)
{
    // The JSON number's form matters: 3 is accepted, but 3.0 is held as floating point and
    // refused.
    if (!(value.is_number_integer()))
    {
        error = "expected an integer";
        return false;
    }
    _value = value.get<int>();
    return true;
}

} // namespace game
