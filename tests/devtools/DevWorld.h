#pragma once

#include "app/GameSetup.h"
#include "devtools/DevTools.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SystemClock.h"
#include "engine/sdk/DebugPanel.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalVA.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace game::test
{

/// An engine over the authored assets with every type registered, a private data folder, a frozen
/// clock (2026-01-02 00:30 UTC, local = UTC) and the developer tools on unless asked otherwise.
class DevWorld
{
public:
    explicit DevWorld(bool toolsOn = true)
        : dataDir(MakeDataDir())
        , engine({.assetsDir = BOXGYM_ASSETS_DIR, .dataDir = dataDir})
    {
        engine::Log::SetEcho(false);
        engine.GetSystemClock().SetManual(engine::DateTime::FromDate(2026, 1, 2, 0, 30));
        app::GameSetup::RegisterTypes(engine);
        if (toolsOn)
        {
            tools().Enable();
        }
    }

    ~DevWorld()
    {
        std::error_code code;
        std::filesystem::remove_all(dataDir, code);
    }

    DevTools& tools() { return engine.GetService<DevTools>(); }

    engine::DebugPanel& panel() { return engine.GetService<engine::DebugPanel>(); }

    /// The registry of the authored variables, initialised: the money options act from then on.
    GlobalVA& Registry()
    {
        GlobalVA* registry = engine.GetService<VAssetLibrary>().Get<GlobalVA>("global_va");
        EXPECT_NE(registry, nullptr);
        registry->ReInit();
        DesignParse::Init();
        return *registry;
    }

    /// Loads a scene of the build list by name.
    bool LoadScene(const std::string& name)
    {
        for (int i = 0;; ++i)
        {
            auto id = engine.GetAssets().SceneIdAt(i, nullptr);
            if (!id)
            {
                ADD_FAILURE() << "no scene " << name;
                return false;
            }
            if (*id == name)
            {
                std::string error;
                const bool loaded = engine.GetScenes().LoadSceneNow(i, engine::LoadSceneMode::Single, &error);
                EXPECT_TRUE(loaded) << error;
                return loaded;
            }
        }
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            engine.RunFrame(1.0 / 60.0);
        }
    }

    std::filesystem::path dataDir;
    engine::Engine engine;

private:
    static std::filesystem::path MakeDataDir()
    {
        static std::atomic<int> counter{0};
        return std::filesystem::temp_directory_path() /
               ("boxgym-devtools-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    }
};

} // namespace game::test
