#pragma once

#include "IAdMediation.h"
#include "JsonLinesLog.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine
{

class Settings;

enum class AdFormat
{
    Interstitial,
    Rewarded,
};

/// How a scripted show ends.
enum class AdShowOutcome
{
    /// Displayed, then (rewarded) the reward, revenue, hidden.
    Watched,
    DisplayFailed,
    /// Displayed, revenue, hidden; no reward.
    HiddenWithoutReward,
    /// Displayed, revenue, hidden, then the reward.
    RewardAfterHidden,
};

/// The ad-mediation stand-in: nothing reaches a network. Loads complete after the stored latency and
/// fill; a show opens until it is closed (by the placeholder view, or by itself at the end of the watch
/// time while auto-close is on), and the reward goes to a rewarded show watched to the end. Tests
/// script the outcome of each next load and show per format, which then completes at the next tick.
/// Every call and event is a line of the ads log. Main thread; events come from Update.
///
///     ads.ScriptLoad(AdFormat::Rewarded, {.loaded = false, .errorCode = 204});
///     ads.ScriptShow(AdFormat::Rewarded, AdShowOutcome::HiddenWithoutReward);
class LocalAdMediation : public IAdMediation
{
public:
    /// Stored settings read at Initialize: seconds a load takes, and the share of loads that fill.
    static constexpr const char* kLoadLatencyKey = "ads.loadLatencySeconds";
    static constexpr const char* kFillKey = "ads.fill";
    static constexpr double kDefaultLoadLatency = 0.5;
    static constexpr double kRewardedWatchSeconds = 5.0;
    /// An interstitial may be closed after this long.
    static constexpr double kInterstitialWatchSeconds = 3.0;
    static constexpr const char* kNetworkName = "LocalNetwork";
    static constexpr double kRevenue = 0.0012;
    static constexpr int kNoFillCode = 204;
    static constexpr int kNotReadyCode = -24;

    struct LoadOutcome
    {
        bool loaded = true;
        int errorCode = 0;
    };

    /// The show on screen, for the placeholder view.
    struct OpenShow
    {
        AdFormat format = AdFormat::Rewarded;
        std::string unitId;
        double startedAt = 0.0;
        double watchSeconds = 0.0;
    };

    /// `settings` may be null (defaults); both must outlive the stand-in.
    LocalAdMediation(JsonLinesLog& log, const Settings* settings);

    void SetSdkKey(const std::string& key) override;
    void Initialize() override;

    bool IsInitialized() const override { return _initialized; }

    void LoadInterstitial(const std::string& unitId) override { Load(AdFormat::Interstitial, unitId); }

    bool IsInterstitialReady(const std::string& unitId) const override
    {
        return IsReady(AdFormat::Interstitial, unitId);
    }

    void ShowInterstitial(const std::string& unitId) override { Show(AdFormat::Interstitial, unitId); }

    void LoadRewardedAd(const std::string& unitId) override { Load(AdFormat::Rewarded, unitId); }

    bool IsRewardedAdReady(const std::string& unitId) const override { return IsReady(AdFormat::Rewarded, unitId); }

    void ShowRewardedAd(const std::string& unitId) override { Show(AdFormat::Rewarded, unitId); }

    void ShowMediationDebugger() override;

    /// Runs what is due at `now` (unscaled seconds).
    void Update(double now);

    void ScriptLoad(AdFormat format, LoadOutcome outcome);
    void ScriptShow(AdFormat format, AdShowOutcome outcome, int errorCode = 0);

    void SetLoadLatency(double seconds) { _loadLatency = seconds < 0.0 ? 0.0 : seconds; }

    double GetLoadLatency() const { return _loadLatency; }

    /// While on, an open show closes by itself when its watch time ends (headless runs).
    void SetAutoClose(bool autoClose) { _autoClose = autoClose; }

    const std::optional<OpenShow>& GetOpenShow() const { return _open; }

    /// Seconds left of the open show's watch time; 0 without one.
    double RemainingSeconds() const;
    /// Closes the open show: rewarded after the whole watch time, else without a reward. False without one.
    bool CloseShow();

    bool IsDebuggerShown() const { return _debuggerShown; }

    void HideDebugger() { _debuggerShown = false; }

    /// The last event name per format and unit, for the debugger.
    const std::map<std::string, std::string>& LastEvents() const { return _lastEvents; }

    int ShowCount() const { return _shows; }

    int RewardCount() const { return _rewards; }

    static const char* FormatName(AdFormat format);

private:
    struct ScriptedShow
    {
        AdShowOutcome outcome;
        int errorCode;
    };

    struct Pending
    {
        double due;
        std::function<void()> run;
    };

    AdFormatEvents& Events(AdFormat format) { return format == AdFormat::Rewarded ? Rewarded : Interstitial; }

    void Load(AdFormat format, const std::string& unitId);
    bool IsReady(AdFormat format, const std::string& unitId) const;
    void Show(AdFormat format, const std::string& unitId);
    void Finish(AdFormat format, const std::string& unitId, AdShowOutcome outcome, int errorCode);
    void Schedule(double due, std::function<void()> run);
    AdInfo Info(AdFormat format, const std::string& unitId) const;
    void WriteCall(const char* call, std::optional<AdFormat> format, const std::string& unitId);
    void WriteEvent(const char* event, AdFormat format, const AdInfo& info, std::optional<int> code = {});
    static std::string UnitKey(AdFormat format, const std::string& unitId);

    JsonLinesLog& _log;
    const Settings* _settings;
    double _now = 0.0;
    double _loadLatency = kDefaultLoadLatency;
    double _fill = 1.0;
    bool _initialized = false;
    bool _initializing = false;
    bool _autoClose = true;
    bool _debuggerShown = false;
    int _shows = 0;
    int _rewards = 0;
    std::mt19937 _random{20261227u};
    std::map<std::string, bool> _ready;
    std::map<std::string, std::string> _lastEvents;
    std::deque<LoadOutcome> _scriptedLoads[2];
    std::deque<ScriptedShow> _scriptedShows[2];
    std::vector<Pending> _pending;
    std::optional<OpenShow> _open;
};

} // namespace engine
