/*
 * Configures and starts the attribution service, then writes its answers to the service's own log.
 * Start sets the debug flag, picks the key and calls Init, SetCustomerUserId and Start in that
 * order. Answers reach the Listener, which forwards them to the component while it exists.
 */
#include "Zeqo_AppsFlyer.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkServices.h"
#include "framework/DiscordLogger.h"

namespace game
{

// The service shares its listener, so this one holds the component weakly and goes quiet once the
// component is gone.
class Zeqo_AppsFlyer::Listener : public engine::IConversionListener
{
public:
    explicit Listener(Zeqo_AppsFlyer& owner) : _owner(&owner) {}

    void OnConversionDataSuccess(const std::string& data) override
    {
        if (_owner)
        {
            _owner->onConversionDataSuccess(data);
        }
    }

    void OnConversionDataFail(const std::string& error) override
    {
        if (_owner)
        {
            _owner->onConversionDataFail(error);
        }
    }

    void OnAppOpenAttribution(const std::string& data) override
    {
        if (_owner)
        {
            _owner->onAppOpenAttribution(data);
        }
    }

    void OnAppOpenAttributionFailure(const std::string& error) override
    {
        if (_owner)
        {
            _owner->onAppOpenAttributionFailure(error);
        }
    }

private:
    // A raw pointer would dangle once the component is destroyed; the Ref then tests false.
    engine::Ref<Zeqo_AppsFlyer> _owner;
};

void Zeqo_AppsFlyer::Describe(engine::TypeBuilder<Zeqo_AppsFlyer>& type)
{
    type.Field("devKeyIOS", &Zeqo_AppsFlyer::devKeyIOS);
    type.Field("devKeyAndroid", &Zeqo_AppsFlyer::devKeyAndroid);
    type.Field("appID", &Zeqo_AppsFlyer::appID);
    type.Field("getConversionData", &Zeqo_AppsFlyer::getConversionData);
}

// Fetched anew on each use, so no reference to the service is stored in the component.
engine::IAttribution& Zeqo_AppsFlyer::Attribution()
{
    return GetEngine().GetService<engine::SdkServices>().GetAttribution();
}

void Zeqo_AppsFlyer::Start()
{
    engine::IAttribution& attribution = Attribution();
#ifdef NDEBUG
    // NDEBUG is the macro that also turns assert off, so debug mode follows the build type and not
    // a stored setting.
    attribution.SetIsDebug(false);
#else
    attribution.SetIsDebug(true);
#endif
    engine::Settings& settings = GetEngine().GetSettings();
    // An authored key wins: with devKeyAndroid set to "k1", "k1" is used and the setting is not
    // read.
    const std::string devKey = devKeyAndroid.empty() ? settings.GetString(kDevKeySetting) : devKeyAndroid;
    // When the flag is off, _listener stays null and Init gets a null listener, so no conversion
    // answers come back through it.
    if (getConversionData)
    {
        _listener = std::make_shared<Listener>(*this);
    }
    attribution.Init(devKey, appID, _listener);
    // Placed before Start so the id is already set when the service starts.
    attribution.SetCustomerUserId(DiscordLogger::InstallationId(settings));
    attribution.Start();
    // The user id stays out of the log.
    engine::Log::Info("Attribution service started");
}

void Zeqo_AppsFlyer::OnDestroy()
{
    // Gives up only this component's share; the listener object lives on while the service holds
    // its own.
    _listener.reset();
    // This override hides the base version, so the singleton's own teardown has to be called
    // explicitly.
    Singleton<Zeqo_AppsFlyer>::OnDestroy();
}

void Zeqo_AppsFlyer::onConversionDataSuccess(const std::string& conversionData)
{
    // The label tells the answers apart in the log; success and failure each have their own.
    Attribution().Log("didReceiveConversionData", conversionData);
}

void Zeqo_AppsFlyer::onConversionDataFail(const std::string& error)
{
    Attribution().Log("didReceiveConversionDataWithError", error);
}

void Zeqo_AppsFlyer::onAppOpenAttribution(const std::string& attributionData)
{
    Attribution().Log("onAppOpenAttribution", attributionData);
}

void Zeqo_AppsFlyer::onAppOpenAttributionFailure(const std::string& error)
{
    Attribution().Log("onAppOpenAttributionFailure", error);
}

void Zeqo_AppsFlyer::OnTokenReceived(const engine::Object* /*sender*/, const std::string& token)
{
    Attribution().UpdateUninstallToken(token);
}

} // namespace game
