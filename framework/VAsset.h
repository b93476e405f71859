#pragma once

#include "AssetObject.h"
#include "Dynamic.h"
#include "ISupportJson.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace game
{

class VEvent;
class VAsset;

/// Declared for authored data; no behaviour depends on it (variable assets persist nothing).
enum class VAssetType
{
    Default = 0,
    Runtime = 1,
    Persistent = 2,
};

/// A marker for the primitive assets with a text form.
class IPrimityT : public virtual ISupportJson
{};

class IFloat
{
public:
    virtual ~IFloat() = default;
    virtual float floatValue() const = 0;
};

class IInt
{
public:
    virtual ~IInt() = default;
    virtual int intValue() const = 0;
};

/// An asset whose value is a record that exposes fields as child assets (class assets).
class IParentAsset
{
public:
    virtual ~IParentAsset() = default;
    virtual void OnChildAssetChange(VAsset* child) = 0;
    virtual void CopyChangesToChildren() = 0;
};

/// A variable asset: a named authored object holding one typed value that raises `onChange` when the
/// value changes. Components share state through it without knowing each other. Assets live for the
/// run (the asset library owns them); `parent` and `onChange` are plain links to other assets.
class VAsset : public AssetObject
{
public:
    // --- Authored fields ---
    bool readOnly = false;
    bool debugChange = false;
    bool check4Changes = true;
    bool bubbleEvents = true;
    VAsset* parent = nullptr;
    std::string idFromParent;
    VEvent* onChange = nullptr;
    // Editor display data, kept so authored files round-trip; no effect at run time.
    std::string subName;
    bool drawDefault = false;
    bool allowDelete = false;
    bool pauseOnChange = false;

    /// The key configuration assets address this asset by: the authored name, or else the asset's name
    /// lower-cased with "." replaced by "_", fixed at the first read.
    const std::string& variableName();

    void SetVariableName(std::string name) { _variableName = std::move(name); }

    /// Raises `onChange`, then tells the parent when `bubble`. Listener exceptions pass through.
    virtual void TriggerChange(bool bubble);
    virtual Dynamic GetRawValue() = 0;
    /// Casts `raw` to the value type (InvalidCastException when it holds another) and sets it.
    virtual bool SetRawValue(
        const Dynamic& raw,
        std::optional<bool> overrideCheck4Changes,
        std::optional<bool> overrideBubble,
        bool triggerChange) = 0;

    void SetValueRaw(const Dynamic& raw, std::optional<bool> check4Changes, std::optional<bool> bubble);

    Dynamic GetValueRaw() { return GetRawValue(); }

    Dynamic rawValue() { return GetRawValue(); }

    void rawValue(const Dynamic& raw) { SetRawValue(raw, std::nullopt, std::nullopt, true); }

    template <class T>
    T GetValueT()
    {
        return GetRawValue().Cast<T>();
    }

    /// Announces an edit made in place: raises the change event even though the value compares equal,
    /// and tells the parent. Does nothing on a read-only asset.
    void FinishEditValueDirectly();

    /// Writes an information line when `debugChange` is set.
    void DebugChange(std::string_view text) const;
    static void LogWarning(std::string_view message);

    /// The authored fields every variable asset has; derived types add theirs.
    template <class T>
    static void Describe(engine::TypeBuilder<T>& type)
    {
        type.template Field<bool>("readOnly", &T::readOnly)
            .template Field<bool>("debugChange", &T::debugChange)
            .template Field<bool>("check4Changes", &T::check4Changes)
            .template Field<bool>("bubbleEvents", &T::bubbleEvents)
            .template Field<std::string>("idFromParent", &T::idFromParent)
            .template Field<std::string>("subName", &T::subName)
            .template Field<bool>("drawDefault", &T::drawDefault)
            .template Field<bool>("allowDelete", &T::allowDelete)
            .template Field<bool>("pauseOnChange", &T::pauseOnChange);
    }

    /// The class assets' children, for the asset library; null for other assets.
    virtual class VContainer* ChildContainer() { return nullptr; }

    /// Reads the authored "value" of the asset file. False with `error` set when it does not fit.
    virtual bool LoadValue(const nlohmann::json& value, std::string& error) = 0;

private:
    std::string _variableName;
};

/// A variable asset holding a T.
template <class T>
class VAssetT : public VAsset
{
public:
    const T& Value() const { return _value; }

    /// The value of `asset`, or T's default when there is no asset.
    static T ValueOf(const VAssetT* asset) { return asset ? asset->_value : T{}; }

    virtual bool IsEqualT(const T& first, const T& second) const = 0;

    /// Stores `v` unless the asset is read-only (a different value is refused with a warning) or change
    /// detection is on and `v` equals the current value; then raises the change event when
    /// `triggerChange`. Absent overrides take the asset's own check4Changes and bubbleEvents. True when
    /// stored.
    virtual bool SetValue(
        T v,
        std::optional<bool> overrideCheck4Changes = std::nullopt,
        std::optional<bool> overrideBubble = std::nullopt,
        bool triggerChange = true)
    {
        if (readOnly)
        {
            if (!IsEqualT(v, _value))
            {
                LogWarning(
                    ToString() + " is [READONLY]\n Failed to change value " + Dynamic(_value).ToText() + " --> " +
                    Dynamic(v).ToText());
            }
            return false;
        }
        bool check = overrideCheck4Changes.value_or(check4Changes);
        bool bubble = overrideBubble.value_or(bubbleEvents);
        if (check && IsEqualT(v, _value))
        {
            return false;
        }
        _value = std::move(v);
        if (auto* parentAsset = dynamic_cast<IParentAsset*>(this))
        {
            parentAsset->CopyChangesToChildren();
        }
        if (triggerChange)
        {
            TriggerChange(bubble);
        }
        return true;
    }

    Dynamic GetRawValue() override { return Dynamic(_value); }

    bool SetRawValue(
        const Dynamic& raw,
        std::optional<bool> overrideCheck4Changes,
        std::optional<bool> overrideBubble,
        bool triggerChange) override
    {
        return SetValue(CastRaw(raw), overrideCheck4Changes, overrideBubble, triggerChange);
    }

protected:
    /// Null is allowed for references only; a value type must be held exactly.
    static T CastRaw(const Dynamic& raw)
    {
        if constexpr (!IsEngineRef<T>::value && !std::is_pointer_v<T>)
        {
            if (raw.IsNull() && !IsNullable())
            {
                throw InvalidCastException("Specified cast is not valid: null is no " + TypeNameOf(typeid(T)));
            }
        }
        return raw.Cast<T>();
    }

    static bool IsNullable()
    {
        return std::is_same_v<T, std::string> || requires(T value)
        {
            value == nullptr;
        };
    }

    T _value{};
};

} // namespace game
