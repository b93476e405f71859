/*
 * Keeps notification channels and pending notifications in maps, and moves entries to a shown list
 * once their time has come. Sending needs a registered channel, so RegisterChannel must come
 * first. Update drives delivery: it collects what is due, moves it, saves the mirror and only then
 * calls the listeners. Changes to the channels or the schedule rewrite the whole mirror file,
 * which nothing here reads back.
 */
#include "LocalNotificationCenter.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine
{

namespace
{

bool FiresBefore(const ScheduledNotification& first, const ScheduledNotification& second)
{
    if (first.notification.fireTime != second.notification.fireTime)
    {
        return first.notification.fireTime < second.notification.fireTime;
    }
    // The id breaks ties, which makes the order definite because ids are unique in the schedule.
    return first.id < second.id;
}

nlohmann::ordered_json ToJson(const ScheduledNotification& entry)
{
    const Notification& notification = entry.notification;
    return {
        {"id", entry.id},
        {"channel", entry.channelId},
        {"title", notification.title},
        {"text", notification.text},
        {"fireTime", notification.fireTime.ToString()},
        {"smallIcon", notification.smallIcon},
        {"largeIcon", notification.largeIcon},
        {"intentData", notification.intentData},
    };
}

} // namespace

LocalNotificationCenter::LocalNotificationCenter(std::filesystem::path file, const SystemClock& clock)
    : _path(std::move(file))
    , _clock(clock)
{}

void LocalNotificationCenter::RegisterChannel(const NotificationChannel& channel)
{
    ++_channelRegistrations;
    // Registering an id again replaces the channel's details.
    _channels[channel.id] = channel;
    Log::Info("Notification channel registered: " + channel.id);
    SaveMirror();
}

bool LocalNotificationCenter::SendNotification(const Notification& notification, const std::string& channelId, int id)
{
    if (_channels.find(channelId) == _channels.end())
    {
        Log::Warning("Notification " + std::to_string(id) + " dropped: no channel \"" + channelId + "\" is registered");
        return false;
    }
    // The id is the key, so sending with an id that is still pending replaces that notification
    // instead of adding a second one.
    _scheduled[id] = ScheduledNotification{.id = id, .channelId = channelId, .notification = notification};
    Log::Info(
        "Notification " + std::to_string(id) + " scheduled at " + notification.fireTime.ToString() + ": " +
        notification.title);
    SaveMirror();
    return true;
}

void LocalNotificationCenter::CancelNotification(int id)
{
    _scheduled.erase(id);
    // The shown list can hold several entries with one id, since an id may be reused after it
    // fires; all of them go.
    std::erase_if(_shown, [id](const ScheduledNotification& entry) { return entry.id == id; });
    Log::Info("Notification " + std::to_string(id) + " cancelled");
    SaveMirror();
}

void LocalNotificationCenter::CancelAllNotifications()
{
    _scheduled.clear();
    _shown.clear();
    Log::Info("All notifications cancelled");
    SaveMirror();
}

int LocalNotificationCenter::AddReceivedListener(ReceivedListener listener)
{
    // Ids count up from 1 and are not reused, so a stale id cannot remove a later listener.
    const int listenerId = _nextListener++;
    _listeners.emplace(listenerId, std::move(listener));
    return listenerId;
}

void LocalNotificationCenter::RemoveReceivedListener(int listenerId)
{
    _listeners.erase(listenerId);
}

void LocalNotificationCenter::Update()
{
    // One reading of the clock serves the whole pass, so all entries are judged against the same
    // moment.
    const DateTime now = _clock.LocalNow();
    std::vector<ScheduledNotification> due;
    for (const auto& [id, entry] : _scheduled)
    {
        if (entry.notification.fireTime <= now)
        {
            // Copied, because the originals are erased from the map below while this list is still
            // in use.
            due.push_back(entry);
        }
    }
    if (due.empty())
    {
        return;
    }
    std::sort(due.begin(), due.end(), FiresBefore);
    for (const ScheduledNotification& entry : due)
    {
        _scheduled.erase(entry.id);
        _shown.push_back(entry);
    }
    // Schedule, shown list and mirror are settled before any listener runs, so a listener may send
    // or cancel. What it schedules waits for a later Update, even if already due; what it cancels
    // from this batch is still announced, because the loop walks the local list.
    SaveMirror();
    for (const ScheduledNotification& entry : due)
    {
        Log::Info("Notification shown: " + entry.notification.title);
        // A copy: a listener may add or remove listeners.
        std::map<int, ReceivedListener> listeners = _listeners;
        for (auto& [listenerId, listener] : listeners)
        {
            listener(entry);
        }
    }
}

std::vector<ScheduledNotification> LocalNotificationCenter::GetScheduled() const
{
    std::vector<ScheduledNotification> result;
    result.reserve(_scheduled.size());
    for (const auto& [id, entry] : _scheduled)
    {
        result.push_back(entry);
    }
    // The map yields id order, so the entries must be sorted by fire time.
    std::sort(result.begin(), result.end(), FiresBefore);
    return result;
}

const NotificationChannel* LocalNotificationCenter::FindChannel(const std::string& id) const
{
    auto found = _channels.find(id);
    // The pointer refers into the map. Channels are not erased and map nodes do not move, so it
    // stays valid for the center's lifetime, though registering the id again changes what it
    // points to.
    return found == _channels.end() ? nullptr : &found->second;
}

void LocalNotificationCenter::SaveMirror() const
{
    if (_path.empty())
    {
        return;
    }
    // The ordered JSON type keeps keys in the order written here.
    nlohmann::ordered_json channels = nlohmann::ordered_json::array();
    for (const auto& [id, channel] : _channels)
    {
        channels.push_back(
            {{"id", channel.id},
             {"name", channel.name},
             {"description", channel.description},
             {"importance", channel.importance}});
    }
    nlohmann::ordered_json scheduled = nlohmann::ordered_json::array();
    for (const ScheduledNotification& entry : GetScheduled())
    {
        scheduled.push_back(ToJson(entry));
    }
    nlohmann::ordered_json file = {{"channels", std::move(channels)}, {"scheduled", std::move(scheduled)}};
    std::string error;
    if (!AtomicFile::Write(_path, file.dump(2) + "\n", &error))
    {
        // A failed write is only logged; the state in memory stands, and the next change writes
        // the full mirror again.
        Log::Warning("Cannot write " + _path.string() + ": " + error);
    }
}

} // namespace engine
