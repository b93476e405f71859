/*
 * Makes the gym's behaviour tree classes known to the engine through a single function. It
 * registers the engine's own tree types, adds one class to the type registry, and then registers
 * the task classes with the behaviour manager, each under a string name. No state is kept here;
 * the results live in the registries reached through the engine. The long include list supplies
 * the classes used as template arguments, so a new task needs both its header and a registration
 * line.
 */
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
#include "CustomerArrangeTask.h"
#include "CustomerBeginShoppingTask.h"
#include "CustomerCheckBelongRoom04Task.h"
#include "CustomerCheckComeFromBusTask.h"
#include "CustomerCheckFinishLineUpTask.h"
#include "CustomerCheckFinishMoveToTargetTask.h"
#include "CustomerCheckInLine.h"
#include "CustomerCheckIsMasterInPair.h"
#include "CustomerCheckIsSlaveInPair.h"
#include "CustomerCheckListBuyingTask.h"
#include "CustomerCheckOutOfTimeShopping.h"
#include "CustomerCheckReturnTagLocker.h"
#include "CustomerChooseStoreTask.h"
#include "CustomerCleanAfterBuyProductRoom04TaskMaster.h"
#include "CustomerCleanAfterBuyProductRoom04TaskSlave.h"
#include "CustomerDeactivateTask.h"
#include "CustomerDoneLocker.h"
#include "CustomerEnterMarketTask.h"
#include "CustomerGetInCarTask.h"
#include "CustomerGoAnywhere.h"
#include "CustomerGoOutMarketTask.h"
#include "CustomerGoToExit.h"
#include "CustomerGoToMarketTask.h"
#include "CustomerHideModelTask.h"
#include "CustomerIdleTask.h"
#include "CustomerInitBehavior.h"
#include "CustomerLineUpTask.h"
#include "CustomerMasterAttachToolTask.h"
#include "CustomerMasterCheckBeginStartTrainTask.h"
#include "CustomerMasterDetachToolTask.h"
#include "CustomerMoveToTargetTask.h"
#include "CustomerPlayAnimationBuying.h"
#include "CustomerPlayAnimationBuyingRoom04.h"
#include "CustomerPrepareGoAnyWhere.h"
#include "CustomerProcessingMoveToExitTask.h"
#include "CustomerProcessingMoveToRandomTargetTask.h"
#include "CustomerProcessingMoveToTargetTask.h"
#include "CustomerProcessingPrepareGoAnyWhere.h"
#include "CustomerPullCarOutOfParkingTask.h"
#include "CustomerRegisterEnterDeptTask.h"
#include "CustomerReleaseTask.h"
#include "CustomerReturnTagLockerTask.h"
#include "CustomerRotateFollowStoreDirection.h"
#include "CustomerRotationFollowStoreDirection.h"
#include "CustomerSetAnimIdleTask.h"
#include "CustomerSetMasterReadyInPairTask.h"
#include "CustomerSetSlaveReadyInPairTask.h"
#include "CustomerSlaveAttachToolTask.h"
#include "CustomerSlaveCheckBeginStartTrainTask.h"
#include "CustomerSlaveDetachToolTask.h"
#include "CustomerWaitBuyProductRoom04Task.h"
#include "CustomerWaitBuyProductTask.h"
#include "NodeForTrapAction.h"
#include "ParallelControlByOne.h"
#include "RepeaterWithConditional.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/bt/BehaviorTreeTypes.h"

