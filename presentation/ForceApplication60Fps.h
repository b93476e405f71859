#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Asks for 60 frames per second when created.
class ForceApplication60Fps : public engine::Behaviour
{
public:
    static void Describe(engine::TypeBuilder<ForceApplication60Fps>&) {}

    void Awake() override { GetEngine().SetTargetFrameRate(60); }
};

} // namespace game
