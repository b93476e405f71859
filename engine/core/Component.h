#pragma once

#include "Object.h"

#include <string>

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
    size_t _updateSlot = static_cast<size_t>(-1);
};

} // namespace engine
