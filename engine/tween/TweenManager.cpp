/*
 * Owns the tweens and steps them in creation order in the tween phase. The creation helpers go
 * through To, which appends to the list. Tick, Kill and KillAll walk the list by index up to the
 * size it had at the start, because callbacks may append. Meanwhile they raise a shared depth
 * counter, and killed tweens are erased only once it is back at 0, so indices stay valid under
 * nested calls.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine
{

TweenManager::TweenManager(Engine& engine) : _engine(engine)
{
    _engine.Subscribe(FramePhase::Tweens, *this);
}

TweenManager::~TweenManager()
{
    _engine.Unsubscribe(*this);
}

TweenManager& TweenManager::Get()
{
    return Engine::Current().GetService<TweenManager>();
}

void TweenManager::Add(std::unique_ptr<Tween> tween)
{
    _tweens.push_back(std::move(tween));
}

// The getter is null, so the start value must be given here; without it the tween would begin at
// 0.
FloatTween& TweenManager::Virtual(float from, float to, float duration, std::function<void(float)> onValue)
{
    FloatTween& tween = To<float>(nullptr, std::move(onValue), to, duration);
    tween.ChangeStartValue(from);
    return tween;
}

FloatTween&
TweenManager::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration)
{
    auto getAlpha = [getter] { return getter ? getter().a : 0.0f; };
    auto setAlpha = [getter, setter](float alpha) {
        if (getter && setter)
        {
            // The colour is read afresh on every write, so changes made to the other channels
            // during the tween are kept.
            Color color = getter();
            color.a = alpha;
            setter(color);
        }
    };
    return To<float>(getAlpha, setAlpha, endAlpha, duration);
}

Vector3Tween& TweenManager::NodeTween(
    Node& node, Vector3 (Node::*get)() const, void (Node::*set)(Vector3), Vector3 end, float duration)
{
    // The lambdas hold a Ref, not the node's address, so they can notice that the node is gone.
    Ref<Node> ref(node);
    Vector3Tween& tween = To<Vector3>(
        [ref, get] { return ref ? (ref.Get()->*get)() : Vector3{0.0f}; },
        [ref, set](Vector3 value) {
            if (ref)
            {
                (ref.Get()->*set)(value);
            }
        },
        end,
        duration);
    tween.SetTarget(node).SetLink(node);
    return tween;
}

Vector3Tween& TweenManager::Move(Node& node, Vector3 end, float duration)
{
    return NodeTween(node, &Node::GetPosition, &Node::SetPosition, end, duration);
}

Vector3Tween& TweenManager::LocalMove(Node& node, Vector3 end, float duration)
{
    return NodeTween(node, &Node::GetLocalPosition, &Node::SetLocalPosition, end, duration);
}

Vector3Tween& TweenManager::Scale(Node& node, Vector3 end, float duration)
{
    return NodeTween(node, &Node::GetLocalScale, &Node::SetLocalScale, end, duration);
}

Vector3Tween& TweenManager::LocalRotate(Node& node, Vector3 endDegrees, float duration)
{
    // Axes blend as plain numbers, not by the shortest turn: from 350 to 10, half progress is 180.
    return NodeTween(node, &Node::GetLocalEulerAngles, &Node::SetLocalEulerAngles, endDegrees, duration);
}

int TweenManager::Kill(const Object& target, bool complete)
{
    int targetId = target.GetInstanceID();
    int killed = 0;
    ++_depth;
    // Completion callbacks may add tweens; those are not this call's business.
    size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i)
    {
        Tween& tween = *_tweens[i];
        // Tweens already killed by an earlier callback are neither killed again nor counted.
        if (!tween._killed && tween._targetId == targetId)
        {
            tween.Kill(complete);
            ++killed;
        }
    }
    --_depth;
    RemoveKilled();
    return killed;
}

int TweenManager::KillAll(bool complete)
{
    int killed = 0;
    ++_depth;
    size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i)
    {
        Tween& tween = *_tweens[i];
        if (!tween._killed)
        {
            tween.Kill(complete);
            ++killed;
        }
    }
    --_depth;
    RemoveKilled();
    return killed;
}

size_t TweenManager::CountActive() const
{
    return static_cast<size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) { return !tween->_killed; }));
}

bool TweenManager::IsTweening(const Object& target) const
{
    int targetId = target.GetInstanceID();
    return std::any_of(_tweens.begin(), _tweens.end(), [targetId](const auto& tween) {
        // A completed tween kept without auto-kill doesn't count here, though CountActive includes
        // it.
        return !tween->_killed && !tween->_completed && tween->_targetId == targetId;
    });
}

void TweenManager::Tick(FramePhase /*phase*/, const Time& time)
{
    float scaled = time.DeltaTime();
    float unscaled = time.UnscaledDeltaTime();
    ++_depth;
    size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i)
    {
        // Index, not reference: callbacks may add tweens and grow the list.
        Tween& tween = *_tweens[i];
        // The reference survives growth of the list, since only the owning pointers move, not the
        // tweens.
        tween.Step(tween._unscaledTime ? unscaled : scaled);
    }
    --_depth;
    RemoveKilled();
}

void TweenManager::RemoveKilled()
{
    // When a callback inside Tick calls Kill, the depth is still 1 here, so the erase waits for
    // Tick's own call.
    if (_depth > 0 || !_hasKilled)
    {
        return;
    }
    _hasKilled = false;
    std::erase_if(_tweens, [](const auto& tween) { return tween->_killed; });
}

} // namespace engine
