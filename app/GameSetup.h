#pragma once

#include "Options.h"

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
    /// Loads scene 0; false after printing one line naming the bad file and field.
    static bool LoadFirstScene(engine::Engine& engine);
    /// Writes --dump-state; false after printing why it could not.
    static bool WriteDump(const Options& options, engine::Engine& engine);
};

} // namespace app
