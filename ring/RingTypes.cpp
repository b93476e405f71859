/*
 * Passes the ring's component classes to the type registry and forwards the task registration to
 * RegisterRingTasks, so that setup code needs only two calls.
 */
#include "RingTypes.h"

#include "BossController.h"
#include "BoxingRingManager.h"
#include "FighterTask.h"
#include "MainCharController.h"
#include "MobController.h"
#include "VFXElement.h"
#include "VFXTouchControl.h"
#include "ViewBoxingRing.h"
#include "ViewCoverUI.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

void RegisterRingTypes(engine::TypeRegistry& types)
{
    // The string is the lookup key and does not follow the class name, so renaming a class must
    // leave its string alone.
    types.Register<BoxingRingManager>("BoxingRingManager");
    types.Register<MainCharController>("MainCharController");
    types.Register<BossController>("BossController");
    types.Register<MobController>("MobController");
    types.Register<ViewBoxingRing>("ViewBoxingRing");
    types.Register<ViewCoverUI>("ViewCoverUI");
    types.Register<VFXElement>("VFXElement");
    types.Register<VFXTouchControl>("VFXTouchControl");
}

void RegisterRingTreeTypes(engine::Engine& engine)
{
    RegisterRingTasks(engine);
}

} // namespace game
