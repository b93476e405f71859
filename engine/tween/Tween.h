#pragma once

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <string>

namespace engine
{

class TweenManager;

/// One timed change of a value, owned by the TweenManager. Create it through the manager, set its
/// options right away, and keep a Ref<Tween> (or Ref<ValueTween<T>>) when it must be restarted or asked
/// about later; the handle reads null once the tween is killed.
///
///     auto& fill = tweens.To<float>(getFill, setFill, 1.0f, 0.25f);
///     fill.SetEase(Ease::OutSine).SetTarget(barNode).SetAutoKill(false);
///     ... later: fill.ChangeValues(current, next, 0.25f); fill.Restart();
///
/// Timing: the delay runs first; OnStart fires at the first step after it (the start value of a getter
/// tween is read then), OnUpdate after every step that writes the value, OnComplete once the end value
/// is written. With auto-kill (the default) a completed tween dies; without it it stays until killed
/// and can be restarted.
class Tween : public Object
{
public:
    ~Tween() override = default;

    const std::string& GetName() const override;

    // --- Options (chainable) ---
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    /// The object that kill-by-target matches (a node, a component, any object).
    Tween& SetTarget(const Object& target);
    /// Ties the tween to a node: it dies, without completing, once the node is deactivated or destroyed.
    Tween& SetLink(Node& node);
    /// Unscaled time ignores the time scale (pauses, fast-forward); the default is scaled game time.
    Tween& SetUnscaledTime(bool unscaled);
    Tween& SetAutoKill(bool autoKill);

    /// Accepted for the callers that ask for pooled tweens. Tweens are never reused, so a kept handle can
    /// never end up pointing at somebody else's tween.
    Tween& SetRecyclable(bool /*recyclable*/) { return *this; }

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // --- Control ---
    /// Runs again from the start value, with the delay when `includeDelay`; OnStart fires again.
    void Restart(bool includeDelay = true);
    /// Kills the tween; with `complete` it first jumps to the end and fires OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end: writes the end value and fires OnComplete (and dies with auto-kill).
    void Complete();

    // --- State ---
    /// True until the tween is killed (a completed tween without auto-kill is still active).
    bool IsActive() const { return !_killed; }

    /// Running: not killed, not completed.
    bool IsPlaying() const { return !_killed && !_completed; }

    bool IsComplete() const { return _completed; }

    float GetDuration() const { return _duration; }

    float GetDelay() const { return _delay; }

    /// Seconds of the tween's own time run so far (delay excluded).
    float GetElapsed() const { return _elapsed; }

    Ease GetEase() const { return _ease; }

    bool HasTarget(const Object& target) const { return _targetId == target.GetInstanceID(); }

    bool IsUnscaledTime() const { return _unscaledTime; }

protected:
    Tween(TweenManager& manager, float duration);

    void SetDuration(float seconds);

    /// Reads the start value when the tween starts (getter tweens); explicit start values skip it.
    virtual void CaptureStart() {}

    /// Writes the value for an eased progress (0 at the start, 1 at the end; Back eases overshoot).
    virtual void Apply(float progress) = 0;

private:
    friend class TweenManager;

    /// One step of `seconds`; false once the tween should leave the running list.
    void Step(float seconds);
    void Finish();
    bool IsLinkLost() const;

    TweenManager& _manager;
    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
    Ref<Node> _link;
    float _duration = 0.0f;
    float _delay = 0.0f;
    float _delayElapsed = 0.0f;
    float _elapsed = 0.0f;
    Ease _ease = kDefaultEase;
    int _targetId = 0;
    bool _hasLink = false;
    bool _unscaledTime = false;
    bool _autoKill = true;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
};

/// Blends two values of T for a tween; int rounds to the nearest value.
template <class T>
T BlendTweenValue(const T& from, const T& to, float progress)
{
    return from + (to - from) * progress;
}

template <>
inline int BlendTweenValue<int>(const int& from, const int& to, float progress)
{
    double value = from + (static_cast<double>(to) - from) * progress;
    return static_cast<int>(value < 0.0 ? value - 0.5 : value + 0.5);
}

template <>
inline double BlendTweenValue<double>(const double& from, const double& to, float progress)
{
    return from + (to - from) * static_cast<double>(progress);
}

template <>
inline Color BlendTweenValue<Color>(const Color& from, const Color& to, float progress)
{
    return {
        from.r + (to.r - from.r) * progress,
        from.g + (to.g - from.g) * progress,
        from.b + (to.b - from.b) * progress,
        from.a + (to.a - from.a) * progress};
}

/// A tween of a value of T through a getter and a setter (float, double, int, Vector2, Vector3, Vector4,
/// Color). The start value is the getter's value when the tween starts, unless one is given.
template <class T>
class ValueTween final : public Tween
{
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(TweenManager& manager, Getter getter, Setter setter, T end, float duration)
        : Tween(manager, duration)
        , _getter(std::move(getter))
        , _setter(std::move(setter))
        , _end(end)
    {}

    /// Changes take effect from the next step; call Restart to run the new values from the start.
    /// A negative `duration` keeps the current one.
    ValueTween& ChangeStartValue(T start, float duration = -1.0f)
    {
        _start = start;
        _hasStart = true;
        SetDurationIfGiven(duration);
        return *this;
    }

    ValueTween& ChangeEndValue(T end, float duration = -1.0f)
    {
        _end = end;
        SetDurationIfGiven(duration);
        return *this;
    }

    ValueTween& ChangeValues(T start, T end, float duration = -1.0f)
    {
        ChangeStartValue(start);
        return ChangeEndValue(end, duration);
    }

    T GetStartValue() const { return _start; }

    T GetEndValue() const { return _end; }

private:
    void SetDurationIfGiven(float duration)
    {
        if (duration >= 0.0f)
        {
            SetDuration(duration);
        }
    }

    void CaptureStart() override
    {
        if (!_hasStart && _getter)
        {
            _start = _getter();
            _hasStart = true;
        }
    }

    void Apply(float progress) override
    {
        if (_setter)
        {
            // The ends are written exactly, not as a blend that may be off in the last bit.
            _setter(progress == 1.0f ? _end : progress == 0.0f ? _start : BlendTweenValue(_start, _end, progress));
        }
    }

    Getter _getter;
    Setter _setter;
    T _start{};
    T _end{};
    bool _hasStart = false;
};

using FloatTween = ValueTween<float>;
using DoubleTween = ValueTween<double>;
using IntTween = ValueTween<int>;
using Vector3Tween = ValueTween<Vector3>;
using ColorTween = ValueTween<Color>;

} // namespace engine
