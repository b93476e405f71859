#pragma once

#include "IRemoteConfig.h"
#include "MainThreadDispatcher.h"
#include "engine/core/SystemClock.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine
{

/// The remote-configuration stand-in. A fetch reads the remote values from a JSON object file (a string
/// value is taken as it is, any other value as its compact JSON text); a missing file is no values, an
/// unreadable one a failed fetch with an error naming the file. Answers go through the main-thread
/// queue once their latency (real seconds) has passed, checked by Update each frame, so even a zero
/// latency answers at the next frame. Activated values are kept beside the file
/// ("remote_config.active.json"), so a later run starts with them active, as on a device.
/// Tests steer it with the Set... knobs.
///
///     remote.SetLatency({.dependencyCheck = 0.4});
///     remote.SetFetchOutcome(LocalRemoteConfig::FetchOutcome::NeverEnds);
///     remote.IssueToken("new-token");   // raises the token-received event at the next frame
class LocalRemoteConfig : public IRemoteConfig
{
public:
    /// How the next fetches end.
    enum class FetchOutcome
    {
        /// Reads the file: success, or a failure for an unreadable file.
        Success,
        Throttled,
        Error,
        Cancelled,
        /// The call completes but the platform still reports the fetch as pending.
        Pending,
        /// No answer ever comes; the status stays pending.
        NeverEnds,
    };

    /// Real seconds before each kind of answer is queued.
    struct Latency
    {
        double dependencyCheck = 0.0;
        double fetch = 0.0;
        double activate = 0.0;
        double token = 0.0;
    };

    static constexpr const char* kDefaultToken = "local-push-token";

    /// `file` empty: no remote values. Both references must outlive the stand-in.
    LocalRemoteConfig(std::filesystem::path file, MainThreadDispatcher& mainThread, const SystemClock& clock);

    void SetLogLevel(PlatformLogLevel level) override { _logLevel = level; }

    void CheckAndFixDependenciesAsync(StatusCallback done) override;
    void FetchAsync(double cacheExpirationSeconds, TaskCallback done) override;
    void ActivateAsync(ActivateCallback done) override;
    std::vector<std::string> GetKeys() const override;
    std::string GetString(const std::string& key) const override;

    FetchInfo GetInfo() const override { return _info; }

    void RequestTokenAsync(TokenCallback done) override;
    int AddTokenReceivedListener(TokenListener listener) override;
    void RemoveTokenReceivedListener(int listenerId) override;

    /// Queues the answers that are due, `now` being real seconds since start-up. SdkServices calls it
    /// each frame before draining the queue.
    void Update(double now);

    // --- Knobs and probes for tests ---
    void SetDependencyStatus(DependencyStatus status) { _dependencyStatus = status; }

    void SetFetchOutcome(FetchOutcome outcome) { _fetchOutcome = outcome; }

    void SetLatency(const Latency& latency) { _latency = latency; }

    /// How long a throttled fetch stays throttled.
    void SetThrottleSeconds(double seconds) { _throttleSeconds = seconds; }

    void SetToken(std::string token) { _token = std::move(token); }

    void SetTokenRequestFails(bool fails) { _tokenRequestFails = fails; }

    /// The platform issues a new token: the listeners hear it at the next frame.
    void IssueToken(const std::string& token);

    PlatformLogLevel GetLogLevel() const { return _logLevel; }

    /// Values fetched but not yet activated.
    const std::map<std::string, std::string>& GetFetched() const { return _fetched; }

    int FetchCount() const { return _fetchCount; }

    int ActivationCount() const { return _activationCount; }

    size_t TokenListenerCount() const { return _tokenListeners.size(); }

    /// Answers waiting for their latency to pass (a fetch that never ends is not among them).
    size_t PendingAnswers() const { return _answers.size(); }

    const std::filesystem::path& GetPath() const { return _path; }

    /// Where activated values are kept; empty without a remote file.
    std::filesystem::path ActivePath() const;

    /// Reads `file` (a JSON object) into `values`; false with the error logged when it is unreadable.
    static bool ReadValues(const std::filesystem::path& file, std::map<std::string, std::string>& values);

private:
    struct Answer
    {
        double dueAt = 0.0;
        std::function<void()> action;
    };

    void Schedule(double latency, std::function<void()> action);
    /// The file's values; false (with the error logged) when it cannot be read.
    bool ReadRemoteValues(std::map<std::string, std::string>& values) const;
    void KeepActive() const;
    void EndFetch(TaskOutcome outcome, LastFetchStatus status, FetchFailureReason reason, const TaskCallback& done);

    std::filesystem::path _path;
    MainThreadDispatcher& _mainThread;
    const SystemClock& _clock;
    double _now = 0.0;
    std::vector<Answer> _answers;
    PlatformLogLevel _logLevel = PlatformLogLevel::Info;
    DependencyStatus _dependencyStatus = DependencyStatus::Available;
    FetchOutcome _fetchOutcome = FetchOutcome::Success;
    Latency _latency;
    double _throttleSeconds = 3600.0;
    std::string _token = kDefaultToken;
    bool _tokenRequestFails = false;
    FetchInfo _info;
    bool _hasFetched = false;
    bool _fetchedIsActive = false;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    std::map<int, TokenListener> _tokenListeners;
    int _nextListener = 1;
    int _fetchCount = 0;
    int _activationCount = 0;
};

} // namespace engine
