#pragma once

#include "engine/core/Object.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace game
{

/// Raised when a handler or listener runs after the object it is bound to was destroyed. The bus and
/// VUtils::SafeTrigger report it like any throwing handler, instead of touching freed memory.
class ObjectDestroyedException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

std::string TypeNameOf(const std::type_info& type);

/// A callable with an identity, so that event lists can find it again: C++ callables do not compare.
/// - Built from a member function and its object, it equals every other delegate of the same object
///   and member function.
/// - Built from a lambda, it gets a fresh identity shared by its copies: keep the delegate to remove it.
/// When the object is an engine object, the delegate is bound to its liveness: calling it after the
/// object is destroyed throws ObjectDestroyedException.
template <class Signature>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)>
{
public:
    Delegate() = default;

    Delegate(std::nullptr_t) {}

    template <class F>

    requires(
        std::is_invocable_r_v<R, F&, A...> && !std::same_as<std::decay_t<F>, Delegate> &&
        !std::same_as<std::decay_t<F>, std::nullptr_t>) Delegate(F fn)
        : _fn(std::move(fn))
        , _slot(NextSlot())
    {}

    /// Bound to `owner`'s liveness; identity is fresh as for a lambda.
    template <class F>

    requires std::is_invocable_r_v<R, F&, A...> Delegate(const engine::Object& owner, F fn)
        : _fn(std::move(fn))
        , _life(owner.GetLifeToken())
        , _ownerType(&typeid(owner))
        , _owner(&owner)
        , _slot(NextSlot())
    {}

    template <class C>
    Delegate(C* owner, R (C::*method)(A...))
        : _fn([owner, method](A... args) -> R { return (owner->*method)(std::forward<A>(args)...); })
        , _ownerType(&typeid(C))
        , _owner(owner)
    {
        static_assert(sizeof(method) <= sizeof(_method), "member function pointer too large");
        std::memcpy(_method.data(), &method, sizeof(method));
        if constexpr (std::derived_from<C, engine::Object>)
        {
            _life = owner->GetLifeToken();
        }
    }

    explicit operator bool() const { return static_cast<bool>(_fn); }

    R operator()(A... args) const
    {
        if (_life && !_life->alive)
        {
            throw ObjectDestroyedException(
                "The " + TypeNameOf(*_ownerType) + " this callback is bound to has been destroyed");
        }
        return _fn(std::forward<A>(args)...);
    }

    /// True when the delegate lives and dies with `owner`.
    bool IsBoundTo(const engine::Object& owner) const { return _life && _life == owner.GetLifeToken(); }

    /// Same object and member function, or copies of one lambda delegate.
    bool operator==(const Delegate& other) const
    {
        return _fn && other._fn && _owner == other._owner && _slot == other._slot && _method == other._method &&
               (_ownerType == other._ownerType || (_ownerType && other._ownerType && *_ownerType == *other._ownerType));
    }

private:
    static uint64_t NextSlot()
    {
        static uint64_t next = 0;
        return ++next;
    }

    std::function<R(A...)> _fn;
    std::shared_ptr<engine::LifeToken> _life;
    const std::type_info* _ownerType = nullptr;
    const void* _owner = nullptr;
    uint64_t _slot = 0;
    std::array<unsigned char, 16> _method{};
};

/// A callback without arguments: event listeners, enum-event handlers.
using Action = Delegate<void()>;

} // namespace game
