#pragma once

#include "VAsset.h"

namespace game
{

class BoolAsset : public VAssetT<bool>, public IPrimityT
{
public:
    bool IsEqualT(const bool& first, const bool& second) const override { return first == second; }

    /// "true" or "1" in any case reads true, any other text false; always accepted, but a read-only
    /// asset refuses a different value as SetValue does.
    bool FromJson(const std::string& json) override;

    std::string ToJson() override { return _value ? "true" : "false"; }

    bool LoadValue(const nlohmann::json& value, std::string& error) override;
};

} // namespace game
