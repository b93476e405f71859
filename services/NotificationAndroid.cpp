/*
 * Passes the game's notification requests on to the engine's notification center. Init stores the
 * channel id, registers the channel and adds the received listener; CreateNotification then sends
 * into the stored channel, so Init has to run first. Cancelling goes straight to the center and
 * needs no channel.
 */
#include "NotificationAndroid.h"

namespace game
{

void NotificationAndroid::Init(const std::string& id, const std::string& name, const std::string& description)
{
    _currentChannel = id;
    _center.RegisterChannel({
        .id = id,
        .name = name,
        .description = description,
        .importance = 4,
        .group = {},
        .canShowBadge = false,
        .enableLights = false,
        .enableVibration = false,
        .vibrationPattern = {},
        .lockScreenVisibility = engine::LockScreenVisibility::Private,
        .canBypassDnd = false,
    });
    RegisterEvents();
}

void NotificationAndroid::RegisterEvents()
{
    // A nonzero id means a listener is already held, so a second Init registers its channel but
    // adds no second listener.
    if (_receivedListener != 0)
    {
        return;
    }
    // A notification received while the game runs needs nothing from the game.
    _receivedListener = _center.AddReceivedListener([](const engine::ScheduledNotification&) {});
}

void NotificationAndroid::UnregisterEvents()
{
    if (_receivedListener != 0)
    {
        _center.RemoveReceivedListener(_receivedListener);
        // Back to 0, so RegisterEvents can add a listener again and a repeated unregister, such as
        // the destructor's after an explicit call, does nothing.
        _receivedListener = 0;
    }
}

bool NotificationAndroid::CreateNotification(
    int id, const std::string& title, const std::string& content, engine::DateTime pushTime, const std::string& data)
{
    const engine::Notification notification{
        .title = title,
        .text = content,
        .fireTime = pushTime,
        .smallIcon = kSmallIcon,
        .largeIcon = kLargeIcon,
        .intentData = data,
    };
    return _center.SendNotification(notification, _currentChannel, id);
}

void NotificationAndroid::CancelNotification(int identifier)
{
    _center.CancelNotification(identifier);
}

void NotificationAndroid::CancelAllNotifications()
{
    _center.CancelAllNotifications();
}

} // namespace game
