#pragma once

#include "VAsset.h"

namespace game
{

/// A number asset; ++ and -- go through the setter, so the change rules apply.
class DoubleAsset : public VAssetT<double>, public IFloat, public IInt, public IPrimityT
{
public:
    // Exact comparison: a NaN never equals anything.
    bool IsEqualT(const double& first, const double& second) const override { return first == second; }

    float floatValue() const override { return static_cast<float>(_value); }

    /// Truncated toward zero (saturated at the int range).
    int intValue() const override;

    /// Parses the invariant text; on success stores it directly (a read-only asset too) and announces
    /// the edit with FinishEditValueDirectly. False for text that is no number.
    bool FromJson(const std::string& json) override;
    std::string ToJson() override;
    bool LoadValue(const nlohmann::json& value, std::string& error) override;

    DoubleAsset& operator++()
    {
        SetValue(_value + 1);
        return *this;
    }

    DoubleAsset& operator--()
    {
        SetValue(_value - 1);
        return *this;
    }
};

} // namespace game
