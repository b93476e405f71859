/*
 * Enters the start-up components in the engine's type registry, pairing each class with a text
 * name.
 */
#include "StartupTypes.h"

#include "ApplicationControl.h"
#include "InitializationControl.h"
#include "LoadingControl.h"
#include "PrepareForCache.h"
#include "SdkInitializationControl.h"
#include "ViewLoading.h"

namespace game
{

void RegisterStartupTypes(engine::TypeRegistry& types)
{
    // The text is separate from the class identifier, so renaming a class in code leaves its
    // registered name unchanged.
    types.Register<PrepareForCache>("PrepareForCache");
    types.Register<SdkInitializationControl>("SdkInitializationControl");
    types.Register<ApplicationControl>("ApplicationControl");
    types.Register<ViewLoading>("ViewLoading");
    types.Register<InitializationControl>("InitializationControl");
    types.Register<LoadingControl>("LoadingControl");
}

} // namespace game
