#pragma once

#include "VAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <typeinfo>

namespace game
{

/// A reference asset of any target type.
class IVRef
{
public:
    virtual ~IVRef() = default;
    virtual const std::type_info& targetTypeT() const = 0;
    virtual engine::Object* currentRefObject() const = 0;
    virtual void currentRefObject(engine::Object* value) = 0;
};

/// A marker for references to components.
class IVRefComponent
{
public:
    virtual ~IVRefComponent() = default;
};

/// A reference asset: two values are equal when they denote the same engine object (a destroyed object
/// counts as none).
template <class T>
class VRefTBase : public VAssetT<engine::Ref<T>>
{
public:
    bool IsEqualT(const engine::Ref<T>& first, const engine::Ref<T>& second) const override
    {
        return first.Get() == second.Get();
    }

    bool LoadValue(const nlohmann::json& value, std::string& error) override
    {
        if (!value.is_null())
        {
            error = "a reference asset is set by the component that publishes it; author null";
            return false;
        }
        return true;
    }
};

/// Publishes one scene object for components that cannot reference it directly. The publisher sets
/// `currentRef` when it starts; readers get null once the object is destroyed.
template <class T>
class VRefT : public VRefTBase<T>, public IVRef
{
public:
    /// Editor data; no effect at run time.
    std::string globalId;

    const std::type_info& targetTypeT() const override { return typeid(T); }

    T* currentRef() const { return this->_value.Get(); }

    /// Change detection as the asset says, bubbling forced on.
    void currentRef(T* value) { this->SetValue(engine::Ref<T>(value), std::nullopt, true, true); }

    engine::Object* currentRefObject() const override { return this->_value.Get(); }

    /// Throws InvalidCastException for an object of another type; null is allowed.
    void currentRefObject(engine::Object* value) override
    {
        T* typed = dynamic_cast<T*>(value);
        if (value != nullptr && typed == nullptr)
        {
            throw InvalidCastException(
                "Specified cast is not valid: a " + TypeNameOf(typeid(*value)) + " is no " + TypeNameOf(typeid(T)));
        }
        currentRef(typed);
    }

    /// The object held by `asset`, or null when there is no asset.
    static T* RefOf(const VRefT* asset) { return asset ? asset->currentRef() : nullptr; }
};

template <class T>
requires std::derived_from<T, engine::Component>

class VRef_ComponentT : public VRefT<T>, public IVRefComponent
{};

// The transform of a scene object is its node in this engine.
class VRef_Transform : public VRefT<engine::Node>
{};

class VRef_SceneObject : public VRefT<engine::Node>
{};

class VRef_Behaviour : public VRef_ComponentT<engine::Behaviour>
{};

class VRef_EngineObject : public VRefT<engine::Object>
{};

} // namespace game
