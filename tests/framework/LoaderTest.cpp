/*
 * Drives the loader against a real HTTP server on the loopback address and checks what arrives,
 * what is cached on disk and what is reported on failure. A test queues items through the static
 * Loader calls, adjusts them before the first frame, then runs engine frames until a callback or a
 * status shows the result. The server answers on its own threads, so its tables and its release
 * flag sit behind one mutex. Data folders are made apart from the engine, which lets a second run
 * start from the files the first one left.
 */
#include "framework/Loader.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "framework/LoaderStatics.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace game
{
namespace
{

namespace fs = std::filesystem;

// --- Loopback server ---

/// Serves "/files/<name>" from a table the test edits, and a few misbehaving addresses. Counts the
/// requests per path, so a test can tell a cache hit from a download.
class TestServer
{
public:
    TestServer()
    {
        // Capture group 1 is the name after "/files/". The hit is counted before the look-up, so a
        // 404 counts as a request too, which the retry test relies on.
        _server.Get(R"(/files/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            ++_hits[request.path];
            auto it = _files.find(request.matches[1]);
            if (it == _files.end())
            {
                response.status = 404;
                return;
            }
            response.set_content(it->second, "text/plain");
        });
        _server.Get("/error", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            response.status = 500;
            response.set_content("broken", "text/plain");
        });
        _server.Get(R"(/hold/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            WaitForRelease();
            response.set_content("held " + std::string(request.matches[1]), "text/plain");
        });
        // Announces 100 bytes, sends 10 and hangs up.
        _server.Get("/truncated", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            // Returning false from the provider ends the response early, so the client is left
            // waiting for 90 of the announced 100 bytes.
            response.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                return false;
            });
        });
        // Sends half of 2,000 bytes, then waits for the test before sending the rest.
        _server.Get("/progress", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            // The provider is called again with the offset reached so far: offset 0 sends 1,000
            // times 'a' at once, offset 1000 first waits and then sends 1,000 times 'b'.
            response.set_content_provider(2000, "text/plain", [this](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset >= 1000)
                {
                    WaitForRelease();
                }
                const std::string half(1000, offset == 0 ? 'a' : 'b');
                sink.write(half.data(), half.size());
                return true;
            });
        });
        // The system picks a free port, so test processes running side by side do not compete for
        // a fixed one.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Listening starts on the other thread. Without this wait the first request of a test
        // could come before the server accepts connections.
        while (!_server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~TestServer()
    {
        // Must come before stop() and join(): a handler still blocked in WaitForRelease() would
        // otherwise hold up the shutdown until its 5 s limit ends.
        Release();
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    void SetFile(const std::string& name, const std::string& content)
    {
        std::lock_guard lock(_mutex);
        _files[name] = content;
    }

    int Hits(const std::string& path)
    {
        std::lock_guard lock(_mutex);
        // A path that was never requested gets a fresh entry of 0, so callers need no check for
        // it.
        return _hits[path];
    }

    // Lets held responses go on. The flag is never reset, so requests that arrive after this call
    // are not held at all.
    void Release()
    {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _releasedChanged.notify_all();
    }

private:
    void Count(const std::string& path)
    {
        std::lock_guard lock(_mutex);
        ++_hits[path];
    }

    void WaitForRelease()
    {
        std::unique_lock lock(_mutex);
        // The predicate covers a release that came before the wait began as well as spurious
        // wake-ups. The 5 s limit keeps a test that never releases from blocking a server thread
        // for good.
        _releasedChanged.wait_for(lock, std::chrono::seconds(5), [this] { return _released; });
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    // Guards `_released`, `_files` and `_hits`, which the test thread and the handler threads
    // share.
    std::mutex _mutex;
    std::condition_variable _releasedChanged;
    bool _released = false;
    std::map<std::string, std::string> _files;
    std::map<std::string, int> _hits;
};

// --- Fixture ---

fs::path FreshDataDir()
{
    static int counter = 0;
    // The process id separates test programs running at the same time, the counter separates calls
    // within one. Removing the folder first clears what an earlier process with the same id may
    // have left.
    fs::path dir =
        fs::temp_directory_path() / ("boxgym-loader-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string ReadText(const fs::path& path)
{
    // The placeholder makes a file that cannot be read show up as a plain text mismatch, and keeps
    // it distinct from an empty file.
    return engine::AtomicFile::Read(path).value_or("<missing>");
}

/// One engine with a loader, over a data folder that outlives it (so a second run sees the cache).
class LoaderRun
{
public:
    explicit LoaderRun(const fs::path& dataDir) : engine({.dataDir = dataDir})
    {
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("Loader");
        loader = &node.AddComponent<Loader>();
    }

    /// Runs frames until `done` holds (false after about 5 s of real time).
    template <class Predicate>
    bool RunUntil(Predicate done)
    {
        // 2,500 frames with a 2 ms sleep give about 5 s of real time, while the engine is told
        // that 2,500 / 60, or about 42 s, have passed. The sleep is what gives the network threads
        // time to work.
        for (int frame = 0; frame < 2500; ++frame)
        {
            if (done())
            {
                return true;
            }
            engine.RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One last check, since the final frame may have been the one that fulfilled the
        // condition.
        return done();
    }

    // Runs frames without sleeping, for effects that are due after a number of steps. Use
    // RunUntil() to wait for the network.
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            engine.RunFrame(1.0 / 60.0);
        }
    }

    engine::Engine engine;
    Loader* loader = nullptr;
};

// What the callbacks of LoadText() saw. Counters rather than flags, so that a callback fired twice
// is noticed.
struct Outcome
{
    int completed = 0;
    int failed = 0;
    std::string text;
    std::string error;
};

// Queues a text download that records its result in `outcome`. The callbacks keep a reference, so
// `outcome` must live until the item is done. Loading starts with later frames, which is why
// callers can still set the cache id or the timeout on the returned item.
std::shared_ptr<LDInfo> LoadText(const std::string& url, Outcome& outcome, int version)
{
    return Loader::Load<std::string>(
        url,
        [&outcome](LDInfo& item) {
            ++outcome.completed;
            outcome.text = *item.GetLoadedData<std::string>();
        },
        [&outcome](LDInfo& item) {
            ++outcome.failed;
            outcome.error = item.errorMessage;
        },
        version);
}

// --- Ids and addresses ---

TEST(LoaderTest, AutomaticIds)
{
    engine::Engine engine;
    const std::string longPath(200, 'x');

    // The scheme is dropped, letters become lower case, and the separators '/', '?', '=', '&' and
    // space become underscores, with pairs of underscores then merged. Long ids keep their end:
    // the last case has 124 times 'x' plus the 4 characters of "_end", 128 in total.
    const struct
    {
        std::string url;
        std::string id;
    } cases[] = {
        {"https://Host/Dir/f?y=1&z=2", "host_dir_f_y_1_z_2"},
        {"http://a//b", "a_b"},
        // One pass: three underscores become two.
        {"http://a///b c", "a__b_c"},
        {"http://h/" + longPath + "/END", std::string(124, 'x') + "_end"},
    };

    for (const auto& entry : cases)
    {
        EXPECT_EQ(Loader::GetAutoId(entry.url), entry.id) << entry.url;
    }
    EXPECT_EQ(Loader::GetAutoId(""), std::nullopt);
}

TEST(LoaderTest, RefusesAddressesThatAreNotWebAddresses)
{
    engine::Engine engine;
    for (const char* url : {"", "ftp://host/file", "HTTPS://host/file", "Http://host/file", "file:///etc/passwd"})
    {
        EXPECT_EQ(Loader::Load<std::string>(url, nullptr, nullptr, 0), nullptr) << url;
    }
    EXPECT_TRUE(Loader::Statics().queue.empty());

    // Backslashes are turned into slashes before the id is made. The local id is still the
    // LOCAL_AUTOID marker here, because no frame has run to replace it.
    std::shared_ptr<LDInfo> item = Loader::Load<std::string>("http://host\\dir\\f.txt", nullptr, nullptr, 2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->url, "http://host/dir/f.txt");
    EXPECT_EQ(item->id, "host_dir_f.txt");
    EXPECT_EQ(item->localId, LDInfo::LOCAL_AUTOID);
    EXPECT_EQ(Loader::Statics().queue.size(), 1u);
}

// --- Download and cache ---

TEST(LoaderTest, DownloadsCachesAndServesFromTheCacheUpToTheCachedVersion)
{
    TestServer server;
    server.SetFile("tuning.json", "version three");
    const fs::path dataDir = FreshDataDir();
    const std::string url = server.Url("/files/tuning.json");
    {
        // The block destroys this engine before the next one starts, so later runs can know the
        // cached file only from disk.
        LoaderRun run(dataDir);
        Outcome outcome;
        LoadText(url, outcome, 3)->SetLocalCacheId("tuning");
        ASSERT_TRUE(run.RunUntil([&] { return outcome.completed + outcome.failed > 0; }));
        EXPECT_EQ(outcome.completed, 1);
        EXPECT_EQ(outcome.text, "version three");
        run.RunFrames(1); // the index is saved at the next step
        EXPECT_EQ(ReadText(dataDir / "data1" / "tuning"), "version three");
        EXPECT_EQ(ReadText(dataDir / "sys" / "version.json"), R"({"files":[{"id":"tuning","version":3}]})");
    }
    EXPECT_EQ(server.Hits("/files/tuning.json"), 1);

    // From here the text itself tells the cached copy from a new download.
    server.SetFile("tuning.json", "version four");
    // Versions 0 and 3 are not above the cached 3 and are served from disk; 4 is above it and goes
    // to the server. It has to come last, since it replaces the cached copy.
    for (int version : {0, 3, 4})
    {
        LoaderRun run(dataDir);
        Outcome outcome;
        std::shared_ptr<LDInfo> item = LoadText(url, outcome, version);
        item->SetLocalCacheId("tuning");
        ASSERT_TRUE(run.RunUntil([&] { return outcome.completed > 0; })) << version;
        run.RunFrames(1);
        if (version <= 3)
        {
            EXPECT_TRUE(item->isFromCache()) << version;
            EXPECT_EQ(outcome.text, "version three");
            EXPECT_EQ(server.Hits("/files/tuning.json"), 1) << "a cache hit makes no request";
        }
        else
        {
            EXPECT_TRUE(item->isFromWeb());
            EXPECT_EQ(outcome.text, "version four");
            EXPECT_EQ(server.Hits("/files/tuning.json"), 2);
            EXPECT_EQ(ReadText(dataDir / "data1" / "tuning"), "version four");
            EXPECT_EQ(ReadText(dataDir / "sys" / "version.json"), R"({"files":[{"id":"tuning","version":4}]})");
        }
        EXPECT_FLOAT_EQ(item->progress, 1.0f);
    }
}

TEST(LoaderTest, AnEmptyOrMissingCachedFileIsDownloadedAgain)
{
    TestServer server;
    server.SetFile("a.txt", "fresh");
    for (const char* broken : {"empty", "missing"})
    {
        const fs::path dataDir = FreshDataDir();
        // The index claims version 5 while the item asks for 1, so the entry alone would be a
        // cache hit. What forces the download is the state of the file behind it.
        ASSERT_TRUE(
            engine::AtomicFile::Write(dataDir / "sys" / "version.json", R"({"files":[{"id":"a","version":5}]})"));
        if (std::string(broken) == "empty")
        {
            ASSERT_TRUE(engine::AtomicFile::Write(dataDir / "data1" / "a", ""));
        }
        LoaderRun run(dataDir);
        engine::LogCapture log;
        Outcome outcome;
        LoadText(server.Url("/files/a.txt"), outcome, 1)->SetLocalCacheId("a");
        ASSERT_TRUE(run.RunUntil([&] { return outcome.completed > 0; })) << broken;
        EXPECT_EQ(outcome.text, "fresh");
        // The empty file is reported by its length and the missing one as a read error. Either
        // message is accepted in both rounds.
        EXPECT_TRUE(
            log.ContainsText("Invalid cached v[5] with localId <a> (length = 0)") ||
            log.ContainsText("FileIO error v[5] with localId <a> "))
            << broken;
        EXPECT_EQ(ReadText(dataDir / "data1" / "a"), "fresh");
    }
}

TEST(LoaderTest, AnAutomaticIdNamesTheCachedFile)
{
    TestServer server;
    server.SetFile("b.txt", "bee");
    const fs::path dataDir = FreshDataDir();
    LoaderRun run(dataDir);
    Outcome outcome;
    std::shared_ptr<LDInfo> item = LoadText(server.Url("/files/b.txt"), outcome, 0);
    ASSERT_TRUE(run.RunUntil([&] { return outcome.completed > 0; }));
    // No cache id was set, so the marker LOCAL_AUTOID has been replaced by the item's own id,
    // which is also the file name under data1.
    EXPECT_EQ(item->localId, item->id);
    EXPECT_EQ(ReadText(dataDir / "data1" / item->id), "bee");
}

TEST(LoaderTest, ReportsProgressWhileDownloading)
{
    TestServer server;
    LoaderRun run(FreshDataDir());
    std::vector<float> seen;
    std::shared_ptr<LDInfo> item = Loader::Load<LDBytes>(server.Url("/progress"), nullptr, nullptr, 0);
    item->DisableLocalCache().SetOnProgress([&](LDInfo& changed) { seen.push_back(changed.progress); });
    // The cache side alone accounts for 0.2, so a value above 0.5 proves that part of the body has
    // arrived. The server holds the second half meanwhile, which keeps the value steady for the
    // check.
    ASSERT_TRUE(run.RunUntil([&] { return !seen.empty() && seen.back() > 0.5f; }));
    // Half of the body is in: 0.2 for the cache side plus 0.8 of the download's half.
    EXPECT_NEAR(seen.back(), 0.6f, 0.01f);
    server.Release();
    ASSERT_TRUE(run.RunUntil([&] { return item->isDone(); }));
    EXPECT_TRUE(item->isSuccess());
    EXPECT_FLOAT_EQ(item->progress, 1.0f);
    ASSERT_NE(item->GetLoadedData<LDBytes>(), nullptr);
    EXPECT_EQ(item->GetLoadedData<LDBytes>()->size(), 2000u);
    EXPECT_EQ(item->GetLoadedData<std::string>(), nullptr) << "the data is read as the item's own type only";
}

// --- Failures ---

struct FailureCase
{
    // Doubles as the suffix of the test's name and as its printed form.
    const char* name;
    // A path on the test server, or the word "refused", which the test swaps for an address where
    // nothing listens.
    std::string path;
    int timeout;
    // A part of the expected message, searched for anywhere in the reported error.
    const char* errorPart;
};

// GoogleTest finds this overload by argument-dependent look-up and prints the name in place of the
// bytes of the struct.
void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class LoaderFailureTest : public ::testing::TestWithParam<FailureCase>
{};

TEST_P(LoaderFailureTest, FailsWithTheRequestErrorAndKeepsTheOldCachedCopy)
{
    const FailureCase& failure = GetParam();
    TestServer server;
    const fs::path dataDir = FreshDataDir();
    // Version 1 is cached and the test asks for 2, so the cache cannot answer and the request must
    // be made. The old file and its index entry have to outlive the failure.
    ASSERT_TRUE(engine::AtomicFile::Write(dataDir / "sys" / "version.json", R"({"files":[{"id":"c","version":1}]})"));
    ASSERT_TRUE(engine::AtomicFile::Write(dataDir / "data1" / "c", "old copy"));
    // Nothing listens on port 1.
    const std::string url = failure.path == "refused" ? "http://127.0.0.1:1/x" : server.Url(failure.path);

    LoaderRun run(dataDir);
    Outcome outcome;
    std::shared_ptr<LDInfo> item = LoadText(url, outcome, 2);
    item->SetLocalCacheId("c").SetTimeoutSecs(failure.timeout);
    // Waiting for either callback makes an unexpected success fail in the checks below at once and
    // not after the full 5 s.
    ASSERT_TRUE(run.RunUntil([&] { return outcome.completed + outcome.failed > 0; }));
    server.Release();
    // Gives a late callback or a delayed index save the chance to show before the counts and files
    // are checked.
    run.RunFrames(2);

    EXPECT_EQ(outcome.completed, 0);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_NE(outcome.error.find(failure.errorPart), std::string::npos) << outcome.error;
    EXPECT_TRUE(item->isFailed());
    EXPECT_FLOAT_EQ(item->progress, 0.0f);
    EXPECT_EQ(item->GetLoadedData<std::string>(), nullptr);
    EXPECT_EQ(ReadText(dataDir / "data1" / "c"), "old copy");
    EXPECT_EQ(ReadText(dataDir / "sys" / "version.json"), R"({"files":[{"id":"c","version":1}]})");
}

// The "/hold/1" request has a limit of 1 s while the server holds it for up to 5 s, so the client
// gives up first. "onnect" matches the word with a capital or a small first letter. The case names
// must be letters, digits or underscores, as GoogleTest requires for test names.
INSTANTIATE_TEST_SUITE_P(
    Requests,
    LoaderFailureTest,
    ::testing::Values(
        FailureCase{"ServerError", "/error", 0, "HTTP error 500"},
        FailureCase{"NotFound", "/files/none", 0, "HTTP error 404"},
        FailureCase{"TimeOut", "/hold/1", 1, "timed out"},
        FailureCase{"ConnectionRefused", "refused", 0, "onnect"},
        FailureCase{"TruncatedBody", "/truncated", 0, "bytes remaining"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(LoaderTest, RefusesACacheIdThatIsNoPlainFileName)
{
    TestServer server;
    server.SetFile("d.txt", "dee");
    const fs::path dataDir = FreshDataDir();
    LoaderRun run(dataDir);
    engine::LogCapture log;
    // Each id has a path separator, is the parent folder or holds a control character. The index
    // and the files use the id as it is given, so such ids fail the item.
    for (const char* cacheId : {"../escape", "sub/file", "..", "back\\slash", "line\nbreak"})
    {
        // Declared inside the loop and captured by reference, which works because the item has
        // failed before the round ends.
        Outcome outcome;
        LoadText(server.Url("/files/d.txt"), outcome, 0)->SetLocalCacheId(cacheId);
        ASSERT_TRUE(run.RunUntil([&] { return outcome.failed > 0; })) << cacheId;
        EXPECT_NE(outcome.error.find("is refused"), std::string::npos) << outcome.error;
    }
    // The refusal comes before the download: the server saw no request for any of the five ids.
    EXPECT_EQ(server.Hits("/files/d.txt"), 0);
    // Seen from data1, "../escape" would be this path.
    EXPECT_FALSE(fs::exists(dataDir / "escape"));
    EXPECT_FALSE(fs::exists(dataDir / "data1"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
}

TEST(LoaderTest, DataThatCannotBeConvertedIsAFailureAndIsNotCached)
{
    struct Picture
    {
        int width = 0;
    };

    struct Unknown
    {};

    TestServer server;
    server.SetFile("p.png", "not a picture");
    const fs::path dataDir = FreshDataDir();
    LoaderRun run(dataDir);
    // Registers a converter that always throws. "not a picture" has 13 characters, which is the
    // count expected in the message below; `Unknown` is left unregistered to take the other
    // failure path.
    Loader::RegisterDataType<Picture>("Picture", [](const std::string& bytes) -> Picture {
        throw std::runtime_error("no image header in " + std::to_string(bytes.size()) + " bytes");
    });
    auto picture = Loader::Load<Picture>(server.Url("/files/p.png"), nullptr, nullptr, 0);
    auto unknown = Loader::Load<Unknown>(server.Url("/files/p.png"), nullptr, nullptr, 0);
    ASSERT_TRUE(run.RunUntil([&] { return picture->isDone() && unknown->isDone(); }));
    EXPECT_TRUE(picture->isFailed());
    EXPECT_NE(picture->errorMessage.find("no image header in 13 bytes"), std::string::npos);
    EXPECT_TRUE(unknown->isFailed());
    // Position 0 means that the message starts with this text.
    EXPECT_EQ(unknown->errorMessage.find("Unsupported dataType: "), 0u);
    run.RunFrames(1);
    EXPECT_FALSE(fs::exists(dataDir / "data1" / picture->id));
    // -1 stands for an id without an index entry. Bytes that failed to convert must leave neither
    // a file nor a version, or the next run would take them from the cache.
    EXPECT_EQ(Loader::Statics().fvManager->GetVersion(picture->id), -1);
}

// --- Scheduling ---

TEST(LoaderTest, KeepsAtMostFourRequestsInFlight)
{
    TestServer server;
    LoaderRun run(FreshDataDir());
    std::vector<std::shared_ptr<LDInfo>> items;
    for (int i = 0; i < 6; ++i)
    {
        items.push_back(Loader::Load<std::string>(server.Url("/hold/" + std::to_string(i)), nullptr, nullptr, 0));
    }
    // Counts the items whose web request has been started and is not finished.
    auto countStarted = [&] {
        return std::count_if(
            items.begin(), items.end(), [](const auto& item) { return item->wbStatus == LDStatus::Start; });
    };
    ASSERT_TRUE(run.RunUntil([&] { return countStarted() > 0; }));
    // The four slots fill within one frame, and the remaining 6 - 4 = 2 items still wait for their
    // web step.
    EXPECT_EQ(countStarted(), 4);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const auto& item) { return item->willCheckWeb(); }), 2);
    run.RunFrames(3);
    EXPECT_EQ(countStarted(), 4) << "no slot is free while the server holds the first four";
    // The release lasts, so the two items that start afterwards are answered without being held.
    server.Release();
    ASSERT_TRUE(run.RunUntil(
        [&] { return std::all_of(items.begin(), items.end(), [](const auto& item) { return item->isSuccess(); }); }));
}

TEST(LoaderTest, TwoIndexChangesInAFrameMakeOneSaveAtTheNextStep)
{
    const fs::path dataDir = FreshDataDir();
    LoaderRun run(dataDir);
    // Lets the loader start up first: the index refuses writes until it is loaded, and start-up
    // work must not be mistaken for the delayed save counted below.
    run.RunFrames(3);
    FileVersionManager& index = *Loader::Statics().fvManager;
    EXPECT_TRUE(index.Write("a", 1));
    EXPECT_TRUE(index.Write("b", 2));
    EXPECT_TRUE(index.Write("a", 3));
    // Three writes share a single pending save. It stores the state at the time it runs, so "a"
    // appears once, with version 3 and in its first position.
    EXPECT_EQ(Loader::Statics().delayCalls.size(), 1u);
    EXPECT_FALSE(fs::exists(dataDir / "sys" / "version.json"));
    run.RunFrames(1);
    EXPECT_EQ(
        ReadText(dataDir / "sys" / "version.json"), R"({"files":[{"id":"a","version":3},{"id":"b","version":2}]})");
    EXPECT_TRUE(index.Delete("a"));
    // The id is already gone, so there is nothing to remove and the result is false.
    EXPECT_FALSE(index.Delete("a"));
    run.RunFrames(1);
    EXPECT_EQ(ReadText(dataDir / "sys" / "version.json"), R"({"files":[{"id":"b","version":2}]})");
}

TEST(LoaderTest, TheVersionIndexSurvivesBadText)
{
    const fs::path dataDir = FreshDataDir();
    engine::Engine engine({.dataDir = dataDir});
    // Built directly on the folder, with no Loader component that would load it, so the state
    // before Load() can be checked.
    FileVersionManager index(dataDir);
    EXPECT_FALSE(index.Write("x", 1)) << "nothing is written before the index is loaded";
    EXPECT_EQ(index.GetVersion("x"), -1);

    ASSERT_TRUE(engine::AtomicFile::Write(index.GetFilePath(), "{not json"));
    engine::LogCapture log;
    index.Load();
    EXPECT_TRUE(index.files.empty());
    EXPECT_TRUE(log.ContainsText("version.json: not a JSON object"));

    // An id listed twice keeps its first entry, and the ids after it are still found.
    ASSERT_TRUE(engine::AtomicFile::Write(
        index.GetFilePath(),
        R"({"files":[{"id":"a","version":1},{"id":"a","version":9},{"id":"b","version":2},{"id":7}]})"));
    // Loading again on the same object replaces the earlier, empty list.
    index.Load();
    EXPECT_EQ(index.GetVersion("a"), 1);
    EXPECT_EQ(index.GetVersion("b"), 2);
    // Three of the four rows remain, the double "a" among them. The row at index 3, whose id is a
    // number, is the one named in the log.
    EXPECT_EQ(index.files.size(), 3u);
    EXPECT_TRUE(log.ContainsText("field 'files/3'"));
}

// --- Groups and retries ---

TEST(LoaderTest, AGroupCompletesOnceWhenEveryItemIsDoneAlsoWithFailures)
{
    TestServer server;
    server.SetFile("one.txt", "1");
    server.SetFile("two.txt", "2");
    LoaderRun run(FreshDataDir());
    int completions = 0;
    std::shared_ptr<LDGroup> group = Loader::CreateGroup([&](LDGroup&) { ++completions; });
    // Two good files, a server error and a refused address. The refused one still takes a place in
    // the list, as a failed item, so positions match the order of the Add() calls.
    group->Add<std::string>(server.Url("/files/one.txt"), 0, "one")
        .Add<std::string>(server.Url("/error"), 0, "")
        .Add<std::string>("ftp://refused", 0, "")
        .Add<std::string>({server.Url("/files/two.txt")});
    ASSERT_TRUE(run.RunUntil([&] { return completions > 0; }));
    // Further frames would reveal a completion that is reported again.
    run.RunFrames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(group->nSuccess, 2);
    EXPECT_EQ(group->nFailed, 2);
    EXPECT_EQ(group->nLoading, 0);
    // Successful items count 1 and failed ones 0: (1 + 0 + 0 + 1) / 4 = 0.5.
    EXPECT_FLOAT_EQ(group->progress, 0.5f);
    std::vector<const std::string*> texts = group->GetLoadedData<std::string>();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(*texts[0], "1");
    EXPECT_EQ(texts[1], nullptr);
    EXPECT_EQ(texts[2], nullptr);
    EXPECT_EQ(*group->GetLoadedDataAt<std::string>(3), "2");
    EXPECT_EQ(group->GetLoadedDataAt<std::string>(4), nullptr);
    // A refused address never reaches either stage, so the cache and the web status are both set
    // to failed.
    EXPECT_EQ(group->list[2]->lcStatus, LDStatus::Failed);
    EXPECT_EQ(group->list[2]->wbStatus, LDStatus::Failed);
}

TEST(LoaderTest, AGroupWithNothingPendingCompletesAtTheNextStep)
{
    LoaderRun run(FreshDataDir());
    run.RunFrames(3);
    int emptyDone = 0;
    int refusedDone = 0;
    Loader::CreateGroup([&](LDGroup&) { ++emptyDone; });
    // Both addresses are refused at once, so nothing is pending. Adding up with += would turn a
    // second completion into 4.
    Loader::CreateGroup<std::string>({"ftp://a", ""}, [&](LDGroup& group) { refusedDone += group.nFailed; });
    run.RunFrames(1);
    EXPECT_EQ(emptyDone, 1);
    EXPECT_EQ(refusedDone, 2);
    run.RunFrames(3);
    EXPECT_EQ(emptyDone, 1);
}

TEST(LoaderTest, ARetriedItemAsksAgain)
{
    TestServer server;
    LoaderRun run(FreshDataDir());
    engine::LogCapture log;
    Outcome outcome;
    // The server does not have the file yet, so the first request ends in a 404.
    std::shared_ptr<LDInfo> item = LoadText(server.Url("/files/late.txt"), outcome, 0);
    // An item that has not failed ignores Retry() apart from the log message. It causes no extra
    // request, as the hit count of 2 at the end confirms.
    item->Retry();
    EXPECT_TRUE(log.ContainsText("Retry() failed - Invalid status: must be LDStatus.Failed! status=Idle"));
    ASSERT_TRUE(run.RunUntil([&] { return outcome.failed > 0; }));

    server.SetFile("late.txt", "now here");
    item->Retry();
    ASSERT_TRUE(run.RunUntil([&] { return outcome.completed > 0; }));
    EXPECT_EQ(outcome.text, "now here");
    EXPECT_EQ(server.Hits("/files/late.txt"), 2);
}

TEST(LoaderTest, ASecondLoaderRemovesItself)
{
    LoaderRun run(FreshDataDir());
    engine::Node& other = run.engine.GetScenes().GetActiveScene().CreateNode("Other");
    // The Ref turns false once the component is destroyed, where a plain pointer would dangle.
    engine::Ref<Loader> second(&other.AddComponent<Loader>());
    run.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Loader::Statics()._api.Get(), run.loader);
}

} // namespace
} // namespace game
