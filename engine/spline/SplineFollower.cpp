/*
 * Moves a node along a spline by keeping a relative position, advancing it by speed and time, and
 * writing the resulting position and optional rotation to the node. Enabling registers the
 * follower with SplineSystem and disabling removes it. Step and the setters all go through Place,
 * but only Step notifies the end listeners.
 */
#include "SplineFollower.h"

#include "SplineSystem.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine
{

void SplineFollower::Describe(TypeBuilder<SplineFollower>& type)
{
    type.Field("followSpeed", &SplineFollower::followSpeed)
        .Field("direction", &SplineFollower::direction)
        .Field("applyRotation", &SplineFollower::applyRotation)
        .Property<Ref<Spline>>(
            "spline",
            [](const SplineFollower& follower) { return follower._spline; },
            [](SplineFollower& follower, Ref<Spline> spline) { follower._spline = spline; })
        .Property<bool>(
            "follow",
            [](const SplineFollower& follower) { return follower._follow; },
            [](SplineFollower& follower, bool follow) { follower._follow = follow; });
}

void SplineFollower::OnEnable()
{
    SplineSystem::Get().Add(*this);
}

void SplineFollower::OnDisable()
{
    if (SplineSystem* system = SplineSystem::Find())
    {
        system->Remove(*this);
    }
}

void SplineFollower::SetSpline(Spline* spline)
{
    // _percent is kept, so the node jumps to the same fraction of the new path; call SetPercent as
    // well to start from its beginning.
    _spline = spline;
    Place();
}

void SplineFollower::SetPercent(double percent)
{
    _percent = std::clamp(percent, 0.0, 1.0);
    Place();
}

int SplineFollower::AddEndReachedListener(Listener listener)
{
    // Ids keep counting up even after the list is cleared, so an old id cannot remove a newer
    // listener.
    const int id = _nextListenerId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void SplineFollower::RemoveEndReachedListener(int id)
{
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void SplineFollower::SetEndReachedListener(Listener listener)
{
    _listeners.clear();
    AddEndReachedListener(std::move(listener));
}

void SplineFollower::Place()
{
    Spline* spline = _spline.Get();
    if (!spline)
    {
        return;
    }
    GetNode().SetPosition(spline->EvaluatePosition(_percent));
    if (applyRotation)
    {
        Vector3 facing = spline->EvaluateDirection(_percent);
        if (direction == FollowDirection::Backward)
        {
            // The spline reports the direction of rising percent, so a backward follower turns
            // round to face the way it moves.
            facing = -facing;
        }
        GetNode().SetRotation(math::LookRotation(facing));
    }
}

void SplineFollower::Step(float deltaTime)
{
    Spline* spline = _spline.Get();
    if (!spline || !_follow || !IsActiveAndEnabled())
    {
        return;
    }
    const bool forward = direction == FollowDirection::Forward;
    const double end = forward ? 1.0 : 0.0;
    // A follower resting at its end does nothing, so listeners are called once per arrival. It
    // moves again after SetPercent places it elsewhere or the direction is reversed.
    if (_percent == end)
    {
        return;
    }
    // At speed 4 over 0.5 seconds on a spline 20 long, a backward follower goes from 0.5 to 0.5 -
    // 2 / 20 = 0.4.
    _percent = spline->Travel(_percent, (forward ? 1.0f : -1.0f) * followSpeed * deltaTime);
    Place();
    if (_percent == end)
    {
        // A snapshot: a listener may replace the listeners (a route's next leg) while they run.
        const auto listeners = _listeners;
        for (const auto& [id, listener] : listeners)
        {
            listener();
        }
    }
}

} // namespace engine
