/*
 * Sets the assets of a list from key/value text and writes them back as text. Each FromDictionary
 * overload sends its pairs one by one to Apply, which finds the asset in the name map and hands
 * the text to its FromJson. FromKJson first splits its text into such pairs.
 */
#include "ConfigAsset.h"

namespace game
{

const std::unordered_map<std::string, VAsset*>& ConfigAsset::assetMap()
{
    // Filled once: a later change to the list or to a variable name does not reach the map.
    if (!_mapBuilt)
    {
        _mapBuilt = true;
        for (const engine::Ref<VAsset>& entry : *GetList())
        {
            if (VAsset* asset = entry.Get())
            {
                _map.emplace(asset->variableName(), asset);
            }
        }
    }
    return _map;
}

bool ConfigAsset::Apply(const std::string& key, const std::string& text)
{
    const auto& map = assetMap();
    auto found = map.find(key);
    if (found == map.end())
    {
        return false;
    }
    if (text.empty())
    {
        LogWarning("Empty value for key: " + key);
        return false;
    }
    auto* target = dynamic_cast<ISupportJson*>(found->second);
    if (target == nullptr)
    {
        LogWarning("Config key " + key + " names " + found->second->ToString() + ", which has no text form");
        return false;
    }
    return target->FromJson(text);
}

bool ConfigAsset::FromDictionary(const KeyTextList& data)
{
    bool accepted = false;
    for (const auto& [key, text] : data)
    {
        // Apply stands left of || so that it runs for each pair; the other way round, the first
        // success would skip the rest.
        accepted = Apply(key, text) || accepted;
    }
    return accepted;
}

bool ConfigAsset::FromDictionary(const std::map<std::string, std::string>& data)
{
    bool accepted = false;
    for (const auto& [key, text] : data)
    {
        accepted = Apply(key, text) || accepted;
    }
    return accepted;
}

bool ConfigAsset::FromKJson(const std::string& kjson)
{
    FromDictionary(VUtils::ReadKJson(kjson, '\t'));
    return true;
}

std::string ConfigAsset::ToKJson()
{
    std::string text;
    for (const engine::Ref<VAsset>& entry : *GetList())
    {
        VAsset* asset = entry.Get();
        // A cast of a null pointer gives null, so the test for a missing asset can follow it.
        auto* json = dynamic_cast<ISupportJson*>(asset);
        if (asset == nullptr)
        {
            text += "null\tnull\n";
            continue;
        }
        text += asset->variableName() + "\t" + (json ? json->ToJson() : std::string("null")) + "\n";
    }
    return text;
}

bool ConfigAsset::LoadValue(const nlohmann::json& value, std::string& error)
{
    // The ids are resolved by the asset library, which knows the other assets.
    if (!value.is_array())
    {
        error = "expected a list of variable-asset ids";
        return false;
    }
    return true;
}

} // namespace game
