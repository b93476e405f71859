/*
 * Reads a bool leniently from text, through SetValue, and strictly from JSON, straight into the
 * stored value.
 */
#include "BoolAsset.h"

namespace game
{

bool BoolAsset::FromJson(const std::string& json)
{
    std::string lower = json;
    // Only ASCII letters are lowered and spaces stay, so " true" reads false.
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    SetValue(lower == "true" || lower == "1", false, true, true);
    return true;
}

bool BoolAsset::LoadValue(const nlohmann::json& value, std::string& error)
{
    if (!value.is_boolean())
    {
        error = "expected true or false";
        return false;
    }
    _value = value.get<bool>();
    return true;
}

} // namespace game
