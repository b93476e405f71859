#pragma once

#include "Options.h"
#include "StartupWatch.h"

#include <string_view>

namespace engine
{
class Engine;
}

namespace app
{

/// What the desktop and the headless runs share: the types authored data may name, the first scene
/// and the state dump.
class GameSetup
{
public:
    /// Registers every component type of the engine modules and the game.
    static void RegisterTypes(engine::Engine& engine);
    /// Switches the developer tools on when the command line or the stored setting asks for them.
    static void SetUpDevTools(engine::Engine& engine, const Options& options);
    /// Loads scene 0, or the build list's scene named `scene`; false after printing one line naming the
    /// bad file and field, or the unknown scene.
    static bool LoadFirstScene(engine::Engine& engine, const std::string& scene = {});
    /// The run is ending (quit, or the end of a headless run): the player state is saved at once, as
    /// when the app is left. False after printing one line naming the data folder when the last save
    /// failed (a read-only or full disk): the player's progress since the last good save is not kept.
    static bool SaveOnExit();
    /// Writes --dump-state; false after printing why it could not.
    static bool WriteDump(const Options& options, engine::Engine& engine, const StartupWatch& watch);
    /// The dump --dump-state would write now (a script's until lines read it mid-run); with `part` only the
    /// writers of that top-level part (such as "ring") run.
    static nlohmann::json
    StateDump(const Options& options, engine::Engine& engine, const StartupWatch& watch, std::string_view part = {});

private:
    /// Points the game's hooks at the engine services that answer them.
    static void InstallSeams();
};

} // namespace app
