#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Removes its object as soon as it is created (editor-only helpers in templates).
class AutoDestroy : public engine::Behaviour
{
public:
    static void Describe(engine::TypeBuilder<AutoDestroy>&) {}

    void Awake() override { GetEngine().Destroy(&GetNode()); }
};

} // namespace game
