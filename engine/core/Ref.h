#pragma once

#include "Object.h"

#include <concepts>
#include <memory>

namespace engine
{

/// A weak handle to an Object. It reads as null once its target is destroyed, so a destroyed object
/// counts as none and nothing dangles. Copyable; does not keep the target alive.
template <class T>
class Ref
{
public:
    Ref() = default;

    Ref(std::nullptr_t) {}

    Ref(T* target) : _life(target ? target->GetLifeToken() : nullptr), _target(target) {}

    Ref(T& target) : Ref(&target) {}

    template <class U>

    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : _life(other.Get() ? other.Get()->GetLifeToken() : nullptr)
        , _target(other.Get())
    {}

    T* Get() const { return _life && _life->alive ? _target : nullptr; }

    T* operator->() const { return Get(); }

    T& operator*() const { return *Get(); }

    explicit operator bool() const { return Get() != nullptr; }

    /// True for a handle that was set and whose target is gone.
    bool IsStale() const { return _life && !_life->alive; }

    template <class U>
    Ref<U> As() const
    {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset()
    {
        _life.reset();
        _target = nullptr;
    }

private:
    std::shared_ptr<LifeToken> _life;
    T* _target = nullptr;
};

} // namespace engine
