#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Spins its node by `speed` degrees per second about the local axes.
class AutoRotate : public engine::Behaviour
{
public:
    engine::Vector3 speed{0.0f};

    static void Describe(engine::TypeBuilder<AutoRotate>& type) { type.Field("speed", &AutoRotate::speed); }

    void Update() override { GetNode().Rotate(speed * engine::Time::Get().DeltaTime()); }
};

} // namespace game
