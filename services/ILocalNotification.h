#pragma once

#include "engine/core/SystemClock.h"

#include <string>

namespace game
{

/// The platform side of local notifications.
class ILocalNotification
{
public:
    virtual ~ILocalNotification() = default;

    /// Registers the channel `id` and makes it the channel of later notifications.
    virtual void Init(const std::string& id, const std::string& name, const std::string& description) = 0;
    virtual void RegisterEvents() = 0;
    virtual void UnregisterEvents() = 0;
    /// Schedules a notification at the local date-time `pushTime`; false when nothing was scheduled.
    virtual bool CreateNotification(
        int id,
        const std::string& title,
        const std::string& content,
        engine::DateTime pushTime,
        const std::string& data) = 0;
    virtual void CancelNotification(int identifier) = 0;
    /// Cancels every scheduled and shown notification.
    virtual void CancelAllNotifications() = 0;
};

} // namespace game
