#pragma once

#include "VAsset.h"

namespace game
{

class StringAsset : public VAssetT<std::string>, public IPrimityT
{
public:
    /// Refuse a null text from JSON. Texts are never null here; kept for authored data.
    bool notNull = false;
    /// Refuse an empty text from JSON.
    bool notEmpty = false;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& type)
    {
        VAsset::Describe(type);
        type.template Field<bool>("notNull", &T::notNull).template Field<bool>("notEmpty", &T::notEmpty);
    }

    bool IsEqualT(const std::string& first, const std::string& second) const override { return first == second; }

    /// Stores the text directly (a read-only asset too) and announces the edit; false, unchanged, for an
    /// empty text when `notEmpty`.
    bool FromJson(const std::string& json) override;

    std::string ToJson() override { return _value; }

    bool LoadValue(const nlohmann::json& value, std::string& error) override;
};

/// Authored text that is either fixed or taken from a string asset.
struct VString
{
    bool useAsset = false;
    StringAsset* _asset = nullptr;
    std::string _target;

    std::string target() const { return useAsset ? StringAsset::ValueOf(_asset) : _target; }
};

} // namespace game
