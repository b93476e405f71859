/*
 * Binds text names to C++ types in two registries taken from the same engine: behaviours go to its
 * type registry, collectors to the asset library service. The name is a separate string from the
 * type, so renaming a class leaves its registered name as it was. A new type needs its header
 * above and one line in the matching block.
 */
#include "FrameworkComponents.h"

#include "BlendState.h"
#include "ColorCollector.h"
#include "DiscordLogger.h"
#include "EasyPool.h"
#include "EnvSystem.h"
#include "PrefabCollector.h"
#include "PrefabModule.h"
#include "SliderToState.h"
#include "SoundCollector.h"
#include "SpriteCollector.h"
#include "StringCollector.h"
#include "TextureCollector.h"
#include "VAssetLibrary.h"
#include "VRefViewer.h"
#include "VisualState.h"
#include "VisualStateHelper.h"
#include "engine/core/Engine.h"

namespace game
{

void RegisterFrameworkComponents(engine::Engine& engine)
{
    engine::TypeRegistry& types = engine.GetTypes();
    types.Register<PrefabModule>("PrefabModule");
    // PrefabLoader has no include of its own here; its declaration comes in through one of the
    // headers above.
    types.Register<PrefabLoader>("PrefabLoader");
    types.Register<EasyPool>("EasyPool");
    types.Register<VisualState>("VisualState");
    types.Register<VisualStateHelper>("VisualStateHelper");
    types.Register<EnvSystem>("EnvSystem");
    types.Register<DiscordLogger>("DiscordLogger");
    types.Register<VRefViewer>("VRefViewer");
    types.Register<BlendState>("BlendState");
    types.Register<SliderToState>("SliderToState");

    VAssetLibrary& assets = engine.GetService<VAssetLibrary>();
    assets.RegisterType<ColorCollector>("ColorCollector");
    assets.RegisterType<PrefabCollector>("PrefabCollector");
    assets.RegisterType<SoundCollector>("SoundCollector");
    assets.RegisterType<SpriteCollector>("SpriteCollector");
    assets.RegisterType<StringCollector>("StringCollector");
    assets.RegisterType<TextureCollector>("TextureCollector");
}

} // namespace game
