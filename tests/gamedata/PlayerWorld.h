#pragma once

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/SystemClock.h"
#include "framework/ApiSystem.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GameDataAssets.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfoAsset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace game::test
{

/// An engine over the authored assets with the registry set up, a private data folder, a frozen clock
/// at 2026-01-02 00:30 UTC and a player-state asset not loaded yet.
class PlayerWorld
{
public:
    PlayerWorld() : PlayerWorld(nullptr) {}

    /// `prepare` lays out the data folder before the engine starts (the engine reads its settings then).
    explicit PlayerWorld(const std::function<void(const std::filesystem::path&)>& prepare)
        : dataDir(Prepared(MakeDataDir(), prepare))
        , engine({.assetsDir = BOXGYM_ASSETS_DIR, .dataDir = dataDir})
        , library(engine.GetService<VAssetLibrary>())
    {
        engine.GetSystemClock().SetManual(engine::DateTime::FromDate(2026, 1, 2, 0, 30));
        GameDataAssets::Register(library);
        registry = library.Get<GlobalVA>("global_va");
        if (registry)
        {
            registry->ReInit();
            DesignParse::Init();
        }
        asset = std::make_unique<UserInfoAsset>();
        // The department unlock check belongs to the facility commands; the boss limits read it.
        ApiSystem::AddCommand(
            UserInfo::CMD_CheckUnlockDept,
            CommandHandler(
                *asset,
                [this](ArgList args) -> Dynamic {
                    auto dept = asset->GetStoreData(args.Get<std::string>(0));
                    return dept != nullptr && dept->lvlProfit >= 0;
                }),
            true);
    }

    ~PlayerWorld()
    {
        engine::AtomicFile::SetFaultInjection(nullptr);
        engine::AtomicFile::SetRenameFaultInjection(nullptr);
        UserInfoAsset::migrationProbe = nullptr;
        asset.reset();
        std::error_code code;
        std::filesystem::remove_all(dataDir, code);
    }

    void Frame() { engine.RunFrame(1.0 / 60.0); }

    UserInfo& info() { return asset->info(); }

    std::filesystem::path SaveFile() const { return asset->SavePath(false); }

    void WriteSave(const std::string& text) const
    {
        std::filesystem::create_directories(SaveFile().parent_path());
        ASSERT_TRUE(engine::AtomicFile::Write(SaveFile(), text));
    }

    std::string ReadSave() const { return engine::AtomicFile::Read(SaveFile()).value_or(""); }

    /// Minutes since 1970 of the frozen clock.
    double Now() const { return GlobalVA::GetTimeStampMins(); }

    static std::filesystem::path MakeDataDir()
    {
        static std::atomic<int> counter{0};
        auto dir = std::filesystem::temp_directory_path() /
                   ("boxgym-player-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }

    static std::filesystem::path
    Prepared(std::filesystem::path dir, const std::function<void(const std::filesystem::path&)>& prepare)
    {
        if (prepare)
        {
            prepare(dir);
        }
        return dir;
    }

    std::filesystem::path dataDir;
    engine::Engine engine;
    VAssetLibrary& library;
    GlobalVA* registry = nullptr;
    std::unique_ptr<UserInfoAsset> asset;
};

} // namespace game::test
