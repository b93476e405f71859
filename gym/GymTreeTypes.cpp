#include "GymTreeTypes.h"

#include "BehaviorManagerNutshell.h"
#include "BusInitTask.h"
#include "BusWaitForCustomerOutTask.h"
#include "BusWaitMoveOutBusStopTask.h"
#include "BusWaitMoveToBusStop.h"
#include "CarHideTask.h"
#include "CarInitTask.h"
#include "CarMoveAroundTask.h"
#include "CarMoveOutSlotTask.h"
#include "CarMoveToSlotTask.h"
#include "CarParkedTask.h"
#include "CarRandomMoveTypeTask.h"
#include "CarVipHideTask.h"
#include "CarVipInitTask.h"
#include "CarVipMoveInTask.h"
#include "CarVipMoveOutTask.h"
#include "CarVipParkedTask.h"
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
    trees.RegisterTask<CarInitTask>("CarInitTask");
    trees.RegisterTask<CarRandomMoveTypeTask>("CarRandomMoveTypeTask");
    trees.RegisterTask<CarMoveToSlotTask>("CarMoveToSlotTask");
    trees.RegisterTask<CarParkedTask>("CarParkedTask");
    trees.RegisterTask<CarMoveOutSlotTask>("CarMoveOutSlotTask");
    trees.RegisterTask<CarMoveAroundTask>("CarMoveAroundTask");
    trees.RegisterTask<CarHideTask>("CarHideTask");
    trees.RegisterTask<CarVipInitTask>("CarVipInitTask");
    trees.RegisterTask<CarVipMoveInTask>("CarVipMoveInTask");
    trees.RegisterTask<CarVipParkedTask>("CarVipParkedTask");
    trees.RegisterTask<CarVipMoveOutTask>("CarVipMoveOutTask");
    trees.RegisterTask<CarVipHideTask>("CarVipHideTask");
    trees.RegisterTask<BusInitTask>("BusInitTask");
    trees.RegisterTask<BusWaitMoveToBusStop>("BusWaitMoveToBusStop");
    trees.RegisterTask<BusWaitForCustomerOutTask>("BusWaitForCustomerOutTask");
    trees.RegisterTask<BusWaitMoveOutBusStopTask>("BusWaitMoveOutBusStopTask");
}

} // namespace game
