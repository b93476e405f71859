#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace game
{

/// A scene component that keeps one static instance of its class T (T derives from Singleton<T>).
/// - Persistent (`IsPersistence`): the first instance is kept for the run and survives scene loads; a
///   later copy destroys its whole scene object silently.
/// - Otherwise: the most recently created instance wins.
/// Derived classes that override Register or Unregister call the base.
template <class T>
class Singleton : public engine::Behaviour
{
public:
    /// Authored: keep the first instance for the whole run and reject later ones.
    bool IsPersistence = false;

    /// The current instance; null before the first one and after it is destroyed.
    static T* Instance() { return m_Instance.Get(); }

    static void Instance(T* value) { m_Instance = engine::Ref<T>(value); }

    void Awake() override { Register(); }

    void OnDestroy() override { Unregister(); }

    virtual void Register()
    {
        T* self = static_cast<T*>(this);
        if (!IsPersistence)
        {
            m_Instance = engine::Ref<T>(self);
            return;
        }
        T* current = m_Instance.Get();
        if (current == self)
        {
            return;
        }
        if (current != nullptr)
        {
            GetEngine().Destroy(&GetNode());
            return;
        }
        m_Instance = engine::Ref<T>(self);
        engine::Node* root = &GetNode();
        while (root->GetParent() != nullptr)
        {
            root = root->GetParent();
        }
        GetEngine().GetScenes().KeepAlive(*root);
    }

    /// Clears the instance only when it is this one (a rejected or replaced copy leaves it).
    virtual void Unregister()
    {
        if (m_Instance.Get() == static_cast<T*>(this))
        {
            m_Instance.Reset();
        }
    }

private:
    static inline engine::Ref<T> m_Instance;
};

} // namespace game
