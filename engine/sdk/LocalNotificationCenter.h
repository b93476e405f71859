#pragma once

#include "INotificationCenter.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine
{

/// The notification stand-in. Channels and the schedule live in memory and are mirrored, after every
/// change, to a JSON file (the pending notifications and the channels) written with an atomic replace.
/// Update fires what is due by the local wall clock: it moves to the shown list, is logged
/// ("Notification shown: title") and raises the received event.
///
///     center.RegisterChannel({.id = "default_channel", .name = "Default Channel"});
///     center.SendNotification({.title = "Back?", .fireTime = clock.LocalNow().AddSeconds(60)}, "default_channel", 0);
///     center.Update();   // every frame (SdkServices does it)
class LocalNotificationCenter : public INotificationCenter
{
public:
    /// `file` empty: no mirror. `clock` must outlive the center.
    LocalNotificationCenter(std::filesystem::path file, const SystemClock& clock);

    void RegisterChannel(const NotificationChannel& channel) override;
    bool SendNotification(const Notification& notification, const std::string& channelId, int id) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;
    int AddReceivedListener(ReceivedListener listener) override;
    void RemoveReceivedListener(int listenerId) override;

    /// Fires the notifications that are due, earliest first.
    void Update();

    /// Pending, in fire-time order (ties by id).
    std::vector<ScheduledNotification> GetScheduled() const;

    const std::vector<ScheduledNotification>& GetShown() const { return _shown; }

    const NotificationChannel* FindChannel(const std::string& id) const;

    /// How many times RegisterChannel ran (a repeat counts again).
    int ChannelRegistrations() const { return _channelRegistrations; }

    const std::filesystem::path& GetPath() const { return _path; }

private:
    void SaveMirror() const;

    std::filesystem::path _path;
    const SystemClock& _clock;
    std::map<std::string, NotificationChannel> _channels;
    std::map<int, ScheduledNotification> _scheduled;
    std::vector<ScheduledNotification> _shown;
    std::map<int, ReceivedListener> _listeners;
    int _nextListener = 1;
    int _channelRegistrations = 0;
};

} // namespace engine
