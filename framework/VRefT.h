#pragma once

#include "VAsset.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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

class VRef_Animator : public VRef_ComponentT<engine::Animator>
{};

class VRef_AudioSource : public VRef_ComponentT<engine::AudioSource>
{};

class VRef_Camera : public VRef_ComponentT<engine::Camera>
{};

class VRef_Collider : public VRef_ComponentT<engine::Collider>
{};

class VRef_Behaviour : public VRef_ComponentT<engine::Behaviour>
{};

// The engine draws meshes only, so its renderer component is the mesh renderer.
class VRef_Renderer : public VRef_ComponentT<engine::MeshRenderer>
{};

class VRef_Rigidbody : public VRef_ComponentT<engine::Rigidbody>
{};

class VRef_Image : public VRef_ComponentT<engine::ui::Image>
{};

class VRef_RectTransform : public VRef_ComponentT<engine::ui::RectTransform>
{};

class VRef_Text : public VRef_ComponentT<engine::ui::Text>
{};

// The transform of a scene object is its node in this engine.
class VRef_Transform : public VRefT<engine::Node>
{};

class VRef_AnimatorController : public VRefT<engine::AnimatorController>
{};

class VRef_AudioClip : public VRefT<engine::AudioClip>
{};

class VRef_SceneObject : public VRefT<engine::Node>
{};

class VRef_EngineObject : public VRefT<engine::Object>
{};

} // namespace game
