/*
 * Enters the component types of the progression screens in the engine's type registry, each under
 * a fixed string. The string is written out by hand, so renaming a class does not rename its
 * entry, and a new component needs its own line here. Mission rows and the carousel's parts are
 * registered beside the screens that use them.
 */
#include "ProgressionTypes.h"

#include "MissionUI.h"
#include "ScrollFocus_NextStudio.h"
#include "ViewExpressLane.h"
#include "ViewExpressLine.h"
#include "ViewExtraBus.h"
#include "ViewMission.h"
#include "ViewNewEarningMultiplier.h"
#include "ViewNextStudio.h"
#include "ViewOfflineReward.h"
#include "ViewRewardMoney.h"
#include "ViewRewardX2.h"
#include "ViewUnlockCity.h"
#include "ViewVipCar.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

void RegisterProgressionTypes(engine::TypeRegistry& types)
{
    // One line per screen component; the bases are registered with the main screens.
    (void)types;
    types.Register<ViewOfflineReward>("ViewOfflineReward");
    types.Register<ViewVipCar>("ViewVipCar");
    types.Register<ViewExpressLane>("ViewExpressLane");
    types.Register<ViewExpressLine>("ViewExpressLine");
    types.Register<ViewExtraBus>("ViewExtraBus");
    types.Register<ViewRewardX2>("ViewRewardX2");
    types.Register<ViewRewardMoney>("ViewRewardMoney");
    types.Register<ViewMission>("ViewMission");
    types.Register<MissionUI>("MissionUI");
    types.Register<ViewUnlockCity>("ViewUnlockCity");
    types.Register<ViewNextStudio>("ViewNextStudio");
    // The carousel's types carry their namespace in the name, joined by a dot where C++ writes two
    // colons, which keeps a general name such as "Cell" distinct.
    types.Register<ScrollFocus_NextStudio::Cell>("ScrollFocus_NextStudio.Cell");
    types.Register<ScrollFocus_NextStudio::ScrollView>("ScrollFocus_NextStudio.ScrollView");
    types.Register<ViewNewEarningMultiplier>("ViewNewEarningMultiplier");
}

} // namespace game
