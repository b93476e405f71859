#include "GymTreeTypes.h"

#include "BehaviorManagerNutshell.h"
#include "NodeForTrapAction.h"
#include "ParallelControlByOne.h"
#include "RepeaterWithConditional.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/bt/BehaviorTreeTypes.h"

namespace game
{

void RegisterGymTreeTypes(engine::Engine& engine)
{
    engine::RegisterBehaviorTreeTypes(engine);
    engine.GetTypes().Register<BehaviorManagerNutshell>("BehaviorManagerNutshell");
    auto& trees = engine.GetService<engine::BehaviorManager>();
    trees.RegisterTask<ParallelControlByOne>("ParallelControlByOne");
    trees.RegisterTask<RepeaterWithConditional>("RepeaterWithConditional");
    trees.RegisterTask<NodeForTrapAction>("NodeForTrapAction");
}

} // namespace game
