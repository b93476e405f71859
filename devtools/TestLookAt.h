#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace game
{

/// While `updateNow` is set, turns its object every frame to face `target` in the ground plane, keeping
/// its own tilt.
class TestLookAt : public engine::Behaviour
{
public:
    engine::Ref<engine::Node> target;
    bool updateNow = true;

    static void Describe(engine::TypeBuilder<TestLookAt>& type)
    {
        type.Field("target", &TestLookAt::target).Field("updateNow", &TestLookAt::updateNow);
    }

    void Update() override
    {
        engine::Node* goal = target.Get();
        if (!updateNow || goal == nullptr)
        {
            return;
        }
        const engine::Vector3 to = goal->GetPosition() - GetNode().GetPosition();
        if (to.x == 0.0f && to.z == 0.0f)
        {
            return;
        }
        engine::Vector3 angles = GetNode().GetEulerAngles();
        angles.y = std::atan2(to.x, to.z) * 180.0f / 3.14159265358979f;
        GetNode().SetEulerAngles(angles);
    }
};

} // namespace game
