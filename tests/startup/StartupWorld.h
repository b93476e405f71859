#pragma once

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/SdkServices.h"
#include "gamedata/UserInfo.h"
#include "gym/Vexa_Controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace game::test
{

/// A headless game over the authored assets and a fresh data folder, started at scene 0 as the app
/// starts it, with every scene load recorded with its frame.
class StartupWorld
{
public:
    static constexpr double kStep = 1.0 / 60.0;

    struct SceneLoad
    {
        std::string name;
        int64_t frame;
    };

    explicit StartupWorld(std::filesystem::path dataDir = MakeDataDir()) : dataDir(std::move(dataDir))
    {
        std::filesystem::create_directories(this->dataDir);
        Start();
    }

    ~StartupWorld()
    {
        engine.reset();
        if (ownsDataDir)
        {
            std::error_code code;
            std::filesystem::remove_all(dataDir, code);
        }
    }

    /// A data folder holding a new player's save with the tutorial finished, so the game starts in the
    /// gym rather than in the tutorial's opening.
    static std::filesystem::path PastTheTutorial() { return SavedNewPlayer(true); }

    /// A data folder holding a save made during the tutorial: the game restarts it at the gym sequence
    /// (INTRO / M1) on a fresh gym.
    static std::filesystem::path InTheTutorial() { return SavedNewPlayer(false); }

    static std::filesystem::path SavedNewPlayer(bool tutorialFinished)
    {
        std::filesystem::path dir = MakeDataDir();
        std::filesystem::create_directories(dir / "Zeqo");
        const double now =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() / 60.0;
        std::shared_ptr<UserInfo> player = UserInfo::NewPlayer(now);
        player->session = 0;
        player->checkFinishTutorial = tutorialFinished;
        std::ofstream(dir / "Zeqo" / "UserInfo.dat") << player->ToJson().dump();
        return dir;
    }

    /// A new engine on the same data folder: the next start of the game.
    void Restart()
    {
        engine.reset();
        sceneLoads.clear();
        Start();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            engine->RunFrame(kStep);
        }
    }

    /// Runs frames until `done` holds; false when it did not within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 3000)
    {
        for (int i = 0; i < limit && !done(); ++i)
        {
            engine->RunFrame(kStep);
        }
        return done();
    }

    bool RunUntilReady(int limit = 3000)
    {
        return RunUntil([] { return Vexa_Controller::instance() && Vexa_Controller::instance()->isReady(); }, limit);
    }

    /// The analytics events recorded so far, in order.
    std::vector<std::string> AnalyticsEvents() const
    {
        std::vector<std::string> names;
        for (const auto& record : engine->GetService<engine::SdkServices>().GetAnalyticsLog().Records())
        {
            if (record.value("backend", "") == "analytics" && record.value("kind", "") == "event")
            {
                names.push_back(record.value("name", ""));
            }
        }
        return names;
    }

    std::filesystem::path SaveFile() const { return dataDir / "Zeqo" / "UserInfo.dat"; }

    std::filesystem::path dataDir;
    bool ownsDataDir = true;
    std::unique_ptr<engine::Engine> engine;
    std::vector<SceneLoad> sceneLoads;

    static std::filesystem::path MakeDataDir()
    {
        std::random_device device;
        return std::filesystem::temp_directory_path() / ("boxgym-startup-" + std::to_string(device()));
    }

private:
    void Start()
    {
        engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{.assetsDir = BOXGYM_ASSETS_DIR, .dataDir = dataDir, .seed = 7});
        engine->GetSystemClock().SetManual(engine::DateTime::FromDate(2026, 12, 27, 12, 0));
        app::GameSetup::RegisterTypes(*engine);
        engine->GetScenes().onSceneLoaded = [this](engine::Scene& scene, engine::LoadSceneMode) {
            sceneLoads.push_back({scene.GetName(), engine->GetTime().FrameCount()});
        };
        std::string error;
        ASSERT_TRUE(engine->GetScenes().LoadSceneNow(0, engine::LoadSceneMode::Single, &error)) << error;
    }
};

} // namespace game::test
