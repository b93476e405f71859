#pragma once

#include <memory>
#include <string>

namespace engine
{

/// Shared by an object and every weak handle to it; cleared when the object is destroyed.
struct LifeToken
{
    bool alive = true;
    /// The object's memory is gone too (a destroyed node may wait a moment before it is freed).
    bool freed = false;
};

/// Base of everything a handle can point at: nodes, components and run-time assets.
/// Each object has a unique instance number for the run.
class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return _instanceId; }

    virtual const std::string& GetName() const = 0;

    /// False once destroyed, and while a destroy is pending (it counts as gone from then on).
    bool IsAlive() const { return _life->alive; }

    const std::shared_ptr<LifeToken>& GetLifeToken() const { return _life; }

protected:
    /// Handles read null from here on; called when a destroy is applied.
    void MarkDead() { _life->alive = false; }
    friend class Engine;

private:
    std::shared_ptr<LifeToken> _life;
    int _instanceId;
};

} // namespace engine
