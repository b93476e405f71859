/*
 * Schedules and cancels local notifications through a platform wrapper that Setup creates.
 * Commands reach the single instance; Setup stores the channel, creates the wrapper if needed and
 * starts a routine that initialises it and, a frame later, cancels all notifications. Until Setup
 * has run, sending and cancelling return false. Sent notifications are numbered from a counter
 * that each successful cancel resets.
 */
#include "EasyLocalNotification.h"

#include "NotificationAndroid.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdk/SdkServices.h"
#include "framework/ApiSystem.h"

namespace game
{

namespace
{

std::string Trim(const std::string& text)
{
    constexpr const char* kWhiteSpace = " \t\n\r\f\v";
    // For "  Hi  " first is 2 and last is 3, so two characters are kept. Text of white space alone
    // has no first character and returns early, so last is certain to be found below.
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos)
    {
        return {};
    }
    const size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

} // namespace

void EasyLocalNotification::Describe(engine::TypeBuilder<EasyLocalNotification>& type)
{
    type.Field("notificationChannel", &EasyLocalNotification::notificationChannel);
}

void EasyLocalNotification::Awake()
{
    if (_api && _api.Get() != this)
    {
        engine::Log::Warning("Multiple EasyLocalNotification found!!!");
        // The duplicate is removed before it registers anything, and its OnDestroy leaves the slot
        // alone because the slot holds the other instance.
        GetEngine().Destroy(this);
        return;
    }
    _api = engine::Ref<EasyLocalNotification>(this);
    RegisterCommands();
}

void EasyLocalNotification::OnEnable()
{
    // The wrapper exists only after Setup, whereas enabling can come earlier.
    if (_localNotification)
    {
        _localNotification->RegisterEvents();
    }
}

void EasyLocalNotification::OnDisable()
{
    if (_localNotification)
    {
        _localNotification->UnregisterEvents();
    }
}

void EasyLocalNotification::OnDestroy()
{
    if (_api.Get() == this)
    {
        _api.Reset();
    }
}

void EasyLocalNotification::RegisterCommands()
{
    // Not bound to an instance: each answers false while there is none.
    ApiSystem::AddCommand(
        CMD_EasyLocalNotification_Setup,
        CommandHandler([](ArgList args) -> Dynamic {
            EasyLocalNotification* api = _api.Get();
            if (api == nullptr)
            {
                return false;
            }
            // Must be stored before Setup, because the routine takes the channel from this field
            // rather than from an argument.
            api->notificationChannel = args.Get<std::string>(0);
            api->Setup();
            return true;
        }),
        false);
    ApiSystem::AddCommand(
        CMD_EasyLocalNotification_CancelAllNotifications,
        CommandHandler([](ArgList) -> Dynamic {
            EasyLocalNotification* api = _api.Get();
            return api != nullptr && api->CancelAllNotifications();
        }),
        false);
    ApiSystem::AddCommand(
        CMD_EasyLocalNotification_SendNotification,
        CommandHandler([](ArgList args) -> Dynamic {
            EasyLocalNotification* api = _api.Get();
            if (api == nullptr)
            {
                return false;
            }
            // The answer is whether the notification was scheduled, not merely whether an instance
            // exists.
            return api->SendNotification(
                args.Get<std::string>(0),
                args.Get<std::string>(1),
                args.Get<engine::DateTime>(2),
                args.Get<std::string>(3));
        }),
        false);
}

void EasyLocalNotification::Setup()
{
    engine::Log::Info("EasyLocalNotification Setup");
    status = NotificationState::Loading;
    // A repeated Setup keeps the existing wrapper and only initialises it again with the current
    // channel.
    if (!_localNotification)
    {
        _localNotification =
            std::make_unique<NotificationAndroid>(GetEngine().GetService<engine::SdkServices>().GetNotifications());
    }
    // Stops a routine still waiting from an earlier Setup, so its delayed cancel cannot run
    // alongside the new one.
    StopRoutine(_initNotification);
    _initNotification = StartRoutine(InitNotification());
}

engine::Routine EasyLocalNotification::InitNotification()
{
    _localNotification->Init(notificationChannel, "Default Channel", "Generic notifications");
    status = NotificationState::Done;
    // The cancel waits one frame after initialisation, so a status of Done does not yet mean that
    // it has run.
    co_await engine::NextFrame{};
    CancelAllNotifications();
}

bool EasyLocalNotification::CancelAllNotifications()
{
    engine::Log::Info("EasyLocalNotification CancelAllNotifications");
    if (!_localNotification)
    {
        return false;
    }
    _localNotification->CancelAllNotifications();
    // With everything cancelled the old numbers are free again, so the next notification gets id
    // 0.
    _idCount = 0;
    return true;
}

bool EasyLocalNotification::SendNotification(
    const std::string& title,
    const std::string& content,
    engine::DateTime timeDelayFromNow,
    const std::string& customData)
{
    engine::Log::Info("EasyLocalNotification SendNotification " + title + " __ " + content);
    if (!_localNotification)
    {
        return false;
    }
    const int id = _idCount;
    // Title and content are trimmed, but the custom data is passed on exactly as given.
    const bool scheduled =
        _localNotification->CreateNotification(id, Trim(title), Trim(content), timeDelayFromNow, customData);
    // The counter advances even if scheduling failed: after 0 succeeds and 1 fails, the next
    // attempt uses 2.
    ++_idCount;
    return scheduled;
}

} // namespace game
