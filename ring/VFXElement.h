#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{
class Node;
class ParticleSystem;
} // namespace engine

namespace game
{

/// One pooled tap burst of the ring screen.
class VFXElement : public engine::Behaviour
{
public:
    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::Ref<engine::Node> thisTransform;
    /// The play counter at its last play.
    int index = 0;

    static void Describe(engine::TypeBuilder<VFXElement>& type);
};

} // namespace game
