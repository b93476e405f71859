/*
 * Converts a float asset to an int and to and from text and JSON. Both readers leave `_value`
 * untouched on bad input. FromJson announces the edit after storing, while LoadValue stores
 * without announcing.
 */
#include "FloatAsset.h"

#include "NumberStyles.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game
{

int FloatAsset::intValue() const
{
    if constexpr (std::is_same_v<float, int>)
    {
        return _value;
    }
    else
    {
        // NaN compares false with everything, so it would slip past both range checks into an
        // undefined cast.
        if (std::isnan(_value))
        {
            return 0;
        }
        // As a float the int maximum rounds up to 2147483648, hence `>=`.
        if (_value >= static_cast<float>(std::numeric_limits<int>::max()))
        {
            return std::numeric_limits<int>::max();
        }
        if (_value <= static_cast<float>(std::numeric_limits<int>::min()))
        {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(_value);
    }
}

bool FloatAsset::FromJson(const std::string& json)
{
    float parsed{};
    if (!NumberStyles::TryParseFloat(json, parsed))
    {
        return false;
    }
    _value = parsed;
    FinishEditValueDirectly();
    return true;
}

std::string FloatAsset::ToJson()
{
    char buffer[64];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), _value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

bool FloatAsset::LoadValue(const nlohmann::json& value, std::string& error)
{
    if (!(value.is_number()))
    {
        error = "expected a number";
        return false;
    }
    _value = value.get<float>();
    return true;
}

} // namespace game
