#include "ProgressionTypes.h"

#include "ViewExpressLane.h"
#include "ViewExpressLine.h"
#include "ViewExtraBus.h"
#include "ViewOfflineReward.h"
#include "ViewRewardMoney.h"
#include "ViewRewardX2.h"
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
}

} // namespace game
