#include "BehaviorTreeTypes.h"

#include "BehaviorManager.h"
#include "BehaviorTree.h"

namespace engine
{

void RegisterBehaviorTreeTypes(Engine& engine)
{
    if (!engine.GetTypes().Find<BehaviorTree>())
    {
        engine.GetTypes().Register<BehaviorTree>("BehaviorTree");
    }
    // The manager registers the runtime's task types when it is created.
    engine.GetService<BehaviorManager>();
}

} // namespace engine
