/*
 * Turns failures from the engine log into reports and either posts them to a webhook or writes
 * them to disk. HandleLog and DevLog drop stacks already seen and pass the rest to Report, which
 * reads the save file and starts ReportRoutine on the instance held in _api. The routine waits for
 * the end of the frame, takes the screenshot, builds the form and gives it to Send. Seen stacks,
 * cached texts and pending posts are static, so they outlive an instance. Awake has to run first,
 * as it sets _api and the address.
 */
#include "DiscordLogger.h"

#include "Zeqo.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace game
{
namespace
{

// --- Identity of the build ---

constexpr const char* kAppIdentifier = "org.boxgym.boxgym";
constexpr const char* kAppVersion = "1.0.0";
constexpr const char* kPlatform = "Linux";
#ifdef NDEBUG
constexpr const char* kBuildKind = "release";
#else
constexpr const char* kBuildKind = "debug";
#endif

std::string FormatMegabytes(const char* label, double bytes)
{
    char line[96];
    // The number is right-aligned in ten columns so that the figures line up; 1572864 bytes print
    // as 1.50 MB.
    std::snprintf(line, sizeof line, "%s%10.2f MB\n", label, bytes / DiscordLogger::MEGABYTE);
    return line;
}

// The first value of a "key : value" line of /proc/cpuinfo, or empty.
std::string CpuInfo(const std::string& key)
{
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line))
    {
        // A prefix match is enough, as the file puts tabs between key and colon. The first
        // processor's line wins; those of the other processors are not reached.
        if (line.rfind(key, 0) == 0)
        {
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos)
            {
                const std::size_t start = line.find_first_not_of(' ', colon + 1);
                return start == std::string::npos ? std::string() : line.substr(start);
            }
        }
    }
    return {};
}

// A value of /proc/self/status in bytes ("VmRSS:  1234 kB"), or 0.
double ProcStatusBytes(const std::string& key)
{
    std::ifstream file("/proc/self/status");
    std::string line;
    while (std::getline(file, line))
    {
        if (line.rfind(key + ":", 0) == 0)
        {
            // atof skips the blanks before the number and stops at "kB"; 1234 kB gives 1263616
            // bytes.
            return std::atof(line.c_str() + key.size() + 1) * 1024.0;
        }
    }
    return 0.0;
}

// A path under the persistent data folder; empty when the engine keeps no data (tests) or the folder
// cannot be made, so that nothing is ever written beside the program.
std::string PersistentPath(const std::string& folder, const std::string& file)
{
    if (!engine::Engine::HasCurrent() || engine::Engine::Current().GetDataDir().empty())
    {
        return {};
    }
    try
    {
        return Zeqo::GetPersistentPath(folder, file, true);
    }
    catch (const std::filesystem::filesystem_error& error)
    {
        engine::Log::Warning(std::string("DiscordLogger: ") + error.what());
        return {};
    }
}

std::string NewDeviceId()
{
    std::random_device device;
    std::string id;
    char hex[9];
    for (int i = 0; i < 4; ++i)
    {
        // Each draw is padded to eight hex digits, so the id is 32 characters long; the ninth
        // place in the buffer is for the terminator.
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(device()));
        id += hex;
    }
    return id;
}

} // namespace

std::string DiscordLogger::DISCORD_WEBHOOK;
bool DiscordLogger::SHOW_SCREENSHOT = false;
std::set<std::string> DiscordLogger::lastErrors;
const std::array<std::string_view, 7> DiscordLogger::filteredMessages{
    "Failed to read input report",
    "FMOD failed to initialize the output",
    "Failed to create device file",
    "IOException: Disk full.",
    "Plugins.Countly.Persistance.Repositories.Repository`2[TEntity,TModel].Dequeue ()",
    "Plugins.Countly.Impl.CountlyBase.CheckInputEvent ()",
    "application not found",
};
const std::array<engine::LogLevel, 2> DiscordLogger::allowedLogTypes{
    engine::LogLevel::Assert, engine::LogLevel::Exception};
