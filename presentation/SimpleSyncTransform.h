#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Follows a target on the ground plane: copies its x and z, keeps its own height.
class SimpleSyncTransform : public engine::Behaviour
{
public:
    engine::Ref<engine::Node> transformTarget;

    static void Describe(engine::TypeBuilder<SimpleSyncTransform>& type)
    {
        type.Field("transformTarget", &SimpleSyncTransform::transformTarget);
    }

    /// Without a target it logs "Hey miss ref in prefab + <name>" and destroys itself.
    void Update() override;
};

} // namespace game
