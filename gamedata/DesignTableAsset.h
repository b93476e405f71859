#pragma once

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "framework/VListAssetTSV.h"

#include <stdexcept>
#include <string>

namespace game
{

/// A design table loaded from assets: its variable file names the table file as its value,
/// {"type": "DsMiscAsset", "value": "ds_misc"} reading "tables/ds_misc.tsv" of the running engine's
/// assets. An array value is read as rows in JSON, as for any list asset.
template <class T>
class DesignTableAsset : public VListAssetTSV<T>
{
public:
    /// The table file's id, once loaded from one.
    const std::string& tableId() const { return _tableId; }

    bool LoadValue(const nlohmann::json& value, std::string& error) override
    {
        if (!value.is_string())
        {
            return VListAssetTSV<T>::LoadValue(value, error);
        }
        const std::string id = value.get<std::string>();
        const std::string file = "tables/" + id + ".tsv";
        if (!engine::Engine::HasCurrent())
        {
            error = file + ": no engine to read it from";
            return false;
        }
        std::optional<std::string> text = engine::Engine::Current().GetAssets().ReadText("tables", id, ".tsv", &error);
        if (!text)
        {
            return false;
        }
        try
        {
            // Stored directly, as every asset value read from its file (a read-only table too).
            this->_value = std::make_shared<std::vector<T>>(TSVTable::ReadRows<T>(*text, this->defaultListSize));
        }
        catch (const std::out_of_range& tooLong)
        {
            error = file + ": " + tooLong.what();
            return false;
        }
        _tableId = id;
        return true;
    }

private:
    std::string _tableId;
};

} // namespace game
