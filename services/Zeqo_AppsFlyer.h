#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/sdk/IAttribution.h"
#include "framework/Singleton.h"

#include <memory>
#include <string>

namespace game
{

/// Starts the attribution service once, before the first frame, and logs its conversion answers
/// through the service's own log. Its customer user id is this installation's random id (the one the
/// error reporter uses), never a device or hardware id.
class Zeqo_AppsFlyer : public Singleton<Zeqo_AppsFlyer>
{
public:
    /// Stored setting holding the developer key when the authored field is empty, so no key sits in
    /// the repository.
    static constexpr const char* kDevKeySetting = "Zeqo_AppsFlyer.devKey";

    /// Authored; the desktop build never reads it.
    std::string devKeyIOS;
    /// Authored; empty falls back to the stored setting.
    std::string devKeyAndroid;
    std::string appID;
    bool getConversionData = false;

    // Kept for the run: the service is started once.
    Zeqo_AppsFlyer() { IsPersistence = true; }

    static void Describe(engine::TypeBuilder<Zeqo_AppsFlyer>& type);

    void Start() override;
    void OnDestroy() override;

    // --- Conversion-data listener ---
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

    /// Passes a push-messaging token to the attribution service as its uninstall token.
    void OnTokenReceived(const engine::Object* sender, const std::string& token);

private:
    class Listener;

    engine::IAttribution& Attribution();

    std::shared_ptr<Listener> _listener;
};

} // namespace game