// The one instance that runs reports: set by Awake, cleared by OnDestroy.
engine::Ref<DiscordLogger> DiscordLogger::_api;
std::string DiscordLogger::_header;
std::string DiscordLogger::_logName;
std::string DiscordLogger::_deviceInfo;
// Guards _pending, which Send and WaitForPendingReports both change.
std::mutex DiscordLogger::_pendingLock;
std::vector<std::future<void>> DiscordLogger::_pending;

void DiscordLogger::Describe(engine::TypeBuilder<DiscordLogger>& type)
{
    type.Field("webhook", &DiscordLogger::webhook);
    type.Field("showScreenshot", &DiscordLogger::showScreenshot);
}

// --- Entry points ---

void DiscordLogger::HandleLog(const std::string& msg, const std::string& stack, engine::LogLevel type)
{
    // The level test comes first because the listener hands over the main thread's entries
    // whatever their level.
    if (type != engine::LogLevel::Assert && type != engine::LogLevel::Exception)
    {
        return;
    }
    // Only the stack text counts: two different messages with the same stack make one report, and
    // so do two failures that both come with an empty stack.
    if (lastErrors.contains(stack))
    {
        return;
    }
    // The match is a case-sensitive search within the message. A filtered message returns before
    // its stack is recorded, so another message with that stack can still be reported.
    for (std::string_view filtered : filteredMessages)
    {
        if (msg.find(filtered) != std::string::npos)
        {
            return;
        }
    }
    Report(msg, stack, type, true);
}

void DiscordLogger::DevLog(const std::string& msg)
{
    const std::string stack = engine::Log::CurrentStack(2);
    // The stack stands for the place of the call: a DevLog in a loop reports once, even if its
    // message changes.
    if (lastErrors.contains(stack))
    {
        return;
    }
    Report(msg, stack, engine::LogLevel::Log, false);
}

void DiscordLogger::Report(const std::string& msg, const std::string& stack, engine::LogLevel type, bool withScreenshot)
{
    // Recorded before the reporter is looked up, so a failure seen while no reporter is active
    // counts as reported for the rest of the run.
    lastErrors.insert(stack);
    // Read now: the report shows the save as it was when the failure happened.
    std::string saveFile = GetRawSave();
    DiscordLogger* api = _api.Get();
    if (api == nullptr || !api->GetNode().IsActiveInHierarchy() || api->GetEngine().IsShuttingDown())
    {
        return;
    }
    // The routine takes its texts by value because it goes on after this call has returned, when
    // the caller's strings may be gone.
    api->StartRoutine(api->ReportRoutine(msg, stack, type, withScreenshot, std::move(saveFile)));
}

std::string DiscordLogger::GetRawSave()
{
    const std::string path = PersistentPath(subPath, fileName);
    if (path.empty())
    {
        return {};
    }
    // When Read yields nothing the text is empty, and the report still goes out with an empty save
    // part.
    return engine::AtomicFile::Read(path).value_or(std::string());
}

// --- The report ---

engine::Routine DiscordLogger::ReportRoutine(
    std::string msg, std::string stack, engine::LogLevel type, bool withScreenshot, std::string saveFile)
{
    co_await engine::EndOfFrame{};
    std::string screenshot;
    const std::function<std::string()>& capture = captureScreenshot ? captureScreenshot : screenCapture;
    const bool hasScreenshot = withScreenshot && capture;
    if (hasScreenshot)
    {
        screenshot = capture();
    }
    // A null pointer leaves the screenshot part out of the form; a capture that returns no bytes
    // still adds one.
    Send(GetFormData(msg, stack, type, hasScreenshot ? &screenshot : nullptr, saveFile));
}

