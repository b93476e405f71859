#pragma once

#include "engine/core/SystemClock.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

/// The analytics platform's own answer to "can the service run here".
enum class DependencyStatus
{
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);

/// How much the platform libraries write to the log.
enum class PlatformLogLevel
{
    Verbose,
    Debug,
    Info,
    Warning,
    Error,
    Assert,
};

/// How an asynchronous platform call ended.
enum class TaskOutcome
{
    Completed,
    Faulted,
    Cancelled,
};

enum class LastFetchStatus
{
    Success,
    Failure,
    Pending,
};

enum class FetchFailureReason
{
    None,
    Throttled,
    Error,
};

/// What the platform knows of the last remote-configuration fetch.
struct FetchInfo
{
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    /// None unless the status is Failure.
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    /// UTC time of the last successful fetch; zero before one.
    DateTime fetchTime;
    /// UTC time a throttled fetch may be tried again.
    DateTime throttledEndTime;
};

/// The analytics platform's start-up companions: the dependency check, remote configuration (fetched
/// values become active values only when activated) and push messaging. Main thread only; every
/// asynchronous answer arrives on the main thread, never inside the call that asked for it.
class IRemoteConfig
{
public:
    using StatusCallback = std::function<void(DependencyStatus status)>;
    using TaskCallback = std::function<void(TaskOutcome outcome)>;
    using ActivateCallback = std::function<void(bool activated)>;
    /// No token when the request failed.
    using TokenCallback = std::function<void(std::optional<std::string> token)>;
    using TokenListener = std::function<void(const std::string& token)>;

    virtual ~IRemoteConfig() = default;

    virtual void SetLogLevel(PlatformLogLevel level) = 0;
    virtual void CheckAndFixDependenciesAsync(StatusCallback done) = 0;

    // --- Remote configuration ---
    /// Values fetched less than `cacheExpirationSeconds` ago are reused; 0 always asks the source.
    virtual void FetchAsync(double cacheExpirationSeconds, TaskCallback done) = 0;
    /// Makes the fetched values the active ones. `done` may be empty.
    virtual void ActivateAsync(ActivateCallback done) = 0;
    /// The active keys, sorted.
    virtual std::vector<std::string> GetKeys() const = 0;
    /// The active value of a key; empty for an unknown key.
    virtual std::string GetString(const std::string& key) const = 0;
    virtual FetchInfo GetInfo() const = 0;

    // --- Push messaging ---
    virtual void RequestTokenAsync(TokenCallback done) = 0;
    /// Every token issued from now on; returns an id for RemoveTokenReceivedListener.
    virtual int AddTokenReceivedListener(TokenListener listener) = 0;
    virtual void RemoveTokenReceivedListener(int listenerId) = 0;
};

} // namespace engine
