/*
 * Declares a notifier that works through a center it references but does not own. The channel id
 * kept by Init goes into each later send, and the listener id doubles as the record of whether
 * events are registered.
 */
#pragma once

#include "ILocalNotification.h"
#include "engine/sdk/INotificationCenter.h"

#include <string>

namespace game
{

/// Local notifications over the phone's notification center (the engine's stand-in on the desktop).
/// The center must outlive the notifier.
class NotificationAndroid : public ILocalNotification
{
public:
    static constexpr const char* kSmallIcon = "icon_small";
    static constexpr const char* kLargeIcon = "icon_big";

    explicit NotificationAndroid(engine::INotificationCenter& center) : _center(center) {}

    // Calls into _center to remove the listener, so the reference must still be valid here.
    ~NotificationAndroid() override { UnregisterEvents(); }

    void Init(const std::string& id, const std::string& name, const std::string& description) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    bool CreateNotification(
        int id,
        const std::string& title,
        const std::string& content,
        engine::DateTime pushTime,
        const std::string& data) override;
    void CancelNotification(int identifier) override;
    void CancelAllNotifications() override;

    const std::string& GetCurrentChannel() const { return _currentChannel; }

    bool AreEventsRegistered() const { return _receivedListener != 0; }

private:
    engine::INotificationCenter& _center;
    // Empty until Init runs; a second Init replaces it for later sends.
    std::string _currentChannel;
    // Id handed out by the center; 0 stands for no listener.
    int _receivedListener = 0;
};

} // namespace game