std::vector<engine::HttpFormPart> DiscordLogger::GetFormData(
    const std::string& msg,
    const std::string& stack,
    engine::LogLevel type,
    const std::string* screenshot,
    const std::string& saveFile)
{
    std::string prefix;
    switch (type)
    {
    case engine::LogLevel::Error:
        prefix = "[LogError]: \n";
        break;
    case engine::LogLevel::Exception:
        // An assertion that arrives as an exception is told apart by this text in its message.
        prefix = msg.find("AssertionException: ") != std::string::npos ? "[Assert]: \n" : "[Exception]: \n";
        break;
    case engine::LogLevel::Log:
        prefix = "[Dev]: \n";
        break;
    default:
        break;
    }
    std::vector<engine::HttpFormPart> form;
    // The fence shows the message as a highlighted code block. The stack and the device figures go
    // into the attached text file instead.
    form.push_back({.name = "content", .data = "```css\n" + prefix + msg + "\n```"});

    const std::string reportText = GetHeader() + "\n\n" + msg + "\n\n" + stack + "\n-----\n\n" + GetDeviceStatus() +
                                   "\n-----\n\n" + GetDeviceInfo();
    const std::string id = GetLogCrashID();
    form.push_back({.name = id, .data = reportText, .fileName = id + ".txt", .contentType = "text/plain"});
    if (screenshot != nullptr)
    {
        // The bytes are the same either way; with SHOW_SCREENSHOT off, the .dat ending makes the
        // picture arrive as a plain file and not under an image name.
        form.push_back(
            {.name = "screenshot",
             .data = *screenshot,
             .fileName = SHOW_SCREENSHOT ? "screenshot.jpg" : "screenshot.jpg.dat",
             .contentType = "image/jpeg"});
    }
    form.push_back({.name = "userSave", .data = saveFile, .fileName = "saveFile.txt", .contentType = "text/plain"});
    return form;
}

std::string DiscordLogger::GetHeader()
{
    // Built from constants alone, so one text serves the whole run.
    if (_header.empty())
    {
        char text[256];
        std::snprintf(
            text,
            sizeof text,
            "App:\t\t%s\nVersion:\tv%s\nPlatform:\t%s (%s)",
            kAppIdentifier,
            kAppVersion,
            kPlatform,
            kBuildKind);
        _header = text;
    }
    return _header;
}

std::string DiscordLogger::GetLogCrashID()
{
    if (_logName.empty())
    {
        const std::string identifier = kAppIdentifier;
        // Takes what follows the last dot: "org.boxgym.boxgym" gives "boxgym_v1.0.0". Without a
        // dot, npos + 1 wraps to 0 and the whole identifier is used.
        _logName = identifier.substr(identifier.rfind('.') + 1) + "_v" + kAppVersion;
    }
    return _logName;
}

std::string DiscordLogger::GetDeviceStatus() const
{
    // The engine's heap figures mapped onto the C heap of this process.
    const struct mallinfo2 heap = mallinfo2();
    // mallinfo2 counts directly mapped blocks apart from the arena, so hblkhd is added to both
    // sums; such blocks count as fully used.
    const double heapSize = static_cast<double>(heap.arena + heap.hblkhd);
    const double heapUsed = static_cast<double>(heap.uordblks + heap.hblkhd);
    const double reserved = ProcStatusBytes("VmRSS");
    std::string lines;
    lines += FormatMegabytes("Total Memory:    ", heapUsed);
    lines += FormatMegabytes("Mono Heap:       ", heapSize);
    lines += FormatMegabytes("Mono Used:       ", heapUsed);
    lines += FormatMegabytes("Allocated:       ", heapUsed);
    lines += FormatMegabytes("Reserved:        ", reserved);
    // Resident memory can be smaller than the heap in use, since swapped-out or untouched pages
    // are not in it, and it is 0 when the status file cannot be read. The lower bound keeps the
    // figure from going negative.
    lines += FormatMegabytes("Unused Reserved: ", std::max(0.0, reserved - heapUsed));
    lines += FormatMegabytes("Temp Allocator:  ", 0.0);
    return lines;
}

std::string DiscordLogger::GetDeviceInfo()
{
    // Built once; only the installation's id is read each time, from the stored settings.
    constexpr std::string_view kIdLine = "deviceUniqueIdentifier:\t";
    if (_deviceInfo.empty())
    {
        _deviceInfo = DescribeDevice();
    }
    // The id is spliced in right after the label's tab, so the cached text never holds it. kIdLine
    // must match the label in DescribeDevice to the character: a failed find gives npos, the sum
    // wraps to a small offset, and the id lands in the middle of another line.
    const std::size_t idAt = _deviceInfo.find(kIdLine) + kIdLine.size();
    return _deviceInfo.substr(0, idAt) + DeviceUniqueIdentifier() + _deviceInfo.substr(idAt);
}

