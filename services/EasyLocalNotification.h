#pragma once

#include "ILocalNotification.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SystemClock.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>

namespace game
{

enum class NotificationState
{
    Loading = 0,
    Done = 1,
};

/// Local notifications through three commands. The splash scene sets up "default_channel"; the game
/// cancels everything at start and on focus and schedules its comeback notifications on pause.
/// One instance; a second copy logs "Multiple EasyLocalNotification found!!!" and destroys itself.
/// Each command answers false when it did nothing: with no instance, and for sending and cancelling
/// before the first set-up.
///
///     ApiSystem::Execute<bool>(EasyLocalNotification::CMD_EasyLocalNotification_SendNotification,
///         std::string("Title"), std::string("Text"), clock.LocalNow().AddSeconds(600), std::string("data"));
class EasyLocalNotification : public engine::Behaviour
{
public:
    static constexpr const char* CMD_EasyLocalNotification_Setup = "CMD_EasyLocalNotification_Setup";
    static constexpr const char* CMD_EasyLocalNotification_CancelAllNotifications =
        "CMD_EasyLocalNotification_CancelAllNotifications";
    static constexpr const char* CMD_EasyLocalNotification_SendNotification =
        "CMD_EasyLocalNotification_SendNotification";

    /// The channel id of the next set-up.
    std::string notificationChannel = "default_channel";
    NotificationState status = NotificationState::Loading;

    static void Describe(engine::TypeBuilder<EasyLocalNotification>& type);

    static EasyLocalNotification* Instance() { return _api.Get(); }

    /// Registers the channel now and, one frame later, cancels everything (ids restart at 0). A set-up
    /// still waiting for its frame is replaced.
    void Setup();
    /// False before the first set-up.
    bool CancelAllNotifications();
    /// Schedules at the local date-time `timeDelayFromNow` (an absolute time, despite its name) with
    /// the title and content trimmed. False before the first set-up or when nothing was scheduled.
    bool SendNotification(
        const std::string& title,
        const std::string& content,
        engine::DateTime timeDelayFromNow,
        const std::string& customData);

    int GetIdCount() const { return _idCount; }

    ILocalNotification* GetLocalNotification() const { return _localNotification.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void RegisterCommands();
    engine::Routine InitNotification();

    static inline engine::Ref<EasyLocalNotification> _api;
    std::unique_ptr<ILocalNotification> _localNotification;
    engine::RoutineHandle _initNotification;
    int _idCount = 0;
};

} // namespace game
