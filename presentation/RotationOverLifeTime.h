#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Spins its node by `rotation` degrees per second about the local axes.
class RotationOverLifeTime : public engine::Behaviour
{
public:
    engine::Vector3 rotation{0.0f};

    static void Describe(engine::TypeBuilder<RotationOverLifeTime>& type)
    {
        type.Field("rotation", &RotationOverLifeTime::rotation);
    }

    void Init() { rotation = {0.0f, 0.0f, -100.0f}; }

    void Update() override { GetNode().Rotate(rotation * engine::Time::Get().DeltaTime()); }
};

} // namespace game
