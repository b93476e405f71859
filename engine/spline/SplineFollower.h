#pragma once

#include "Spline.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine
{

enum class FollowDirection
{
    Forward = 0,
    Backward = 1,
};

/// Moves its node along a spline at a speed, in the Motion phase (after animators).
///
///     follower.SetEnabled(true);
///     follower.SetSpline(&road);
///     follower.SetPercent(0.0);                                  // places the node at once
///     follower.SetEndReachedListener([&] { follower.Pause(); }); // replaces every listener
///     follower.Play();
///
/// The end-reached listeners run once each time the follower arrives at the end it moves toward
/// (1 going forward, 0 going backward); they may pause, disable or re-route the follower.
class SplineFollower : public Behaviour
{
public:
    using Listener = std::function<void()>;

    static void Describe(TypeBuilder<SplineFollower>& type);

    /// Metres per second of scaled time.
    float followSpeed = 1.0f;
    FollowDirection direction = FollowDirection::Forward;
    /// Turns the node to face along the path.
    bool applyRotation = true;

    Spline* GetSpline() const { return _spline.Get(); }

    /// Keeps the current percent and places the node on the new spline.
    void SetSpline(Spline* spline);

    double GetPercent() const { return _percent; }

    /// Clamped to 0..1; places the node at once when a spline is set.
    void SetPercent(double percent);

    void Play() { _follow = true; }

    void Pause() { _follow = false; }

    bool IsFollowing() const { return _follow; }

    void SetFollow(bool follow) { _follow = follow; }

    int AddEndReachedListener(Listener listener);
    void RemoveEndReachedListener(int id);

    void RemoveAllEndReachedListeners() { _listeners.clear(); }

    /// Replaces every end-reached listener by this one.
    void SetEndReachedListener(Listener listener);

    /// One step of `deltaTime` scaled seconds; called by SplineSystem.
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Place();

    Ref<Spline> _spline;
    double _percent = 0.0;
    bool _follow = true;
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextListenerId = 1;
};

} // namespace engine
