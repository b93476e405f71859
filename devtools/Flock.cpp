/*
 * Computes an average heading from the scene's Flock components and a limited turn toward it. Both
 * methods only read: the caller gets angles back and the node is not rotated.
 */
#include "Flock.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace game
{

void Flock::Describe(engine::TypeBuilder<Flock>& type)
{
    type.Field("maxDirChangePerSec", &Flock::maxDirChangePerSec);
}

engine::Vector3 Flock::GetFlockDirection() const
{
    engine::Vector3 sum{0.0f};
    int count = 0;
    const engine::Scene* scene = GetNode().GetScene();
    if (scene == nullptr)
    {
        // A node outside a scene has no flock to search, so its own angles stand in.
        return GetNode().GetEulerAngles();
    }
    for (const auto& root : scene->GetRootNodes())
    {
        for (const Flock* member : root->GetComponentsInChildren<Flock>())
        {
            sum += member->GetNode().GetEulerAngles();
            ++count;
        }
    }
    // The count guards the division when the search finds no member.
    return count == 0 ? GetNode().GetEulerAngles() : sum / static_cast<float>(count);
}

engine::Vector3 Flock::GetTargetDirection() const
{
    const engine::Vector3 own = GetNode().GetEulerAngles();
    const engine::Vector3 target = GetFlockDirection();
    // With the default 0.1 and a frame of 0.02 s this allows 0.002 degrees per axis.
    const float step = maxDirChangePerSec * GetEngine().GetTime().DeltaTime();
    engine::Vector3 turned = own;
    // From 350 to 10 degrees: 10 - 350 + 540 is 200, less 180 is +20, so the turn goes up through
    // 360 and not back by 340. The sum is not wrapped again and can pass 360.
    for (int axis = 0; axis < 3; ++axis)
    {
        // The shortest way round, in degrees.
        float delta = std::fmod(target[axis] - own[axis] + 540.0f, 360.0f) - 180.0f;
        turned[axis] = own[axis] + std::clamp(delta, -step, step);
    }
    return turned;
}

} // namespace game
