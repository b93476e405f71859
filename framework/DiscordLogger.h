#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/net/HttpClient.h"

#include <array>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// The remote error reporter. It listens to the engine log and reports each exception or assertion whose
/// stack text it has not reported yet in this run, with the device, the memory figures, a screenshot and
/// the player's save file. Code that catches an exception itself hands it to HandleLog; DevLog reports a
/// developer message.
///
/// Where reports go: with no webhook address (the default), into "reports/" under the persistent data
/// folder, and nothing leaves the machine. With an "https://" address (or a loopback one, for tests) the
/// form is posted on a worker thread; the frame never waits. Other addresses are refused.
/// Main thread only, like the engine's log delivery.
class DiscordLogger : public engine::Behaviour
{
public:
    /// Stored setting that holds the webhook address; empty disables posting.
    static constexpr const char* kWebhookSetting = "DiscordLogger.webhook";
    /// Stored setting that holds this installation's random id.
    static constexpr const char* kDeviceIdSetting = "DiscordLogger.deviceUniqueIdentifier";
    static constexpr const char* kReportFolder = "reports";
    static constexpr const char* fileName = "UserInfo.dat";
    static constexpr const char* subPath = "Zeqo";
    static constexpr double MEGABYTE = 1048576.0;
    static constexpr long kPostTimeoutSeconds = 15;

    /// The address in use; copied from `webhook` when the reporter wakes. Never logged.
    static std::string DISCORD_WEBHOOK;
    static bool SHOW_SCREENSHOT;
    /// Stack texts already reported in this run.
    static std::set<std::string> lastErrors;
    /// Messages that contain any of these are never reported.
    static const std::array<std::string_view, 7> filteredMessages;
    static const std::array<engine::LogLevel, 2> allowedLogTypes;

    /// Editor-set; an empty address falls back to the stored setting.
    std::string webhook;
    bool showScreenshot = false;
    /// Captures the screen as JPEG bytes at the end of the frame; unset, the platform's `screenCapture`
    /// is used, and without either (headless) no screenshot is sent.
    std::function<std::string()> captureScreenshot;
    /// The platform's screen capture (JPEG bytes); the desktop app sets it while it has a renderer.
    static inline std::function<std::string()> screenCapture;

    static void Describe(engine::TypeBuilder<DiscordLogger>& type);

    /// The log listener, also called directly with LogLevel::Exception by code that catches an exception.
    static void HandleLog(const std::string& msg, const std::string& stack, engine::LogLevel type);
    /// Reports a developer message, with the current call stack and no screenshot.
    static void DevLog(const std::string& msg);
    /// The save file's text, or empty when there is none; creates the save folder.
    static std::string GetRawSave();
    /// This installation's random id, kept in `settings` (made and stored on first use). It names an
    /// installation, never a device or a person, so other services may use it as their user id.
    static std::string InstallationId(engine::Settings& settings);
    /// Waits for the posts still on their way (tests, shutdown).
    static void WaitForPendingReports();

    std::string GetHeader();
    std::string GetLogCrashID();
    std::string GetDeviceInfo();
    std::string GetDeviceStatus() const;
    std::vector<engine::HttpFormPart> GetFormData(
        const std::string& msg,
        const std::string& stack,
        engine::LogLevel type,
        const std::string* screenshot,
        const std::string& saveFile);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void Report(const std::string& msg, const std::string& stack, engine::LogLevel type, bool withScreenshot);
    engine::Routine
    ReportRoutine(std::string msg, std::string stack, engine::LogLevel type, bool withScreenshot, std::string saveFile);
    void Send(std::vector<engine::HttpFormPart> form);
    void WriteToReports(const std::vector<engine::HttpFormPart>& form);
    std::string DeviceUniqueIdentifier();
    static std::string DescribeDevice();

    static engine::Ref<DiscordLogger> _api;
    static std::string _header;
    static std::string _logName;
    static std::string _deviceInfo;
    static std::mutex _pendingLock;
    static std::vector<std::future<void>> _pending;

    int _listener = 0;
    bool _isDuplicate = false;
    bool _warnedAddress = false;
};

} // namespace game