std::string DiscordLogger::DescribeDevice()
{
    // Zeroed so that a failing uname leaves empty strings to print.
    struct utsname system = {};
    uname(&system);
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for an unknown value, which ends as 0 here. Widening before the product
    // keeps it from overflowing where long has 32 bits; 4194304 pages of 4096 bytes give 16384.
    const long long memoryMb = pages > 0 && pageSize > 0 ? static_cast<long long>(pages) * pageSize / 1048576 : 0;
    const bool headless = engine::Engine::HasCurrent() && engine::Engine::Current().IsHeadless();
    // No host name or hardware serials: the report identifies an installation, not a person.
    std::ostringstream out;
    // The line of the unique identifier ends after its tab, where GetDeviceInfo puts the id. If
    // /proc/cpuinfo lacks an entry, the frequency prints as 0 and the processor type stays blank.
    out << "deviceType:\t\tDesktop\n"
        << "deviceModel:\t\t" << system.machine << "\n"
        << "deviceName:\t\t"
        << "desktop"
        << "\n"
        << "operatingSystem:\t" << system.sysname << " " << system.release << "\n"
        << "operatingSystemFamily:\tLinux\n"
        << "deviceUniqueIdentifier:\t\n\n"
        << "processorCount:\t\t" << std::thread::hardware_concurrency() << "\n"
        << "processorFrequency:\t" << static_cast<long>(std::atof(CpuInfo("cpu MHz").c_str())) << "\n"
        << "processorType:\t\t" << CpuInfo("model name") << "\n"
        << "systemMemorySize:\t" << memoryMb << "\n"
        << "graphicsMemorySize:\t0\n\n"
        << "batteryLevel: -1\n"
        << "batteryStatus: Unknown\n"
        << "supportsAudio: " << (headless ? "False" : "True") << "\n"
        << "supportsGyroscope: False\n"
        << "supportsVibration: False\n"
        << "supportsAccelerometer: False\n"
        << "supportsLocationService: False\n\n"
        << "graphicsDeviceID: 0\n"
        << "graphicsDeviceName: " << (headless ? "none" : "OpenGL") << "\n"
        << "graphicsDeviceType: " << (headless ? "None" : "OpenGL") << "\n"
        << "graphicsDeviceVendor: \n"
        << "graphicsDeviceVendorID: 0\n"
        << "graphicsDeviceVersion: " << (headless ? "none" : "OpenGL 3.3") << "\n"
        << "graphicsMultiThreaded: False\n"
        << "renderingThreadingMode: Direct\n\n"
        << "npotSupport: Full\n"
        << "maxCubemapSize: 0\n"
        << "maxTextureSize: 0\n"
        << "supportsShadows: False\n"
        << "supportsInstancing: False\n"
        << "supportsRayTracing: False\n"
        << "supportsMipStreaming: False\n"
        << "supportedRenderTargetCount: 1\n\n";
    return out.str();
}

std::string DiscordLogger::DeviceUniqueIdentifier()
{
    return InstallationId(GetEngine().GetSettings());
}

std::string DiscordLogger::InstallationId(engine::Settings& settings)
{
    std::string id = settings.GetString(kDeviceIdSetting);
    if (id.empty())
    {
        id = NewDeviceId();
        // Stored before it is returned, so that later calls with these settings find the same id.
        settings.SetString(kDeviceIdSetting, id);
    }
    return id;
}

// --- Delivery ---

