/*
 * Ticks the behavior trees from LateUpdate unless a pause is on. Awake must run first, because it
 * fetches the manager that LateUpdate uses without a check.
 */
#include "BehaviorManagerNutshell.h"

#include "engine/bt/BehaviorManager.h"
#include "engine/core/Node.h"
#include "gamedata/GlobalVA.h"

namespace game
{

namespace
{

bool RegistryPaused()
{
    // A registry that is not set up counts as not paused, so the trees run.
    if (!GlobalVA::isInited())
    {
        return false;
    }
    const BoolAsset* pause = GlobalVA::togglePauseBehaviorManagerUpdate();
    return pause != nullptr && pause->Value();
}

} // namespace

void BehaviorManagerNutshell::Awake()
{
    behaviorManager = &GetEngine().GetService<engine::BehaviorManager>();
    GetEngine().GetScenes().KeepAlive(GetNode());
}

void BehaviorManagerNutshell::LateUpdate()
{
    // A callback that is set decides alone; the registry's flag is read only without one.
    if (togglePauseBehaviorManagerUpdate ? togglePauseBehaviorManagerUpdate() : RegistryPaused())
    {
        return;
    }
    behaviorManager->Tick();
}

} // namespace game
