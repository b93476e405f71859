#include "ProgressionTypes.h"

#include "MissionUI.h"
#include "ScrollFocus_NextStudio.h"
#include "ViewMission.h"
#include "ViewNewEarningMultiplier.h"
#include "ViewNextStudio.h"
#include "ViewUnlockCity.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

void RegisterProgressionTypes(engine::TypeRegistry& types)
{
    // One line per screen component; the bases are registered with the main screens.
    types.Register<ViewMission>("ViewMission");
    types.Register<MissionUI>("MissionUI");
    types.Register<ViewUnlockCity>("ViewUnlockCity");
    types.Register<ViewNextStudio>("ViewNextStudio");
    types.Register<ScrollFocus_NextStudio::Cell>("ScrollFocus_NextStudio.Cell");
    types.Register<ScrollFocus_NextStudio::ScrollView>("ScrollFocus_NextStudio.ScrollView");
    types.Register<ViewNewEarningMultiplier>("ViewNewEarningMultiplier");
}

} // namespace game
