/*
 * Moves a node along a parabola between two points. Launch turns distance and gravity into a speed
 * and a flight time, and PointAt uses both to place the node at a given time. Start launches the
 * Fly routine, which adds up frame times, asks PointAt for each position and marks the flight done
 * at the end.
 */
#include "ParabolicTrajectory1.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace game
{

void ParabolicTrajectory1::Describe(engine::TypeBuilder<ParabolicTrajectory1>& type)
{
    type.Field("startPos", &ParabolicTrajectory1::startPos).Field("endPos", &ParabolicTrajectory1::endPos);
}

engine::Vector2 ParabolicTrajectory1::Launch(float distance, float gravity)
{
    if (gravity <= 0.0f)
    {
        return {0.0f, 0.0f};
    }
    // Distance 20 with gravity 10 gives speed sqrt(100) = 10 and a flight of 2 s, when the lift 10
    // x 2 - 10 x 4 / 2 is back to 0.
    const float speed = std::sqrt(distance * gravity * 0.5f);
    return {speed, 2.0f * speed / gravity};
}

engine::Vector3 ParabolicTrajectory1::PointAt(engine::Vector3 start, engine::Vector3 end, float gravity, float t)
{
    const engine::Vector2 launch = Launch(glm::distance(start, end), gravity);
    if (launch.y <= 0.0f)
    {
        return end;
    }
    t = std::clamp(t, 0.0f, launch.y);
    const float share = t / launch.y;
    return {
        start.x + (end.x - start.x) * share,
        start.y + (end.y - start.y) * share + launch.x * t - gravity * t * t * 0.5f,
        start.z + (end.z - start.z) * share};
}

void ParabolicTrajectory1::Start()
{
    StartRoutine(Fly());
}

engine::Routine ParabolicTrajectory1::Fly()
{
    const float gravity = std::abs(engine::Physics::GetGravity().y);
    const float flight = Launch(glm::distance(startPos, endPos), gravity).y;
    float t = 0.0f;
    GetNode().SetPosition(startPos);
    while (t < flight)
    {
        co_await engine::NextFrame{};
        t += GetEngine().GetTime().DeltaTime();
        GetNode().SetPosition(PointAt(startPos, endPos, gravity, t));
    }
    // With a flight time of 0 the loop is skipped, and this alone moves the node to the end.
    GetNode().SetPosition(endPos);
    _done = true;
}

} // namespace game
