/*
 * Runs one tween's life: delay, start, eased updates, finish, death. Step drives it in normal
 * play, while Complete and Kill can jump ahead; Step and Complete both end in Finish, so the end
 * value and the closing callbacks come in one order. Killing only marks the tween and flags its
 * manager, which deletes it later, so a callback can kill the tween it runs in.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine
{

Tween::Tween(TweenManager& manager, float duration) : _manager(manager)
{
    SetDuration(duration);
}

const std::string& Tween::GetName() const
{
    static const std::string kName = "Tween";
    return kName;
}

Tween& Tween::SetDelay(float seconds)
{
    _delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease)
{
    _ease = ease;
    return *this;
}

Tween& Tween::SetTarget(const Object& target)
{
    _targetId = target.GetInstanceID();
    return *this;
}

Tween& Tween::SetLink(Node& node)
{
    _link = Ref<Node>(node);
    // Tells a link whose node is gone from no link at all, since both read null.
    _hasLink = true;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled)
{
    _unscaledTime = unscaled;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    _autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    _onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    _onComplete = std::move(callback);
    return *this;
}

void Tween::SetDuration(float seconds)
{
    _duration = std::max(0.0f, seconds);
}

void Tween::Restart(bool includeDelay)
{
    if (_killed)
    {
        return;
    }
    _elapsed = 0.0f;
    // Treating the delay as already spent lets the next step start the tween at once.
    _delayElapsed = includeDelay ? 0.0f : _delay;
    _started = false;
    _completed = false;
}

void Tween::Kill(bool complete)
{
    if (_killed)
    {
        return;
    }
    if (complete && !_completed && !IsLinkLost())
    {
        _autoKill = true;
        Complete();
    }
    // Even if a completion callback restarted the tween, it still dies here.
    _killed = true;
    _manager._hasKilled = true;
    MarkDead();
}

void Tween::Complete()
{
    if (_killed || _completed)
    {
        return;
    }
    if (!_started)
    {
        // The start is captured although only the end gets written, so that a later Restart
        // doesn't read the end value as its start. OnStart is not fired on this path.
        _started = true;
        CaptureStart();
    }
    _delayElapsed = _delay;
    _elapsed = _duration;
    Finish();
}

bool Tween::IsLinkLost() const
{
    if (!_hasLink)
    {
        return false;
    }
    Node* node = _link.Get();
    return !node || !node->IsActiveInHierarchy();
}

void Tween::Step(float seconds)
{
    if (_killed || _completed)
    {
        return;
    }
    if (IsLinkLost())
    {
        Kill(false);
        return;
    }
    // With a delay of 0.5 and 0.4 already waited, a step of 0.2 leaves 0.1 for the tween.
    if (_delayElapsed < _delay)
    {
        _delayElapsed += seconds;
        if (_delayElapsed < _delay)
        {
            return;
        }
        // The part of the step beyond the delay already counts for the tween.
        seconds = _delayElapsed - _delay;
        _delayElapsed = _delay;
    }
    if (!_started)
    {
        _started = true;
        CaptureStart();
        if (_onStart)
        {
            _onStart();
        }
        // OnStart may kill or complete the tween, or kill its node.
        if (_killed || _completed || IsLinkLost())
        {
            return;
        }
    }
    _elapsed = std::min(_duration, _elapsed + seconds);
    if (_elapsed >= _duration)
    {
        Finish();
        return;
    }
    // A zero duration has already gone to Finish, so the divisor is positive here.
    Apply(EvaluateEase(_ease, _elapsed / _duration));
    if (_onUpdate)
    {
        _onUpdate();
    }
}

void Tween::Finish()
{
    Apply(1.0f);
    // Set before the callbacks so that they see a completed tween and may call Restart, which
    // clears it.
    _completed = true;
    if (_onUpdate)
    {
        _onUpdate();
    }
    if (_killed)
    {
        return;
    }
    if (_onComplete)
    {
        _onComplete();
    }
    // The completion callback may have restarted the tween; then it lives on.
    if (_completed && _autoKill)
    {
        Kill(false);
    }
}

} // namespace engine
