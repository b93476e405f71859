#pragma once

#include "VListAssetT.h"
#include "VUtils.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <unordered_map>

namespace game
{

/// A list of assets with a text form that can be set together from key/value text, the keys being the
/// assets' variable names: remote configuration lands here at start-up. Values go through each asset's
/// FromJson, so a read-only number or text asset takes the value too (the remote value is meant to
/// win); every accepted value raises that asset's change event under its own rules.
class ConfigAsset : public VListAssetT<engine::Ref<VAsset>>
{
public:
    /// Variable name to asset, built at first use; the first asset with a name wins.
    const std::unordered_map<std::string, VAsset*>& assetMap();

    /// Applies each (key, JSON text) to the asset of that variable name. Unknown keys are skipped; an
    /// empty text logs "Empty value for key: " + key. True when at least one asset accepted its text.
    bool FromDictionary(const KeyTextList& data);
    bool FromDictionary(const std::map<std::string, std::string>& data);

    /// FromDictionary of key/TAB text; always true.
    bool FromKJson(const std::string& kjson);
    /// One "variableName<TAB>json" line per asset; "null" for an asset that no longer exists.
    std::string ToKJson();

    /// Authored as a list of variable-asset ids.
    bool LoadValue(const nlohmann::json& value, std::string& error) override;

private:
    bool Apply(const std::string& key, const std::string& text);

    std::unordered_map<std::string, VAsset*> _map;
    bool _mapBuilt = false;
};

} // namespace game
