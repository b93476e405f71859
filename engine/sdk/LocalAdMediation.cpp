/*
 * Simulates an ad service on a clock that Update moves forward. Requests put callbacks in a queue
 * and Update runs the due ones, so a caller gets its answer after the request has returned. A
 * successful load marks a unit ready; Show uses up that mark and either plays a scripted outcome
 * or holds one ad open until CloseShow. Both ways end in Finish, which raises the closing events.
 * Calls and events also go to the log.
 */
#include "LocalAdMediation.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <algorithm>

namespace engine
{

LocalAdMediation::LocalAdMediation(JsonLinesLog& log, const Settings* settings) : _log(log), _settings(settings) {}

const char* LocalAdMediation::FormatName(AdFormat format)
{
    return format == AdFormat::Rewarded ? "REWARDED" : "INTER";
}

// The format is part of the key, so one unit id used for both formats has separate ready states
// and last events.
std::string LocalAdMediation::UnitKey(AdFormat format, const std::string& unitId)
{
    return std::string(FormatName(format)) + "/" + unitId;
}

void LocalAdMediation::SetSdkKey(const std::string& key)
{
    // The key is a secret of the app: only whether one is set reaches the log.
    JsonLinesLog::Record record{{"kind", "call"}, {"call", "SetSdkKey"}, {"hasSdkKey", !key.empty()}};
    _log.Write(std::move(record));
}

void LocalAdMediation::Initialize()
{
    WriteCall("Initialize", {}, "");
    if (_settings != nullptr)
    {
        // Only a key that is present overrides, so a latency or fill rate set earlier survives
        // otherwise.
        if (_settings->HasKey(kLoadLatencyKey))
        {
            SetLoadLatency(_settings->GetFloat(kLoadLatencyKey, static_cast<float>(kDefaultLoadLatency)));
        }
        if (_settings->HasKey(kFillKey))
        {
            _fill = std::clamp(static_cast<double>(_settings->GetFloat(kFillKey, 1.0f)), 0.0, 1.0);
        }
    }
    // A repeated call, before or after start-up completes, must not raise OnSdkInitialized twice;
    // the settings above are still read again.
    if (_initialized || _initializing)
    {
        return;
    }
    _initializing = true;
    // Queued even though it is due now, so a handler subscribed just after Initialize returns
    // still gets the event.
    Schedule(_now, [this] {
        _initializing = false;
        _initialized = true;
        _log.Write({{"kind", "event"}, {"event", "OnSdkInitialized"}});
        OnSdkInitialized.Invoke();
    });
}

void LocalAdMediation::ShowMediationDebugger()
{
    WriteCall("ShowMediationDebugger", {}, "");
    _debuggerShown = true;
}

void LocalAdMediation::Update(double now)
{
    // Time never runs backwards here: after 10, an Update(8) leaves the clock at 10.
    _now = std::max(_now, now);
    if (_open && _autoClose && RemainingSeconds() <= 0.0)
    {
        CloseShow();
    }
    // Due callbacks leave the queue before they run, because a handler may schedule more and
    // change the vector. Whatever it adds waits for the next Update. They run in the order they
    // were scheduled, not by due time: with entries due at 2 and then at 1, Update(3) runs the one
    // due at 2 first.
    std::vector<Pending> due;
    auto keep = std::stable_partition(
        _pending.begin(), _pending.end(), [this](const Pending& pending) { return pending.due > _now; });
    std::move(keep, _pending.end(), std::back_inserter(due));
    _pending.erase(keep, _pending.end());
    for (Pending& pending : due)
    {
        pending.run();
    }
}

void LocalAdMediation::ScriptLoad(AdFormat format, LoadOutcome outcome)
{
    // Scripts are queued per format, not per unit: the next load of that format takes the first
    // one, whatever its unit id.
    _scriptedLoads[static_cast<int>(format)].push_back(outcome);
}

void LocalAdMediation::ScriptShow(AdFormat format, AdShowOutcome outcome, int errorCode)
{
    _scriptedShows[static_cast<int>(format)].push_back({outcome, errorCode});
}

double LocalAdMediation::RemainingSeconds() const
{
    if (!_open)
    {
        return 0.0;
    }
    // An ad started at 10 with 5 seconds to watch has 3 left at 12, and 0 from 15 on.
    return std::max(0.0, _open->startedAt + _open->watchSeconds - _now);
}

bool LocalAdMediation::CloseShow()
{
    if (!_open)
    {
        return false;
    }
    const OpenShow show = *_open;
    // Must be read before the reset, since without an open ad the remaining time is 0 and every
    // close would count as watched. The reset in turn comes before Finish, so a handler can
    // already show another ad.
    const bool watched = RemainingSeconds() <= 0.0;
    _open.reset();
    WriteCall("CloseShow", show.format, show.unitId);
    Finish(
        show.format,
        show.unitId,
        watched || show.format == AdFormat::Interstitial ? AdShowOutcome::Watched : AdShowOutcome::HiddenWithoutReward,
        0);
    return true;
}

void LocalAdMediation::Load(AdFormat format, const std::string& unitId)
{
    WriteCall(format == AdFormat::Rewarded ? "LoadRewardedAd" : "LoadInterstitial", format, unitId);
    // The outcome is settled at the request, not at delivery, and a scripted one takes precedence
    // over the fill rate.
    LoadOutcome outcome;
    auto& scripted = _scriptedLoads[static_cast<int>(format)];
    if (!scripted.empty())
    {
        outcome = scripted.front();
        scripted.pop_front();
    }
    else if (_fill < 1.0)
    {
        // The draw lies in [0, 1), so a fill of 0 never loads. With 0.25, a draw of 0.2 loads and
        // 0.3 fails with the no-fill code.
        outcome.loaded = std::uniform_real_distribution<double>(0.0, 1.0)(_random) < _fill;
        outcome.errorCode = outcome.loaded ? 0 : kNoFillCode;
    }
    Schedule(_now + _loadLatency, [this, format, unitId, outcome] {
        const AdInfo info = Info(format, unitId);
        if (outcome.loaded)
        {
            // Set before the event, so an OnLoaded handler can show the ad at once.
            _ready[UnitKey(format, unitId)] = true;
            WriteEvent("OnLoaded", format, info);
            Events(format).OnLoaded.Invoke(unitId, info);
            return;
        }
        WriteEvent("OnLoadFailed", format, info, outcome.errorCode);
        Events(format).OnLoadFailed.Invoke(unitId, AdErrorInfo{outcome.errorCode});
    });
}

bool LocalAdMediation::IsReady(AdFormat format, const std::string& unitId) const
{
    const auto found = _ready.find(UnitKey(format, unitId));
    // Show leaves the entry in the map as false, so finding the key is not enough.
    return found != _ready.end() && found->second;
}

void LocalAdMediation::Show(AdFormat format, const std::string& unitId)
{
    WriteCall(format == AdFormat::Rewarded ? "ShowRewardedAd" : "ShowInterstitial", format, unitId);
    // One full-screen ad at a time, and only a loaded one.
    if (!IsReady(format, unitId) || _open)
    {
        // The refusal also arrives through the queue, and neither the ready mark nor the ad
        // already open is touched.
        Schedule(_now, [this, format, unitId] { Finish(format, unitId, AdShowOutcome::DisplayFailed, kNotReadyCode); });
        return;
    }
    // One load pays for one show, even when a script then makes the display fail.
    _ready[UnitKey(format, unitId)] = false;
    ++_shows;
    auto& scripted = _scriptedShows[static_cast<int>(format)];
    if (!scripted.empty())
    {
        const ScriptedShow show = scripted.front();
        scripted.pop_front();
        // A scripted show never occupies the open slot: it has no watch time, and its display and
        // closing events come from one callback.
        Schedule(_now, [this, format, unitId, show] {
            if (show.outcome != AdShowOutcome::DisplayFailed)
            {
                const AdInfo info = Info(format, unitId);
                WriteEvent("OnDisplayed", format, info);
                Events(format).OnDisplayed.Invoke(unitId, info);
            }
            Finish(format, unitId, show.outcome, show.errorCode);
        });
        return;
    }
    const double watch = format == AdFormat::Rewarded ? kRewardedWatchSeconds : kInterstitialWatchSeconds;
    // The slot is taken at once, so a second Show before the next Update is refused; only
    // OnDisplayed is deferred.
    _open = OpenShow{format, unitId, _now, watch};
    Schedule(_now, [this, format, unitId] {
        const AdInfo info = Info(format, unitId);
        WriteEvent("OnDisplayed", format, info);
        Events(format).OnDisplayed.Invoke(unitId, info);
    });
}

// The outcome sets the order of events. For a rewarded ad, Watched gives reward, revenue, hidden;
// RewardAfterHidden gives revenue, hidden, reward; HiddenWithoutReward leaves the reward out. A
// failed display raises only its own event and earns no revenue.
void LocalAdMediation::Finish(AdFormat format, const std::string& unitId, AdShowOutcome outcome, int errorCode)
{
    const AdInfo info = Info(format, unitId);
    AdFormatEvents& events = Events(format);
    if (outcome == AdShowOutcome::DisplayFailed)
    {
        WriteEvent("OnDisplayFailed", format, info, errorCode);
        events.OnDisplayFailed.Invoke(unitId, AdErrorInfo{errorCode}, info);
        return;
    }
    const AdReward reward{"reward", 1};
    const auto grant = [&] {
        ++_rewards;
        WriteEvent("OnRewardReceived", format, info);
        events.OnRewardReceived.Invoke(unitId, reward, info);
    };
    const bool rewarded = format == AdFormat::Rewarded;
    if (rewarded && outcome == AdShowOutcome::Watched)
    {
        grant();
    }
    WriteEvent("OnRevenuePaid", format, info);
    events.OnRevenuePaid.Invoke(unitId, info);
    WriteEvent("OnHidden", format, info);
    events.OnHidden.Invoke(unitId, info);
    if (rewarded && outcome == AdShowOutcome::RewardAfterHidden)
    {
        grant();
    }
}

void LocalAdMediation::Schedule(double due, std::function<void()> run)
{
    _pending.push_back({due, std::move(run)});
}

AdInfo LocalAdMediation::Info(AdFormat format, const std::string& unitId) const
{
    return AdInfo{kNetworkName, unitId, FormatName(format), kRevenue};
}

void LocalAdMediation::WriteCall(const char* call, std::optional<AdFormat> format, const std::string& unitId)
{
    JsonLinesLog::Record record{{"kind", "call"}, {"call", call}};
    if (format)
    {
        record["format"] = FormatName(*format);
        record["unit"] = unitId;
    }
    _log.Write(std::move(record));
}

void LocalAdMediation::WriteEvent(const char* event, AdFormat format, const AdInfo& info, std::optional<int> code)
{
    // Stored before the handlers are invoked, so they already find this event as the unit's
    // latest.
    _lastEvents[UnitKey(format, info.AdUnitIdentifier)] = event;
    JsonLinesLog::Record record{
        {"kind", "event"},
        {"event", event},
        {"format", info.AdFormat},
        {"unit", info.AdUnitIdentifier},
        {"network", info.NetworkName}};
    // Tests for presence, not value, so a code of 0 is still written.
    if (code)
    {
        record["code"] = *code;
    }
    // The view compares the characters; comparing the two pointers would not.
    if (std::string_view(event) == "OnRevenuePaid")
    {
        record["revenue"] = info.Revenue;
    }
    _log.Write(std::move(record));
}

} // namespace engine
