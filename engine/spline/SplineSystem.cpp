/*
 * Steps the registered followers in the Motion phase, in the order they were added. The list holds
 * raw pointers and owns nothing, so a follower must be removed before it is destroyed.
 */
#include "SplineSystem.h"

#include "SplineFollower.h"

#include <algorithm>

namespace engine
{

SplineSystem::SplineSystem(Engine& engine) : _engine(engine)
{
    engine.Subscribe(FramePhase::Motion, *this);
}

SplineSystem::~SplineSystem()
{
    _engine.Unsubscribe(*this);
}

SplineSystem& SplineSystem::Get()
{
    return Engine::Current().GetService<SplineSystem>();
}

SplineSystem* SplineSystem::Find()
{
    // Without a current engine this yields null instead of calling Current.
    return Engine::HasCurrent() ? Engine::Current().FindService<SplineSystem>() : nullptr;
}

void SplineSystem::Tick(FramePhase phase, const Time& time)
{
    if (phase != FramePhase::Motion)
    {
        return;
    }
    // End listeners may disable followers or enable others: step over a copy, skipping removed ones.
    const std::vector<SplineFollower*> followers = _followers;
    for (SplineFollower* follower : followers)
    {
        if (std::find(_followers.begin(), _followers.end(), follower) != _followers.end())
        {
            follower->Step(time.DeltaTime());
        }
    }
}

void SplineSystem::Add(SplineFollower& follower)
{
    // Adding a follower again is ignored; a duplicate entry would step it twice per frame.
    if (std::find(_followers.begin(), _followers.end(), &follower) == _followers.end())
    {
        _followers.push_back(&follower);
    }
}

void SplineSystem::Remove(SplineFollower& follower)
{
    std::erase(_followers, &follower);
}

} // namespace engine
