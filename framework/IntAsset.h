#pragma once

#include "VAsset.h"

namespace game
{

/// A number asset; ++ and -- go through the setter, so the change rules apply.
class IntAsset : public VAssetT<int>, public IFloat, public IInt, public IPrimityT
{
public:
    bool IsEqualT(const int& first, const int& second) const override { return first == second; }

    float floatValue() const override { return static_cast<float>(_value); }

    /// Truncated toward zero (saturated at the int range).
    int intValue() const override;

    /// Parses the invariant text; on success stores it directly (a read-only asset too) and announces
    /// the edit with FinishEditValueDirectly. False for text that is no number.
    bool FromJson(const std::string& json) override;
    std::string ToJson() override;
    bool LoadValue(const nlohmann::json& value, std::string& error) override;

    IntAsset& operator++()
    {
        SetValue(_value + 1);
        return *this;
    }

    IntAsset& operator--()
    {
        SetValue(_value - 1);
        return *this;
    }
};

} // namespace game
