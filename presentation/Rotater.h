#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Spins its node: `target` x `speed` degrees per second about the local axes.
class Rotater : public engine::Behaviour
{
public:
    float speed = 20.0f;
    engine::Vector3 target{0.0f};

    static void Describe(engine::TypeBuilder<Rotater>& type)
    {
        type.Field("speed", &Rotater::speed).Field("target", &Rotater::target);
    }

    void Update() override { GetNode().Rotate(target * speed * engine::Time::Get().DeltaTime()); }
};

} // namespace game
