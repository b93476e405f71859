#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace game
{

/// Every frame puts `target` on the circle of radius `range` around its object, at `angleInput` degrees
/// (x + range cos, the same height, z + range sin).
class TestCircle : public engine::Behaviour
{
public:
    engine::Ref<engine::Node> target;
    float range = 1.5f;
    float angleInput = 0.0f;

    static void Describe(engine::TypeBuilder<TestCircle>& type)
    {
        type.Field("target", &TestCircle::target)
            .Field("range", &TestCircle::range)
            .Field("angleInput", &TestCircle::angleInput);
    }

    void Update() override
    {
        if (engine::Node* moved = target.Get())
        {
            moved->SetPosition(PointAt(GetNode().GetPosition(), range, angleInput));
        }
    }

    static engine::Vector3 PointAt(engine::Vector3 centre, float radius, float degrees)
    {
        const float radians = degrees * 3.14159265358979f / 180.0f;
        return {centre.x + radius * std::cos(radians), centre.y, centre.z + radius * std::sin(radians)};
    }
};

} // namespace game
