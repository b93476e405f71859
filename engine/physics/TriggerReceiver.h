#pragma once

namespace engine
{

class Collider;

/// Implemented by components that want to hear about triggers. Both nodes of a pair are told, once,
/// on the first frame their shapes overlap; `other` is the collider on the other node.
class TriggerReceiver
{
public:
    virtual ~TriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider& other) = 0;
};

} // namespace engine
