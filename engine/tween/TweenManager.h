#pragma once

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{

/// Owns and advances every tween of an engine, once per frame in the tween phase (after routines), in
/// the order the tweens were made. A tween made during the phase takes its first step in the next frame.
///
///     TweenManager& tweens = TweenManager::Get();
///     tweens.To<double>(getMoney, setMoney, target, 0.5f).SetTarget(textNode).OnComplete(done);
///     tweens.Kill(textNode);   // without completing
class TweenManager : public EngineService
{
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    /// The current engine's manager.
    static TweenManager& Get();

    // --- Creation ---
    template <class T>
    ValueTween<T>&
    To(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter, T end, float duration)
    {
        auto tween = std::make_unique<ValueTween<T>>(*this, std::move(getter), std::move(setter), end, duration);
        ValueTween<T>& made = *tween;
        Add(std::move(tween));
        return made;
    }

    /// A value from `from` to `to` that only feeds `onValue` (a "virtual" tween).
    FloatTween& Virtual(float from, float to, float duration, std::function<void(float)> onValue);
    /// The alpha of a colour reached through a getter and a setter; the other channels stay.
    FloatTween& Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration);

    /// Node tweens: the node is the target and the link, so they die with it.
    Vector3Tween& Move(Node& node, Vector3 end, float duration);
    Vector3Tween& LocalMove(Node& node, Vector3 end, float duration);
    Vector3Tween& Scale(Node& node, Vector3 end, float duration);
    /// Local rotation through Euler degrees, blended per axis.
    Vector3Tween& LocalRotate(Node& node, Vector3 endDegrees, float duration);

    // --- Killing ---
    /// Kills every tween whose target is `target`; with `complete` each first jumps to its end.
    /// Returns how many were killed.
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);

    // --- Queries ---
    /// Tweens not yet killed.
    size_t CountActive() const;
    bool IsTweening(const Object& target) const;

    void Tick(FramePhase phase, const Time& time) override;

private:
    friend class Tween;

    void Add(std::unique_ptr<Tween> tween);
    Vector3Tween&
    NodeTween(Node& node, Vector3 (Node::*get)() const, void (Node::*set)(Vector3), Vector3 end, float duration);
    void RemoveKilled();

    Engine& _engine;
    std::vector<std::unique_ptr<Tween>> _tweens;
    int _depth = 0;
    bool _hasKilled = false;
};

} // namespace engine
