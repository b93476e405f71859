#include "presentation/ParabolicTrajectory.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace game
{

void ParabolicTrajectory::Describe(engine::TypeBuilder<ParabolicTrajectory>& type)
{
    type.Field("timeOfFlight", &ParabolicTrajectory::timeOfFlight)
        .Field("customHeight", &ParabolicTrajectory::customHeight)
        .Field("startPosition", &ParabolicTrajectory::startPosition)
        .Field("endPosition", &ParabolicTrajectory::endPosition);
}

engine::Vector3 ParabolicTrajectory::CalculateInitialVelocity() const
{
    if (timeOfFlight <= 0.0f)
    {
        return engine::Vector3(0.0f);
    }
    engine::Vector3 g = engine::Physics::GetGravity();
    float t = timeOfFlight;
    return (endPosition - startPosition - 0.5f * g * t * t * customHeight) / t;
}

engine::Vector3 ParabolicTrajectory::CalculateFinalVelocity() const
{
    return CalculateInitialVelocity() + customHeight * timeOfFlight * engine::Physics::GetGravity();
}

engine::Vector3 ParabolicTrajectory::CalculateAcceleration() const
{
    return customHeight * engine::Physics::GetGravity();
}

engine::Vector3 ParabolicTrajectory::PositionAt(float t) const
{
    if (timeOfFlight <= 0.0f)
    {
        return endPosition;
    }
    return startPosition + startVelocity * t + acceleration * (t * t * 0.5f);
}

void ParabolicTrajectory::ComputeMotion()
{
    startVelocity = CalculateInitialVelocity();
    endVelocity = CalculateFinalVelocity();
    acceleration = CalculateAcceleration();
}

void ParabolicTrajectory::SetJump(engine::Vector3 start, engine::Vector3 end)
{
    startPosition = start;
    endPosition = end;
    isDone = false;
    currentTime = 0.0f;
    ComputeMotion();
    GetNode().SetPosition(start);
    _jumpBeforeStart = !_started;
}

void ParabolicTrajectory::ResetValue()
{
    currentTime = 0.0f;
    ComputeMotion();
    GetNode().SetPosition(startPosition);
    isDone = true;
}

void ParabolicTrajectory::Start()
{
    _started = true;
    // A jump asked for right after the copy was made (before its first frame) is kept.
    if (_jumpBeforeStart)
    {
        return;
    }
    ComputeMotion();
    isDone = true;
}

void ParabolicTrajectory::Update()
{
    if (isDone)
    {
        return;
    }
    currentTime += engine::Time::Get().DeltaTime();
    // Frame times summed in floats fall a hair short of the flight time; that counts as arrived.
    if (currentTime >= timeOfFlight - kArrivalSlack)
    {
        currentTime = timeOfFlight;
        isDone = true;
    }
    // At t = T the arc formula lands on the end up to rounding; the end is written exactly.
    GetNode().SetPosition(isDone ? endPosition : PositionAt(currentTime));
}

} // namespace game
