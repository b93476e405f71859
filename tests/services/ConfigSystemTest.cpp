/*
 * Runs the config loader against a small HTTP server on the loopback address and checks which
 * downloaded values end up in the assets. A test adds named assets and list entries, calls Load
 * once, then runs frames until the status is Done. An entry finds its asset by name, and its
 * address and format decide whether the download is made and applied. Results are read from the
 * asset values, the captured log and the server's request counts, which together tell a refused
 * entry from one that was fetched and ignored.
 */
#include "services/ConfigSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "framework/IntAsset.h"
#include "framework/Loader.h"
#include "framework/VAssetLibrary.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace game
{
namespace
{

using engine::LogLevel;

/// Serves "/files/<name>" from a table, 404 for the rest, and counts the requests per path.
class FileServer
{
public:
    // The handler runs on the server's own threads while the test calls Hits, hence the mutex.
    explicit FileServer(std::map<std::string, std::string> files) : _files(std::move(files))
    {
        _server.Get(R"(/files/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            // Counted before the lookup, so a request that ends in 404 is counted too.
            ++_hits[request.path];
            const auto found = _files.find(request.matches[1]);
            if (found == _files.end())
            {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "text/plain");
        });
        // Binding before the thread starts means the port is known by the time Url is called, and
        // a free port avoids clashes with other processes.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Returning before the server runs would let a short test reach stop() in the destructor
        // too early, and the join there could then wait on a server that starts afterwards.
        while (!_server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~FileServer()
    {
        // Makes listen_after_bind return, which ends the thread. Without it the join would never
        // finish.
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& name) const
    {
        return "http://127.0.0.1:" + std::to_string(_port) + "/files/" + name;
    }

    int Hits(const std::string& name)
    {
        std::lock_guard lock(_mutex);
        // A path that was never requested gets a new entry with 0, which is the answer wanted for
        // it.
        return _hits["/files/" + name];
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::map<std::string, std::string> _files;
    std::map<std::string, int> _hits;
};

std::filesystem::path FreshDataDir()
{
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("boxgym-config-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Clears what an earlier process with the same id may have left, so that no test starts with
    // old files. The counter separates the tests within one process.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class ConfigSystemTest : public testing::Test
{
protected:
    ConfigSystemTest()
    {
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("Config");
        node.AddComponent<Loader>();
        config = &node.AddComponent<ConfigSystem>();
        config->lstConfig = engine::Ref<ListExternalConfigAsset>(&assets.Add<ListExternalConfigAsset>("config_list"));
    }

    ~ConfigSystemTest() override { std::filesystem::remove_all(dataDir); }

    IntAsset& Asset(const std::string& name, int value)
    {
        // The library key gets a running number while the name set below does not. Two calls with
        // "lanes" can therefore give the keys "lanes_0" and "lanes_1" and still compete for the
        // same config id.
        IntAsset& asset = assets.Add<IntAsset>(name + "_" + std::to_string(assets_made++));
        asset.SetName(name);
        asset.SetValue(value);
        config->lstAssetConfig.emplace_back(&asset);
        return asset;
    }

    void Entry(const std::string& id, const std::string& url, const std::string& format)
    {
        config->lstConfig->GetList()->push_back({id, 1, url, format});
    }

    bool RunUntilDone()
    {
        // Downloads take real time, so each frame is followed by a short sleep. The limit of 2500
        // frames at 2 ms allows at least 5 seconds before the test gives up.
        for (int frame = 0; frame < 2500 && config->status != ConfigSystem::LoadState::Done; ++frame)
        {
            engine.RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return config->status == ConfigSystem::LoadState::Done;
    }

    // Declared before engine, whose options read it during member initialisation.
    std::filesystem::path dataDir = FreshDataDir();
    engine::Engine engine{{.dataDir = dataDir}};
    VAssetLibrary& assets = engine.GetService<VAssetLibrary>();
    ConfigSystem* config = nullptr;
    int assets_made = 0;
    FileServer server{{{"lanes.json", "7"}, {"speed.tsv", "9"}, {"depth.yaml", "3"}, {"bad.json", "abc"}}};
};

TEST_F(ConfigSystemTest, JsonFilesApplyWhileEveryOtherEntryLeavesItsAssetAsItWas)
{
    IntAsset& lanes = Asset("lanes", 1);
    IntAsset& lanesCopy = Asset("lanes", 2);
    IntAsset& speed = Asset("speed", 1);
    IntAsset& depth = Asset("depth", 1);
    IntAsset& missing = Asset("missing", 1);
    IntAsset& plain = Asset("plain", 1);
    IntAsset& bad = Asset("bad", 1);
    // Spaces and letter case in the format do not matter: " JSON " counts as json, and the file's
    // text "7" becomes the value 7.
    Entry("lanes", server.Url("lanes.json"), " JSON ");
    Entry("speed", server.Url("speed.tsv"), "TsV");
    Entry("depth", server.Url("depth.yaml"), "Yaml ");
    // This name is not in the server's table, so the download ends in 404 and the asset keeps its
    // 1.
    Entry("missing", server.Url("none.json"), "json");
    Entry("plain", "http://example.com/plain.json", "json");
    Entry("bad", server.Url("bad.json"), "json");
    // The address is good, but no asset is named "stranger", so there is nothing to apply the
    // value to.
    Entry("stranger", server.Url("lanes.json"), "json");

    engine::LogCapture log;
    config->Load();
    // Load only begins the work. The downloads finish over the frames that RunUntilDone runs.
    EXPECT_EQ(config->status, ConfigSystem::LoadState::Loading);
    ASSERT_TRUE(RunUntilDone());

    EXPECT_EQ(lanes.Value(), 7);
    EXPECT_EQ(lanesCopy.Value(), 2) << "a second asset of the same name gets nothing";
    EXPECT_TRUE(log.Contains("[Editor] Duplicated asset with name lanes", LogLevel::Warning));
    EXPECT_EQ(speed.Value(), 1) << "tsv in any case changes nothing";
    EXPECT_EQ(server.Hits("speed.tsv"), 1) << "but is downloaded";
    EXPECT_EQ(depth.Value(), 1);
    EXPECT_TRUE(log.Contains("Unsupported format Yaml ", LogLevel::Warning));
    EXPECT_EQ(missing.Value(), 1);
    EXPECT_TRUE(log.ContainsText("Invalid Data for config id = missing \n url = " + server.Url("none.json")));
    EXPECT_EQ(plain.Value(), 1) << "plain http is never fetched";
    EXPECT_TRUE(log.ContainsText("Refused address for config id = plain"));
    EXPECT_TRUE(log.ContainsText("Invalid Data for config id = plain"));
    EXPECT_EQ(bad.Value(), 1);
    EXPECT_TRUE(log.Contains("Invalid JSON data for config id = bad", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("Not found config asset for id = stranger", LogLevel::Warning));
}

TEST_F(ConfigSystemTest, ASecondLoadIsRefusedEvenWhenDone)
{
    Asset("lanes", 1);
    Entry("lanes", server.Url("lanes.json"), "json");
    config->Load();
    engine::LogCapture log;
    config->Load();
    EXPECT_TRUE(log.Contains("Invalid status: expecting LoadState.Idle", LogLevel::Warning));
    ASSERT_TRUE(RunUntilDone());
    // Without clearing, the message from the second Load would satisfy the check after the third.
    log.Clear();
    config->Load();
    EXPECT_TRUE(log.Contains("Invalid status: expecting LoadState.Idle", LogLevel::Warning));
    EXPECT_EQ(server.Hits("lanes.json"), 1);
}

TEST_F(ConfigSystemTest, CacheIdsAndAddressesAreChecked)
{
    IntAsset& escape = Asset("../escape", 1);
    Entry("../escape", server.Url("lanes.json"), "json");
    engine::LogCapture log;
    config->Load();
    ASSERT_TRUE(RunUntilDone());
    EXPECT_EQ(escape.Value(), 1);
    EXPECT_TRUE(log.ContainsText("Refused config id = ../escape"));
    // No request was made at all, so the id is refused before the download and not merely when the
    // result is stored.
    EXPECT_EQ(server.Hits("lanes.json"), 0);

    for (const auto& [url, allowed] : std::initializer_list<std::pair<const char*, bool>>{
             {"https://config.example/x.json", true},
             {"http://127.0.0.1:8080/x", true},
             {"http://127.0.0.1.example.com/x", false},
             {"http://config.example/x.json", false},
             {"file:///etc/passwd", false},
             {"https://", false},
         })
    {
        EXPECT_EQ(ConfigSystem::IsAllowedUrl(url), allowed) << url;
    }
}

TEST_F(ConfigSystemTest, WithoutAssetsTheListIsReported)
{
    Entry("lanes", server.Url("lanes.json"), "json");
    engine::LogCapture log;
    config->Load();
    // An empty asset list is reported, yet loading still reaches Done, so code that waits for the
    // status is not left hanging.
    ASSERT_TRUE(RunUntilDone());
    EXPECT_TRUE(log.Contains("List asset config is null", LogLevel::Warning));
}

} // namespace
} // namespace game
