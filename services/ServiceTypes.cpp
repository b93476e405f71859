/*
 * Binds string names to C++ types in two places: list assets go to the VAssetLibrary, components
 * to the engine's type registry. Nothing here discovers types, so a new service component or list
 * asset needs its own line.
 */
#include "ServiceTypes.h"

#include "AdPlaceholderView.h"
#include "AdSystem.h"
#include "AnalyticSystem.h"
#include "ConfigSystem.h"
#include "EasyLocalNotification.h"
#include "FirebaseSystem.h"
#include "ListEventAppsFlyerAsset.h"
#include "MaxAppLovinController.h"
#include "NotificationConfig.h"
#include "RemoteConfig.h"
#include "VibrationController.h"
#include "Zeqo_Adjust.h"
#include "Zeqo_AppsFlyer.h"
#include "framework/VAssetLibrary.h"

namespace game
{

void RegisterServiceTypes(engine::Engine& engine)
{
    auto& assets = engine.GetService<VAssetLibrary>();
    // The string is the registered name and is independent of the class name: renaming the class
    // in C++ does not change it, and both have to be kept in step by hand.
    assets.RegisterType<ListEventAppsFlyerAsset>("ListEventAppsFlyerAsset");
    assets.RegisterType<ListNotificationConfigAsset>("ListNotificationConfigAsset");
    assets.RegisterType<ListExternalConfigAsset>("ListExternalConfigAsset");
    // Components use this registry and not the asset library above.
    engine::TypeRegistry& types = engine.GetTypes();
    types.Register<AnalyticSystem>("AnalyticSystem");
    types.Register<Zeqo_AppsFlyer>("Zeqo_AppsFlyer");
    types.Register<Zeqo_Adjust>("Zeqo_Adjust");
    types.Register<EasyLocalNotification>("EasyLocalNotification");
    types.Register<VibrationController>("VibrationController");
    types.Register<FirebaseSystem>("FirebaseSystem");
    types.Register<RemoteConfig>("RemoteConfig");
    types.Register<AdSystem>("AdSystem");
    types.Register<ConfigSystem>("ConfigSystem");
    types.Register<AdPlaceholderView>("AdPlaceholderView");
    types.Register<MaxAppLovinController>("MaxAppLovinController");
}

} // namespace game
