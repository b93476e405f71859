#pragma once

#include "engine/core/SystemClock.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{

enum class LockScreenVisibility
{
    Secret = -1,
    Private = 0,
    Public = 1,
};

struct NotificationChannel
{
    std::string id;
    std::string name;
    std::string description;
    /// 0 (none) to 4 (high), as the phone's notification center counts.
    int importance = 3;
    std::string group;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
    bool canBypassDnd = false;
};

struct Notification
{
    std::string title;
    std::string text;
    /// Local date-time at which it fires.
    DateTime fireTime;
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData;
};

struct ScheduledNotification
{
    int id = 0;
    std::string channelId;
    Notification notification;
};

/// The phone's local notification center. Main thread.
class INotificationCenter
{
public:
    using ReceivedListener = std::function<void(const ScheduledNotification&)>;

    virtual ~INotificationCenter() = default;

    /// Registering an id again updates that channel (there is still one).
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules `notification` under `id`, replacing a pending one with the same id. False (nothing
    /// scheduled) when the channel is not registered.
    virtual bool SendNotification(const Notification& notification, const std::string& channelId, int id) = 0;
    /// Cancels one id, scheduled or shown.
    virtual void CancelNotification(int id) = 0;
    /// Cancels every scheduled and shown notification.
    virtual void CancelAllNotifications() = 0;
    /// Raised when a notification fires while the game runs. Returns an id for RemoveReceivedListener.
    virtual int AddReceivedListener(ReceivedListener listener) = 0;
    virtual void RemoveReceivedListener(int listenerId) = 0;
};

} // namespace engine
