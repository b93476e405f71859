#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VClassAssetT.h"

namespace game
{

/// Four references kept together (a parent and a child transform, a behaviour and an animator), for
/// scene wiring; nothing in the code reads them.
struct VRefGroup
{
    engine::Ref<engine::Node> pTransform;
    engine::Ref<engine::Node> cTransform;
    engine::Ref<engine::Behaviour> cMono;
    engine::Ref<engine::Animator> animator;

    static void Describe(engine::TypeBuilder<VRefGroup>& type)
    {
        type.Field("pTransform", &VRefGroup::pTransform)
            .Field("cTransform", &VRefGroup::cTransform)
            .Field("cMono", &VRefGroup::cMono)
            .Field("animator", &VRefGroup::animator);
    }
};

class VRefGroupAsset : public VClassAssetT<VRefGroup>
{};

} // namespace game
