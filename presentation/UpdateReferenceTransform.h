/*
 * Writes a node into a transform reference on every enable, so enabling the component again
 * replaces whatever the asset was given in the meantime.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VRefT.h"

namespace game
{

/// Publishes a transform through a reference asset each time it is enabled.
class UpdateReferenceTransform : public engine::Behaviour
{
public:
    engine::Ref<VRef_Transform> asset;
    engine::Ref<engine::Node> component;

    static void Describe(engine::TypeBuilder<UpdateReferenceTransform>& type)
    {
        type.Field("asset", &UpdateReferenceTransform::asset).Field("component", &UpdateReferenceTransform::component);
    }

    // Requires `asset` to be set, which OnEnable checks before calling; an empty `component` would
    // be passed on as null.
    void LinkRef() { asset->currentRef(component.Get()); }

    void OnEnable() override
    {
        if (asset && component)
        {
            LinkRef();
        }
    }
};

} // namespace game
