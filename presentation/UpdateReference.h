#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VAsset.h"

namespace game
{

/// Publishes an object through a reference asset when it is created.
class UpdateReference : public engine::Behaviour
{
public:
    /// A reference asset (any VRefT) the object is written into.
    engine::Ref<VAsset> asset;
    engine::Ref<engine::Object> component;

    static void Describe(engine::TypeBuilder<UpdateReference>& type);

    /// Writes `component` (none included) into `asset`; nothing without an asset.
    void LinkRef();

    void Awake() override;
};

} // namespace game
