#pragma once

#include "Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine
{

class Engine;
class Node;

/// A part of a node. Hooks run in the engine's lifecycle order:
/// Awake when the node is first active, OnEnable/OnDisable as it becomes active and enabled or stops
/// being so, Start before the first Update, Update and LateUpdate every frame, OnDestroy once when a
/// destroy is applied (only if Awake ran). Game-root calls (RegisterApi, StartComponent, ...) are
/// ordinary methods of game components, not hooks.
class Component : public Object
{
public:
    /// The per-frame hooks the engine keeps a list for: only components whose class overrides one are visited.
    enum Hooks : uint8_t
    {
        kUpdateHook = 1,
        kLateUpdateHook = 2,
        kAllHooks = kUpdateHook | kLateUpdateHook,
    };

    /// The per-frame hooks class T overrides, anywhere between Component and T. A name that cannot be
    /// inspected (overloaded) counts as overridden.
    template <class T>
    static constexpr uint8_t HooksOf()
    {
        uint8_t hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
        {
            hooks |= kUpdateHook;
        }
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
        {
            hooks |= kLateUpdateHook;
        }
        return hooks;
    }

    /// A component of type T that knows its hooks; components made otherwise are visited by every pass.
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->_hooks = HooksOf<T>();
        return component;
    }

    Component() = default;
    ~Component() override;

    Node& GetNode() const { return *_node; }

    Engine& GetEngine() const;
    const std::string& GetName() const override;

    /// True for components that have no enabled switch (they count as always enabled).
    virtual bool IsEnabled() const { return true; }

    bool IsActiveAndEnabled() const { return _activeAndEnabled; }

    bool HasAwoken() const { return _awoken; }

    virtual void Awake() {}

    virtual void OnEnable() {}

    virtual void Start() {}

    virtual void Update() {}

    virtual void LateUpdate() {}

    virtual void OnDisable() {}

    virtual void OnDestroy() {}

    virtual void OnApplicationPause(bool /*paused*/) {}

    virtual void OnApplicationFocus(bool /*focused*/) {}

    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class Node;
    friend class Behaviour;

    Node* _node = nullptr;
    bool _awoken = false;
    bool _started = false;
    bool _activeAndEnabled = false;
    bool _destroyPending = false;
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    // Positions in the engine's lists: every component, Update, LateUpdate.
    uint32_t _slot = kNoSlot;
    uint32_t _updateSlot = kNoSlot;
    uint32_t _lateUpdateSlot = kNoSlot;
    uint8_t _hooks = kAllHooks;
};

} // namespace engine
