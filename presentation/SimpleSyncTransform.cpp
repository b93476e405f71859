/*
 * Each update copies the target's x and z onto this node and leaves its y alone; a missing target
 * ends the component instead.
 */
#include "presentation/SimpleSyncTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace game
{

void SimpleSyncTransform::Update()
{
    if (!transformTarget)
    {
        engine::Log::Error("Hey miss ref in prefab + " + GetNode().GetName());
        SetEnabled(false);
        GetEngine().Destroy(this);
        // Leaves before the empty reference is dereferenced below.
        return;
    }
    engine::Vector3 own = GetNode().GetPosition();
    engine::Vector3 target = transformTarget->GetPosition();
    GetNode().SetPosition({target.x, own.y, target.z});
}

} // namespace game