namespace game
{

// Runs straight through with no condition and no return value, so the caller is told nothing about
// the outcome. The type registry and the behaviour manager must be available from the engine
// beforehand, as both are used without a test. Call it ahead of code that looks these tasks up by
// name.
void RegisterGymTreeTypes(engine::Engine& engine)
{
    engine::RegisterBehaviorTreeTypes(engine);
    // This class goes into the type registry, while those below go to the behaviour manager
    // through RegisterTask. A new tree task belongs with the latter.
    engine.GetTypes().Register<BehaviorManagerNutshell>("BehaviorManagerNutshell");
    // Bound by reference so that the 71 registrations below reach the engine's own service. A
    // plain auto would ask for a copy, and tasks added to a copy would be lost when the function
    // ends.
    auto& trees = engine.GetService<engine::BehaviorManager>();
    // The string is a separate literal that the compiler does not compare with the template
    // argument. In all 71 calls the two are spelled alike; keep it so when adding a line by
    // copying another, because changing just one half still compiles and ties the name to the
    // wrong class.
    trees.RegisterTask<ParallelControlByOne>("ParallelControlByOne");
    trees.RegisterTask<RepeaterWithConditional>("RepeaterWithConditional");
    trees.RegisterTask<NodeForTrapAction>("NodeForTrapAction");
    // The customer tasks begin here: 52 calls, 37 in this stretch and 15 more from
    // CustomerCheckBelongRoom04Task on. Their order is only that of registration and does not say
    // in which order a tree runs them.
    trees.RegisterTask<CustomerArrangeTask>("CustomerArrangeTask");
    trees.RegisterTask<CustomerBeginShoppingTask>("CustomerBeginShoppingTask");
    trees.RegisterTask<CustomerCheckComeFromBusTask>("CustomerCheckComeFromBusTask");
    trees.RegisterTask<CustomerCheckFinishLineUpTask>("CustomerCheckFinishLineUpTask");
    trees.RegisterTask<CustomerCheckFinishMoveToTargetTask>("CustomerCheckFinishMoveToTargetTask");
    trees.RegisterTask<CustomerCheckInLine>("CustomerCheckInLine");
    trees.RegisterTask<CustomerCheckListBuyingTask>("CustomerCheckListBuyingTask");
    trees.RegisterTask<CustomerCheckOutOfTimeShopping>("CustomerCheckOutOfTimeShopping");
    trees.RegisterTask<CustomerCheckReturnTagLocker>("CustomerCheckReturnTagLocker");
    trees.RegisterTask<CustomerChooseStoreTask>("CustomerChooseStoreTask");
    trees.RegisterTask<CustomerDeactivateTask>("CustomerDeactivateTask");
    trees.RegisterTask<CustomerDoneLocker>("CustomerDoneLocker");
    trees.RegisterTask<CustomerEnterMarketTask>("CustomerEnterMarketTask");
    trees.RegisterTask<CustomerGetInCarTask>("CustomerGetInCarTask");
    // Spelled with a small w, unlike CustomerPrepareGoAnyWhere and
    // CustomerProcessingPrepareGoAnyWhere below. Copy the case exactly in the class, the header
    // name and the string.
    trees.RegisterTask<CustomerGoAnywhere>("CustomerGoAnywhere");
    trees.RegisterTask<CustomerGoOutMarketTask>("CustomerGoOutMarketTask");
    trees.RegisterTask<CustomerGoToExit>("CustomerGoToExit");
    trees.RegisterTask<CustomerGoToMarketTask>("CustomerGoToMarketTask");
    trees.RegisterTask<CustomerHideModelTask>("CustomerHideModelTask");
    trees.RegisterTask<CustomerIdleTask>("CustomerIdleTask");
    trees.RegisterTask<CustomerInitBehavior>("CustomerInitBehavior");
    trees.RegisterTask<CustomerLineUpTask>("CustomerLineUpTask");
    trees.RegisterTask<CustomerMoveToTargetTask>("CustomerMoveToTargetTask");
    trees.RegisterTask<CustomerPlayAnimationBuying>("CustomerPlayAnimationBuying");
    trees.RegisterTask<CustomerPrepareGoAnyWhere>("CustomerPrepareGoAnyWhere");
    trees.RegisterTask<CustomerProcessingMoveToExitTask>("CustomerProcessingMoveToExitTask");
    trees.RegisterTask<CustomerProcessingMoveToRandomTargetTask>("CustomerProcessingMoveToRandomTargetTask");
    trees.RegisterTask<CustomerProcessingMoveToTargetTask>("CustomerProcessingMoveToTargetTask");
    trees.RegisterTask<CustomerProcessingPrepareGoAnyWhere>("CustomerProcessingPrepareGoAnyWhere");
    trees.RegisterTask<CustomerPullCarOutOfParkingTask>("CustomerPullCarOutOfParkingTask");
    trees.RegisterTask<CustomerRegisterEnterDeptTask>("CustomerRegisterEnterDeptTask");
    trees.RegisterTask<CustomerReleaseTask>("CustomerReleaseTask");
    trees.RegisterTask<CustomerReturnTagLockerTask>("CustomerReturnTagLockerTask");
    // This name and the next differ only in Rotate and Rotation, yet they are two classes with two
    // headers. Neither line is a duplicate of the other, so removing one would leave its name
    // unregistered.
    trees.RegisterTask<CustomerRotateFollowStoreDirection>("CustomerRotateFollowStoreDirection");
    trees.RegisterTask<CustomerRotationFollowStoreDirection>("CustomerRotationFollowStoreDirection");
    trees.RegisterTask<CustomerSetAnimIdleTask>("CustomerSetAnimIdleTask");
    trees.RegisterTask<CustomerWaitBuyProductTask>("CustomerWaitBuyProductTask");
    // Of the 15 calls from here to the car tasks, 12 form six master and slave couples, such as
    // CustomerCheckIsMasterInPair with CustomerCheckIsSlaveInPair. Each half is a class of its
    // own, so a change to the registration of one half usually needs its twin looked at too.
    trees.RegisterTask<CustomerCheckBelongRoom04Task>("CustomerCheckBelongRoom04Task");
    trees.RegisterTask<CustomerCheckIsMasterInPair>("CustomerCheckIsMasterInPair");
    trees.RegisterTask<CustomerCheckIsSlaveInPair>("CustomerCheckIsSlaveInPair");
    trees.RegisterTask<CustomerSetMasterReadyInPairTask>("CustomerSetMasterReadyInPairTask");
    trees.RegisterTask<CustomerSetSlaveReadyInPairTask>("CustomerSetSlaveReadyInPairTask");
    trees.RegisterTask<CustomerMasterCheckBeginStartTrainTask>("CustomerMasterCheckBeginStartTrainTask");
    trees.RegisterTask<CustomerSlaveCheckBeginStartTrainTask>("CustomerSlaveCheckBeginStartTrainTask");
    trees.RegisterTask<CustomerMasterAttachToolTask>("CustomerMasterAttachToolTask");
    trees.RegisterTask<CustomerSlaveAttachToolTask>("CustomerSlaveAttachToolTask");
    // Registered beside CustomerPlayAnimationBuying, not in place of it: the longer name is a
    // separate key, so a tree can use either class. The same holds for
    // CustomerWaitBuyProductRoom04Task and CustomerWaitBuyProductTask.
    trees.RegisterTask<CustomerPlayAnimationBuyingRoom04>("CustomerPlayAnimationBuyingRoom04");
    trees.RegisterTask<CustomerWaitBuyProductRoom04Task>("CustomerWaitBuyProductRoom04Task");
    trees.RegisterTask<CustomerMasterDetachToolTask>("CustomerMasterDetachToolTask");
    trees.RegisterTask<CustomerSlaveDetachToolTask>("CustomerSlaveDetachToolTask");
    // Here Master and Slave end the name, while the attach and detach tasks carry the word right
    // after Customer. A name built by analogy with those would match nothing registered here.
    trees.RegisterTask<CustomerCleanAfterBuyProductRoom04TaskMaster>("CustomerCleanAfterBuyProductRoom04TaskMaster");
    trees.RegisterTask<CustomerCleanAfterBuyProductRoom04TaskSlave>("CustomerCleanAfterBuyProductRoom04TaskSlave");
    // Twelve car tasks follow, seven with the prefix Car and five with CarVip. CarInitTask and
    // CarVipInitTask are independent entries, so replacing one class leaves the other's
    // registration as it was.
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
    // Has no Task suffix, although the other three bus names do. Several customer names lack it as
    // well, for example CustomerCheckInLine, so take the string from the class and do not add the
    // suffix by habit.
    trees.RegisterTask<BusWaitMoveToBusStop>("BusWaitMoveToBusStop");
    trees.RegisterTask<BusWaitForCustomerOutTask>("BusWaitForCustomerOutTask");
    trees.RegisterTask<BusWaitMoveOutBusStopTask>("BusWaitMoveOutBusStopTask");
}

} // namespace game
