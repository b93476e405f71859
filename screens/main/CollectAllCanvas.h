#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

class ManagementViewStatus;

/// Holds a reference to the open-view tracker; no behaviour of its own.
class CollectAllCanvas : public engine::Behaviour
{
public:
    engine::Ref<ManagementViewStatus> managementViewStatus;

    static void Describe(engine::TypeBuilder<CollectAllCanvas>& type);
};

} // namespace game
