/*
 * Serves remote configuration from a local JSON file, with scripted outcomes and delays. Requests
 * become timed answers; Update passes the due ones to the main-thread dispatcher, which runs the
 * callbacks. Values move in two steps: a fetch fills the fetched set, and activation copies it to
 * the active set, which the getters read and which is also kept on disk for the next run. Without
 * calls to Update, no request is answered.
 */
#include "LocalRemoteConfig.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace engine
{

const char* ToString(DependencyStatus status)
{
    switch (status)
    {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnavailableOther";
}

LocalRemoteConfig::LocalRemoteConfig(
    std::filesystem::path file, MainThreadDispatcher& mainThread, const SystemClock& clock)
    : _path(std::move(file))
    , _mainThread(mainThread)
    , _clock(clock)
{
    // Values activated by an earlier run are active from the start, as the platform keeps them.
    std::map<std::string, std::string> kept;
    // With no file kept the read succeeds with an empty map; on a failed read the active set
    // simply stays empty.
    if (ReadValues(ActivePath(), kept))
    {
        _active = std::move(kept);
    }
}

void LocalRemoteConfig::Schedule(double latency, std::function<void()> action)
{
    // The delay counts from the time given to the last Update. With that at 10.0 and a latency of
    // 0.5, the answer is due at the first Update with now at 10.5 or later.
    _answers.push_back({_now + latency, std::move(action)});
}

void LocalRemoteConfig::Update(double now)
{
    _now = now;
    // Answers not yet due are moved to a new list, and due ones are queued in the order they were
    // requested.
    std::vector<Answer> waiting;
    for (Answer& answer : _answers)
    {
        if (answer.dueAt <= now)
        {
            _mainThread.Enqueue(std::move(answer.action));
        }
        else
        {
            waiting.push_back(std::move(answer));
        }
    }
    _answers = std::move(waiting);
}

void LocalRemoteConfig::CheckAndFixDependenciesAsync(StatusCallback done)
{
    // The status is taken at the call, so changing it while the answer waits affects only later
    // checks.
    const DependencyStatus status = _dependencyStatus;
    Schedule(_latency.dependencyCheck, [done = std::move(done), status] {
        if (done)
        {
            done(status);
        }
    });
}

void LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds, TaskCallback done)
{
    ++_fetchCount;
    const DateTime utcNow = _clock.UtcNow();
    // An expiration of zero or less skips the cache. With 3600 seconds and a fetch at 12:00:00, a
    // call at 12:59:59 is answered from the cache and one at 13:00:00 reads the source again. The
    // cached path leaves the fetch info untouched.
    if (cacheExpirationSeconds > 0.0 && _hasFetched && utcNow < _info.fetchTime.AddSeconds(cacheExpirationSeconds))
    {
        // Still fresh: the platform answers from its cache without asking the source.
        Schedule(_latency.fetch, [done = std::move(done)] {
            if (done)
            {
                done(TaskOutcome::Completed);
            }
        });
        return;
    }
    // Pending shows at once, before the answer is due.
    _info.lastFetchStatus = LastFetchStatus::Pending;
    _info.lastFetchFailureReason = FetchFailureReason::None;
    const FetchOutcome outcome = _fetchOutcome;
    // Nothing is scheduled, so the callback does not run and the status stays Pending until
    // another fetch changes it.
    if (outcome == FetchOutcome::NeverEnds)
    {
        return;
    }
    Schedule(_latency.fetch, [this, outcome, done = std::move(done)] {
        switch (outcome)
        {
        case FetchOutcome::Success:
        {
            std::map<std::string, std::string> values;
            // Reading happens when the answer runs, so edits to the file during the latency count.
            // On failure the previously fetched values remain available to activate.
            if (!ReadRemoteValues(values))
            {
                EndFetch(TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error, done);
                return;
            }
            _fetched = std::move(values);
            _hasFetched = true;
            // Set even if the values are unchanged, so the next activation reports true.
            _fetchedIsActive = false;
            _info.fetchTime = _clock.UtcNow();
            EndFetch(TaskOutcome::Completed, LastFetchStatus::Success, FetchFailureReason::None, done);
            return;
        }
        case FetchOutcome::Throttled:
            _info.throttledEndTime = _clock.UtcNow().AddSeconds(_throttleSeconds);
            EndFetch(TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled, done);
            return;
        case FetchOutcome::Error:
            EndFetch(TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error, done);
            return;
        case FetchOutcome::Cancelled:
            EndFetch(TaskOutcome::Cancelled, LastFetchStatus::Failure, FetchFailureReason::Error, done);
            return;
        // The task completes while the status still says Pending, so the outcome alone does not
        // prove that values arrived. NeverEnds returned before scheduling and is listed only to
        // complete the switch.
        case FetchOutcome::Pending:
        case FetchOutcome::NeverEnds:
            EndFetch(TaskOutcome::Completed, LastFetchStatus::Pending, FetchFailureReason::None, done);
            return;
        }
    });
}

void LocalRemoteConfig::EndFetch(
    TaskOutcome outcome, LastFetchStatus status, FetchFailureReason reason, const TaskCallback& done)
{
    // The info is updated before the callback, so the callback can read the final status.
    _info.lastFetchStatus = status;
    _info.lastFetchFailureReason = reason;
    if (done)
    {
        done(outcome);
    }
}

bool LocalRemoteConfig::ReadRemoteValues(std::map<std::string, std::string>& values) const
{
    return ReadValues(_path, values);
}

bool LocalRemoteConfig::ReadValues(const std::filesystem::path& file, std::map<std::string, std::string>& values)
{
    values.clear();
    std::error_code error;
    // No path or no file counts as success with no values. The error_code overload does not throw;
    // if the check itself fails, the file is treated as absent.
    if (file.empty() || !std::filesystem::exists(file, error))
    {
        return true;
    }
    std::optional<std::string> text = AtomicFile::Read(file);
    if (!text)
    {
        Log::Error("Could not read the remote configuration file " + file.string() + ": check its permissions");
        return false;
    }
    // Values are turned back into text, which recurses, so deep nesting is refused first.
    std::optional<nlohmann::json> parsed = JsonText::Parse(*text);
    // A failed parse becomes a null document, so the object check below covers both bad JSON and a
    // wrong top-level type.
    nlohmann::json document = parsed ? std::move(*parsed) : nlohmann::json();
    if (!document.is_object())
    {
        Log::Error(
            "The remote configuration file " + file.string() +
            " is not a JSON object of keys to values: fix or delete it");
        return false;
    }
    for (const auto& [key, value] : document.items())
    {
        // Strings are stored without quotes, other values as compact JSON: true becomes "true" and
        // [1, 2] becomes "[1,2]". The replace handler keeps dump from throwing on invalid UTF-8.
        values[key] = value.is_string() ? value.get<std::string>()
                                        : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return true;
}

std::filesystem::path LocalRemoteConfig::ActivePath() const
{
    if (_path.empty())
    {
        return {};
    }
    std::filesystem::path active = _path;
    // Replaces the last extension: "config.json" becomes "config.active.json", beside the source
    // file.
    active.replace_extension(".active.json");
    return active;
}

void LocalRemoteConfig::KeepActive() const
{
    const std::filesystem::path file = ActivePath();
    if (file.empty())
    {
        return;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _active)
    {
        // Written as a JSON string, even for a number, so ReadValues returns exactly the same
        // text.
        document[key] = value;
    }
    std::string error;
    if (!AtomicFile::Write(file, document.dump(2) + "\n", &error))
    {
        Log::Warning("Could not keep the active remote configuration: " + error);
    }
}

void LocalRemoteConfig::ActivateAsync(ActivateCallback done)
{
    Schedule(_latency.activate, [this, done = std::move(done)] {
        // Decided when the answer runs, so a fetch that ends during the latency is included. A
        // second activation with no fetch between gives false.
        const bool activated = _hasFetched && !_fetchedIsActive;
        if (activated)
        {
            _active = _fetched;
            _fetchedIsActive = true;
            ++_activationCount;
            KeepActive();
        }
        if (done)
        {
            done(activated);
        }
    });
}

std::vector<std::string> LocalRemoteConfig::GetKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(_active.size());
    for (const auto& entry : _active)
    {
        keys.push_back(entry.first);
    }
    return keys;
}

std::string LocalRemoteConfig::GetString(const std::string& key) const
{
    auto found = _active.find(key);
    // A missing key and a key with an empty value both give an empty string.
    return found == _active.end() ? std::string() : found->second;
}

void LocalRemoteConfig::RequestTokenAsync(TokenCallback done)
{
    std::optional<std::string> token;
    if (!_tokenRequestFails)
    {
        // The token is fixed at the request; a failing request answers with nullopt.
        token = _token;
    }
    Schedule(_latency.token, [done = std::move(done), token] {
        if (done)
        {
            done(token);
        }
    });
}

int LocalRemoteConfig::AddTokenReceivedListener(TokenListener listener)
{
    const int id = _nextListener++;
    _tokenListeners.emplace(id, std::move(listener));
    return id;
}

void LocalRemoteConfig::RemoveTokenReceivedListener(int listenerId)
{
    _tokenListeners.erase(listenerId);
}

void LocalRemoteConfig::IssueToken(const std::string& token)
{
    _mainThread.Enqueue([this, token] {
        // A copy: a listener may remove itself while hearing the token.
        const auto listeners = _tokenListeners;
        for (const auto& [id, listener] : listeners)
        {
            // Checking the live map skips a listener that an earlier one removed during this pass.
            // The copy keeps the running function alive if it removes itself.
            if (listener && _tokenListeners.contains(id))
            {
                listener(token);
            }
        }
    });
}

} // namespace engine
