#pragma once

#include "VAsset.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// A colour asset. It has no text form, so it never belongs in a configuration asset.
class ColorAsset : public VAssetT<engine::Color>, public ISupportJson
{
public:
    /// Equal when the squared channel differences sum to less than 9.99999944e-11.
    bool IsEqualT(const engine::Color& first, const engine::Color& second) const override;

    /// Not supported: throws std::logic_error.
    bool FromJson(const std::string& json) override;
    std::string ToJson() override;
    bool LoadValue(const nlohmann::json& value, std::string& error) override;
};

} // namespace game
