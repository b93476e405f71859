/*
 * Ties the names used in authored data to the classes behind them, for components and for one
 * asset type.
 */
#include "LoaderLocalizeTypes.h"

#include "Loader.h"
#include "LocalizeTest.h"
#include "LocalizeV2.h"
#include "LocalizeV2_Text.h"
#include "UpdatePrefabLocallize.h"
#include "VAssetLibrary.h"
#include "engine/core/Engine.h"

namespace game
{

void RegisterLoaderLocalizeTypes(engine::Engine& engine)
{
    engine::TypeRegistry& types = engine.GetTypes();
    types.Register<Loader>("Loader");
    types.Register<LocalizeV2_Text>("LocalizeV2_Text");
    types.Register<UpdatePrefabLocallize>("UpdatePrefabLocallize");
    types.Register<LocalizeTest>("LocalizeTest");
    // LocalizeV2 is an asset, not a component, so the asset library registers it.
    engine.GetService<VAssetLibrary>().RegisterType<LocalizeV2>("LocalizeV2");
}

} // namespace game
