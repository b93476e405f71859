/*
 * Fills the asset's text by two routes: FromJson takes the string as it is, unparsed, while
 * LoadValue accepts only a JSON string value.
 */
#include "StringAsset.h"

namespace game
{

bool StringAsset::FromJson(const std::string& json)
{
    if (json.empty() && notEmpty)
    {
        return false;
    }
    _value = json;
    FinishEditValueDirectly();
    return true;
}

bool StringAsset::LoadValue(const nlohmann::json& value, std::string& error)
{
    if (!value.is_string())
    {
        error = "expected a text";
        return false;
    }
    _value = value.get<std::string>();
    return true;
}

} // namespace game
