/*
 * Checks how DiscordLogger turns log entries into reports and where it delivers them. A test adds
 * a reporter with a webhook address, passes entries to HandleLog, DevLog or the engine log, and
 * calls FinishFrame, which runs the frame that sends them and waits for the worker. Results are
 * then read from a local HTTP server that stores the received forms, or from report folders on
 * disk when the address is empty or refused. Reported stacks are remembered in a static
 * collection, so the stack strings must differ between tests.
 */
#include "framework/DiscordLogger.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace game
{
namespace
{

// One part of a multipart form. A plain field has an empty file name, which is how the tests tell
// it from an attached file.
struct ReceivedPart
{
    std::string content;
    std::string fileName;
};

// A webhook on loopback that keeps every form it is sent.
class FakeWebhook
{
public:
    FakeWebhook()
    {
        _server.Post("/hook", [this](const httplib::Request& request, httplib::Response& response) {
            // Keyed by field name, so if a name came twice in one form the later part would
            // replace the earlier.
            std::map<std::string, ReceivedPart> parts;
            for (const auto& [name, file] : request.files)
            {
                parts[name] = {file.content, file.filename};
            }
            // The handler runs on the server's threads while the test reads from its own, so both
            // sides take this lock. It is taken after the parts are built, which keeps the locked
            // section to one move.
            std::lock_guard lock(_mutex);
            _forms.push_back(std::move(parts));
            response.status = 204;
        });
        // Binding first fixes the port, so Address is valid before the thread starts. Listening
        // blocks, which is why it gets a thread of its own.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Returns from the constructor only once the server accepts requests, so a test can post
        // straight away.
        while (!_server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~FakeWebhook()
    {
        // Stop has to come first, because join would otherwise wait on a listen loop that never
        // ends. Joining also finishes before _forms and _mutex are destroyed, which the handler
        // uses.
        _server.stop();
        _thread.join();
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port) + "/hook"; }

    std::vector<std::map<std::string, ReceivedPart>> Forms()
    {
        std::lock_guard lock(_mutex);
        // Returns a copy made under the lock, so tests can inspect it freely while the server is
        // still running.
        return _forms;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::vector<std::map<std::string, ReceivedPart>> _forms;
};

class DiscordLoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id keep test runs in parallel out of each other's folders. A
        // leftover from an earlier process with the same id is removed below.
        _dataDir = std::filesystem::temp_directory_path() /
                   (std::string("boxgym-reporter-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dataDir);
        _engine = std::make_unique<engine::Engine>(engine::EngineOptions{.dataDir = _dataDir});
    }

    void TearDown() override
    {
        // The order matters: pending posts finish while the engine still exists, and the engine
        // goes before its data folder is deleted.
        DiscordLogger::WaitForPendingReports();
        _engine.reset();
        std::filesystem::remove_all(_dataDir);
    }

    DiscordLogger& AddReporter(const std::string& address)
    {
        // The address is stored before the component is added, so it is in place whenever the
        // reporter reads it.
        _engine->GetSettings().SetString(DiscordLogger::kWebhookSetting, address);
        auto& node = _engine->GetScenes().GetActiveScene().CreateNode("reporter");
        auto& reporter = node.AddComponent<DiscordLogger>();
        return reporter;
    }

    // The report routine sends at the end of the frame; posts travel on a worker.
    void FinishFrame()
    {
        // The frame must run before the wait, because it is what hands the reports to the worker.
        // Waiting first would find nothing pending.
        _engine->RunFrame(1.0 / 60.0);
        DiscordLogger::WaitForPendingReports();
    }

    std::vector<std::filesystem::path> ReportFolders() const
    {
        std::vector<std::filesystem::path> folders;
        const auto root = _dataDir / "reports";
        // Iterating a folder that does not exist throws, so a run without reports gives an empty
        // list instead.
        if (std::filesystem::exists(root))
        {
            for (const auto& entry : std::filesystem::directory_iterator(root))
            {
                folders.push_back(entry.path());
            }
        }
        // Directory iteration has no fixed order; sorting makes folders[0] the same folder on each
        // call.
        std::sort(folders.begin(), folders.end());
        return folders;
    }

    std::filesystem::path _dataDir;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(DiscordLoggerTest, PostsTheFormWithItsFieldsAndFiles)
{
    FakeWebhook webhook;
    DiscordLogger& reporter = AddReporter(webhook.Address());
    // Bytes outside plain text show that the content arrives unchanged. The space after the second
    // escape also ends it, since a hex escape would otherwise take in the "f" that follows.
    reporter.captureScreenshot = [] { return std::string("\xFF\xD8 fake jpeg"); };
    // Written before the entry is logged, so that the report finds a save to attach; without the
    // file the part would be empty.
    ASSERT_TRUE(engine::AtomicFile::Write(_dataDir / "Zeqo" / "UserInfo.dat", "{\"session\":3}"));

    DiscordLogger::HandleLog("boom", "stack-form-A", engine::LogLevel::Exception);
    FinishFrame();

    const auto forms = webhook.Forms();
    ASSERT_EQ(forms.size(), 1u);
    const auto& form = forms[0];
    ASSERT_EQ(form.size(), 4u);
    EXPECT_EQ(form.at("content").content, "```css\n[Exception]: \nboom\n```");
    EXPECT_EQ(form.at("content").fileName, "");

    const std::string id = reporter.GetLogCrashID();
    EXPECT_EQ(id, "boxgym_v1.0.0");
    // The text part uses the crash id as its field name as well as its file name, so it is looked
    // up by the id and not by a fixed word.
    const ReceivedPart& text = form.at(id);
    EXPECT_EQ(text.fileName, id + ".txt");
    // Compares the start of the text and stops at the opening bracket, since what follows depends
    // on the machine.
    EXPECT_EQ(text.content.rfind("App:\t\torg.boxgym.boxgym\nVersion:\tv1.0.0\nPlatform:\tLinux (", 0), 0u);
    EXPECT_NE(text.content.find("\n\nboom\n\nstack-form-A\n-----\n\nTotal Memory:    "), std::string::npos);
    EXPECT_NE(text.content.find(" MB\n\n-----\n\ndeviceType:\t\tDesktop\n"), std::string::npos);
    EXPECT_NE(text.content.find("supportedRenderTargetCount: 1\n"), std::string::npos);

    EXPECT_EQ(form.at("screenshot").fileName, "screenshot.jpg.dat");
    EXPECT_EQ(form.at("screenshot").content, "\xFF\xD8 fake jpeg");
    EXPECT_EQ(form.at("userSave").fileName, "saveFile.txt");
    EXPECT_EQ(form.at("userSave").content, "{\"session\":3}");
}

TEST_F(DiscordLoggerTest, EachStackIsReportedOncePerRun)
{
    FakeWebhook webhook;
    AddReporter(webhook.Address());
    DiscordLogger::HandleLog("first", "stack-once-A", engine::LogLevel::Exception);
    DiscordLogger::HandleLog("second message", "stack-once-A", engine::LogLevel::Exception);
    DiscordLogger::HandleLog("other place", "stack-once-B", engine::LogLevel::Assert);
    FinishFrame();
    // Four entries but two stacks, so two forms are expected. The message plays no part: "second
    // message" and "again" are dropped because their stack was already reported, even in an
    // earlier frame.
    DiscordLogger::HandleLog("again", "stack-once-A", engine::LogLevel::Exception);
    FinishFrame();

    const auto forms = webhook.Forms();
    ASSERT_EQ(forms.size(), 2u);
    std::vector<std::string> contents{forms[0].at("content").content, forms[1].at("content").content};
    // Posts travel on a worker, so the order of arrival is not relied on. After sorting, "[" comes
    // before "o", which puts the exception first.
    std::sort(contents.begin(), contents.end());
    // Assert entries have no prefix.
    EXPECT_EQ(contents[0], "```css\n[Exception]: \nfirst\n```");
    EXPECT_EQ(contents[1], "```css\nother place\n```");
}

TEST_F(DiscordLoggerTest, FiltersLevelsAndKnownNoise)
{
    FakeWebhook webhook;
    AddReporter(webhook.Address());
    // Has a level that is normally reported, but its text is known noise. The three entries after
    // it are dropped because of their levels, including Error.
    DiscordLogger::HandleLog("Error: IOException: Disk full. at write", "stack-filter-A", engine::LogLevel::Exception);
    DiscordLogger::HandleLog("just a warning", "stack-filter-B", engine::LogLevel::Warning);
    DiscordLogger::HandleLog("just a line", "stack-filter-C", engine::LogLevel::Log);
    DiscordLogger::HandleLog("an error", "stack-filter-D", engine::LogLevel::Error);
    FinishFrame();
    EXPECT_TRUE(webhook.Forms().empty());
    EXPECT_FALSE(DiscordLogger::lastErrors.contains("stack-filter-A"));

    // The stack was not marked, so a real failure from the same place is still reported.
    DiscordLogger::HandleLog("Fatal AssertionException: bad", "stack-filter-A", engine::LogLevel::Exception);
    FinishFrame();
    const auto forms = webhook.Forms();
    ASSERT_EQ(forms.size(), 1u);
    // The prefix follows the message here: the level was Exception, yet the text names an
    // AssertionException and is labelled as an assert.
    EXPECT_EQ(forms[0].at("content").content, "```css\n[Assert]: \nFatal AssertionException: bad\n```");
}

TEST_F(DiscordLoggerTest, ListensToTheEngineLog)
{
    FakeWebhook webhook;
    AddReporter(webhook.Address());
    // Goes through the engine log and not HandleLog, so a report can arrive only if the reporter
    // has subscribed to it.
    engine::Log::Exception("from the log");
    engine::Log::Warning("not reported");
    FinishFrame();
    const auto forms = webhook.Forms();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].at("content").content, "```css\n[Exception]: \nfrom the log\n```");
}

// DevLog takes no stack from the caller, and reports are told apart by call site. Keeping these
// two functions out of line gives each a call site of its own.
[[gnu::noinline]] void DevLogFromSiteA(const std::string& text)
{
    DiscordLogger::DevLog(text);
}

[[gnu::noinline]] void DevLogFromSiteB(const std::string& text)
{
    DiscordLogger::DevLog(text);
}

TEST_F(DiscordLoggerTest, WritesReportsToFilesWhenNoAddressIsSet)
{
    AddReporter("");
    // One call site taken twice (volatile, so the loop is not unrolled into two sites).
    volatile int times = 2;
    for (int i = 0; i < times; ++i)
    {
        DevLogFromSiteA("missing sound");
    }
    DevLogFromSiteB("missing sound");
    FinishFrame();

    const auto folders = ReportFolders();
    // Three calls from two sites give two folders. Both hold the same message, so it does not
    // matter which one sorts first.
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(*engine::AtomicFile::Read(folders[0] / "content.txt"), "```css\n[Dev]: \nmissing sound\n```");
    EXPECT_TRUE(std::filesystem::exists(folders[0] / "boxgym_v1.0.0.txt"));
    // No save file yet: the part is there and empty. Developer messages carry no screenshot.
    EXPECT_EQ(*engine::AtomicFile::Read(folders[0] / "saveFile.txt"), "");
    EXPECT_FALSE(std::filesystem::exists(folders[0] / "screenshot.jpg.dat"));
}

TEST_F(DiscordLoggerTest, RefusesAddressesThatAreNotHttps)
{
    engine::LogCapture log;
    DiscordLogger& reporter = AddReporter("http://example.invalid/hook");
    reporter.captureScreenshot = [] { return std::string("jpeg"); };
    DiscordLogger::HandleLog("boom", "stack-refuse-A", engine::LogLevel::Exception);
    FinishFrame();
    EXPECT_TRUE(log.ContainsText("the webhook address must start with https://"));
    // The warning must say what is wrong without repeating the configured address.
    EXPECT_FALSE(log.ContainsText("example.invalid"));
    const auto folders = ReportFolders();
    ASSERT_EQ(folders.size(), 1u);
    // Refusing the address does not lose the report: it is written to disk with its screenshot.
    EXPECT_TRUE(std::filesystem::exists(folders[0] / "screenshot.jpg.dat"));
}

TEST_F(DiscordLoggerTest, ALoopbackLookAlikeIsRefusedToo)
{
    // The user info names loopback, the host does not: the save must not travel in clear.
    engine::LogCapture log;
    AddReporter("http://localhost:1@elsewhere.invalid/hook");
    DiscordLogger::HandleLog("boom", "stack-lookalike-A", engine::LogLevel::Exception);
    FinishFrame();
    EXPECT_TRUE(log.ContainsText("the webhook address must start with https://"));
    EXPECT_EQ(ReportFolders().size(), 1u);
}

TEST_F(DiscordLoggerTest, NamesTheScreenshotJpgWhenShown)
{
    _engine->GetSettings().SetString(DiscordLogger::kWebhookSetting, "");
    auto& node = _engine->GetScenes().GetActiveScene().CreateNode("reporter");
    // The node is switched off while the component is added, so showScreenshot and
    // captureScreenshot are set before the reporter becomes active.
    node.SetActive(false);
    auto& reporter = node.AddComponent<DiscordLogger>();
    reporter.showScreenshot = true;
    reporter.captureScreenshot = [] { return std::string("jpeg"); };
    node.SetActive(true);
    DiscordLogger::HandleLog("boom", "stack-shown-A", engine::LogLevel::Exception);
    FinishFrame();
    const auto folders = ReportFolders();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(*engine::AtomicFile::Read(folders[0] / "screenshot.jpg"), "jpeg");
}

TEST_F(DiscordLoggerTest, DeviceIdIsMadeOnceAndStored)
{
    DiscordLogger& reporter = AddReporter("");
    const std::string device = reporter.GetDeviceInfo();
    // Read after GetDeviceInfo, by which time the id has been stored; the text must contain that
    // same id.
    const std::string id = _engine->GetSettings().GetString(DiscordLogger::kDeviceIdSetting);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_NE(device.find("deviceUniqueIdentifier:\t" + id + "\n\n"), std::string::npos);
}

TEST_F(DiscordLoggerTest, MemoryLinesAreRightAlignedMegabytes)
{
    DiscordLogger& reporter = AddReporter("");
    const std::string status = reporter.GetDeviceStatus();
    const std::vector<std::string> labels{
        "Total Memory:    ",
        "Mono Heap:       ",
        "Mono Used:       ",
        "Allocated:       ",
        "Reserved:        ",
        "Unused Reserved: ",
        "Temp Allocator:  "};
    std::istringstream lines(status);
    std::string line;
    for (const std::string& label : labels)
    {
        ASSERT_TRUE(std::getline(lines, line));
        // The label, the value right-aligned in 10 places with two decimals, then " MB".
        ASSERT_EQ(line.size(), label.size() + 13) << line;
        EXPECT_EQ(line.substr(0, label.size()), label);
        const std::string value = line.substr(label.size(), 10);
        // With two decimals in 10 places the point falls at index 7: "      0.00" has six spaces,
        // one digit, the point and two digits.
        EXPECT_EQ(value.substr(7, 1), ".") << line;
        EXPECT_NE(value.back(), ' ') << line;
        EXPECT_EQ(line.substr(label.size() + 10), " MB");
    }
    EXPECT_FALSE(std::getline(lines, line));
    EXPECT_NE(status.find("Temp Allocator:        0.00 MB\n"), std::string::npos);
}

TEST_F(DiscordLoggerTest, ASecondReporterRemovesItself)
{
    DiscordLogger& first = AddReporter("");
    auto& other = _engine->GetScenes().GetActiveScene().CreateNode("second");
    other.AddComponent<DiscordLogger>();
    // The surplus component is gone after one frame, and the first reporter stays alive.
    _engine->RunFrame(0.1);
    EXPECT_EQ(other.GetComponent<DiscordLogger>(), nullptr);
    EXPECT_TRUE(first.IsAlive());
}

} // namespace
} // namespace game