void DiscordLogger::Send(std::vector<engine::HttpFormPart> form)
{
    if (DISCORD_WEBHOOK.empty())
    {
        WriteToReports(form);
        return;
    }
    if (!engine::HttpClient::IsHttpsOrLoopback(DISCORD_WEBHOOK))
    {
        // The flag limits the warning to one per instance, while each report still goes to disk.
        // The text leaves out the address itself.
        if (!_warnedAddress)
        {
            _warnedAddress = true;
            engine::Log::Warning(
                "DiscordLogger: the webhook address must start with https://; reports are written to the reports "
                "folder instead");
        }
        WriteToReports(form);
        return;
    }
    std::lock_guard lock(_pendingLock);
    // Finished posts are dropped on each send so that the list does not grow. A zero wait only
    // asks for the state. Unfinished ones must stay, because destroying a future from std::async
    // waits for its task and would hold up the frame.
    std::erase_if(_pending, [](std::future<void>& post) {
        return post.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // A lost report is not resent; its failure is not the player's concern.
    _pending.push_back(std::async(std::launch::async, [address = DISCORD_WEBHOOK, parts = std::move(form)] {
        // The worker uses its own copy of the address and owns the form, so it shares neither with
        // the main thread. The async launch policy matters too: a deferred task would not run
        // until someone waited for it.
        engine::HttpClient::PostMultipart(address, parts, kPostTimeoutSeconds);
    }));
}

void DiscordLogger::WriteToReports(const std::vector<engine::HttpFormPart>& form)
{
    const std::string root = PersistentPath(kReportFolder, "");
    if (root.empty())
    {
        return;
    }
    // One folder per report, numbered in order.
    std::filesystem::path folder;
    // Takes the first free number, so the number of a deleted folder is used again. The padding is
    // only a minimum: after report-9999 comes report-10000.
    for (int n = 1;; ++n)
    {
        char name[32];
        std::snprintf(name, sizeof name, "report-%04d", n);
        folder = std::filesystem::path(root) / name;
        if (!std::filesystem::exists(folder))
        {
            break;
        }
    }
    for (const engine::HttpFormPart& part : form)
    {
        // The "content" part has no file name and becomes content.txt.
        const std::string file = part.fileName.empty() ? part.name + ".txt" : part.fileName;
        std::string error;
        // The first failed write ends the report; parts already written stay in the folder.
        if (!engine::AtomicFile::Write(folder / file, part.data, &error))
        {
            engine::Log::Warning("DiscordLogger: could not keep a report: " + error);
            return;
        }
    }
}

void DiscordLogger::WaitForPendingReports()
{
    std::vector<std::future<void>> pending;
    {
        // The list is taken over under the lock but waited for outside it, so a Send meanwhile is
        // not held up. Posts added after the swap are not waited for.
        std::lock_guard lock(_pendingLock);
        pending.swap(_pending);
    }
    for (std::future<void>& post : pending)
    {
        // Unlike get, wait does not rethrow what the task threw, so one failed post does not stop
        // the wait for the others.
        post.wait();
    }
}

// --- Lifecycle ---

void DiscordLogger::Awake()
{
    if (_api.Get() != nullptr && _api.Get() != this)
    {
        // The first instance stays. The mark keeps OnEnable from adding a listener for this one,
        // should it still run before the object is gone.
        _isDuplicate = true;
        GetEngine().Destroy(this);
        return;
    }
    _api = this;
    // Copied once: changing webhook or showScreenshot on the instance after this has no effect.
    DISCORD_WEBHOOK = !webhook.empty() ? webhook : GetEngine().GetSettings().GetString(kWebhookSetting);
    SHOW_SCREENSHOT = showScreenshot;
}

void DiscordLogger::OnEnable()
{
    if (_isDuplicate)
    {
        return;
    }
    // Removing first keeps a repeated enable from leaving two listeners behind; 0 stands for none.
    engine::Log::RemoveListener(_listener);
    // The engine log delivers on the writing thread; only the main thread's entries are reported, as the
    // report touches the scene.
    _listener = engine::Log::AddListener([mainThread = std::this_thread::get_id()](
                                             const std::string& msg, const std::string& stack, engine::LogLevel type) {
        // The thread id was captured when the listener was added, so OnEnable has to run on the
        // main thread. The lambda holds no pointer to the instance, as HandleLog is static.
        if (std::this_thread::get_id() == mainThread)
        {
            HandleLog(msg, stack, type);
        }
    });
}

void DiscordLogger::OnDisable()
{
    engine::Log::RemoveListener(_listener);
    _listener = 0;
}

void DiscordLogger::OnDestroy()
{
    engine::Log::RemoveListener(_listener);
    _listener = 0;
    // Only the holder clears the reference; a duplicate on its way out must not cut off the live
    // reporter.
    if (_api.Get() == this)
    {
        _api = nullptr;
    }
}

} // namespace game
