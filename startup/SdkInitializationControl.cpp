/*
 * Brings up the outside services before any loading scene runs. Begin starts ads and notifications
 * and logs the splash event, then StartComponent launches ProcessingLoad, which waits for Firebase
 * within a time limit. When it is ready in time, its remote values overwrite the local
 * configuration; otherwise the built-in values stay. Either way the loading scene follows, so a
 * slow or absent network delays the start but does not stop it.
 */
#include "SdkInitializationControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/ApiSystem.h"
#include "framework/DiscordLogger.h"
#include "gamedata/GlobalApi.h"
#include "services/AnalyticSystem.h"
#include "services/FirebaseSystem.h"

#include <nlohmann/json.hpp>

namespace game
{

void SdkInitializationControl::Start()
{
    StartRoutine(Begin());
}

engine::Routine SdkInitializationControl::Begin()
{
    ApiSystem::Execute(std::string_view("CMD_MaxAppLovinController_Init"), ApiSystem::NO_PARAMS());
    ApiSystem::Execute<bool>("CMD_EasyLocalNotification_Setup", std::string("default_channel"));
    // An exception from this first event is logged and swallowed, so the start goes on without it.
    try
    {
        GlobalApi::AnalyticSystemLogFirebaseUnity("loading_splash_screen", {});
    }
    catch (const std::exception& error)
    {
        DiscordLogger::HandleLog(error.what(), engine::Log::CurrentStack(), engine::LogLevel::Exception);
    }
    co_await engine::NextFrame{};
    StartComponent();
}

void SdkInitializationControl::StartComponent()
{
    GlobalApi::AnalyticSystemLogFirebaseUnity("game_launch", {});
    // Stops an earlier run first, so that calling StartComponent again restarts the wait instead
    // of running two.
    StopRoutine(_processingLoad);
    _processingLoad = StartRoutine(ProcessingLoad());
}

engine::Routine SdkInitializationControl::ProcessingLoad()
{
    co_await engine::WaitSeconds{kFirstWaitSeconds};
    FirebaseSystem::Init();
    const engine::Time& time = GetEngine().GetTime();
    // Unscaled time keeps the limit in real seconds, whatever the game's time scale is.
    const double start = time.UnscaledTime();
    // Without the asset the limit is 0, so the loop is skipped and the single check below decides.
    const double timeout = timeOutDownFirebase.Get() ? timeOutDownFirebase->Value() : 0;
    bool ready = FirebaseSystem::isReady();
    while (!ready && time.UnscaledTime() - start < timeout)
    {
        co_await engine::EndOfFrame{};
        // Checked after the wait and before the time is compared again, so a service that becomes
        // ready in the last frame still counts. With a limit of 5, the loop ends on readiness or
        // on the first frame at or past 5 seconds.
        ready = FirebaseSystem::isReady();
    }
    if (ready)
    {
        ApplyRemoteConfig();
    }
    else
    {
        engine::Log::Warning("The analytics service was not ready in time; the built-in configuration stays");
    }
    AnalyticSystem::GenerateDataListEventAppsFlyer();
    GlobalApi::AnalyticSystemLogFirebaseUnity("load_firebase", {});
    co_await engine::NextFrame{};
    GetEngine().GetScenes().LoadScene(kLoadingScene, engine::LoadSceneMode::Single);
}

void SdkInitializationControl::ApplyRemoteConfig()
{
    // Needs both the fetched values and an asset to receive them. The ad-revenue text below is
    // handled on its own, even when this part is skipped.
    if (auto config = FirebaseSystem::GetConfig(); config && globalConfig.Get())
    {
        globalConfig->FromDictionary(*config);
    }
    if (auto text = FirebaseSystem::GetConfigByKey(FirebaseSystem::CONFIG_ADMOB_REVENUE))
    {
        ApplyAdmobRevenueConfig(*text);
    }
}

void SdkInitializationControl::ApplyAdmobRevenueConfig(const std::string& text)
{
    FirebaseSystem* service = FirebaseSystem::Instance();
    if (!service || text.empty())
    {
        return;
    }
    // The false argument turns parse exceptions off; bad text gives a discarded value, which is
    // tested next.
    nlohmann::json node = nlohmann::json::parse(text, nullptr, false);
    if (node.is_discarded())
    {
        engine::Log::Warning("Remote configuration \"config_admob_revenue\" is not JSON; the ad-revenue switch stays");
        return;
    }
    // Only an object can be searched by key, so an array or a number takes the end iterator and
    // counts as having no such member.
    const auto member = node.is_object() ? node.find(FirebaseSystem::IGNORE_REVENUE_TRACKING) : node.end();
    // Only a JSON true switches it on; the number 1 or the string "true" gives false.
    service->AdmobIgnoreRevenueTracking = member != node.end() && member->is_boolean() && member->get<bool>();
}

void SdkInitializationControl::Describe(engine::TypeBuilder<SdkInitializationControl>& type)
{
    type.Field("globalConfig", &SdkInitializationControl::globalConfig)
        .Field("timeOutDownFirebase", &SdkInitializationControl::timeOutDownFirebase);
}

} // namespace game
