#pragma once

#include "AssetObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace game
{

/// Lists assets (references, events, values) on a scene object so that they can be inspected while the
/// game runs; it does nothing by itself.
class VRefViewer : public engine::Behaviour
{
public:
    std::vector<engine::Ref<AssetObject>> listRefs;

    static void Describe(engine::TypeBuilder<VRefViewer>& type) { type.Field("listRefs", &VRefViewer::listRefs); }
};

} // namespace game
