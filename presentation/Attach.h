#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Sticks its node to a target every frame: at the target's point `offset` and/or with its rotation.
class Attach : public engine::Behaviour
{
public:
    bool isAttached = false;
    engine::Ref<engine::Node> target;
    /// In the target's local space.
    engine::Vector3 offset{0.0f};
    bool position = false;
    bool rotation = false;

    static void Describe(engine::TypeBuilder<Attach>& type)
    {
        type.Field("isAttached", &Attach::isAttached)
            .Field("target", &Attach::target)
            .Field("offset", &Attach::offset)
            .Field("position", &Attach::position)
            .Field("rotation", &Attach::rotation);
    }

    void Update() override
    {
        if (!isAttached || !target)
        {
            return;
        }
        if (position)
        {
            GetNode().SetPosition(target->TransformPoint(offset));
        }
        if (rotation)
        {
            GetNode().SetRotation(target->GetRotation());
        }
    }
};

} // namespace game
