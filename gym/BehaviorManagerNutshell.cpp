#include "BehaviorManagerNutshell.h"

#include "engine/bt/BehaviorManager.h"
#include "engine/core/Node.h"

namespace game
{

void BehaviorManagerNutshell::Awake()
{
    behaviorManager = &GetEngine().GetService<engine::BehaviorManager>();
    GetEngine().GetScenes().KeepAlive(GetNode());
}

void BehaviorManagerNutshell::LateUpdate()
{
    if (togglePauseBehaviorManagerUpdate && togglePauseBehaviorManagerUpdate())
    {
        return;
    }
    behaviorManager->Tick();
}

} // namespace game
