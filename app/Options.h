#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app
{

/// The command line of boxgym. Parse never exits; it reports the first bad option in `error`.
struct Options
{
    bool headless = false;
    bool help = false;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    uint64_t seed = 0x5eed;
    std::optional<double> gameSeconds;
    std::optional<int64_t> frames;
    float timeScale = 1.0f;
    std::filesystem::path dumpState;
    /// Desktop: the last frame is written here as PNG after the run.
    std::filesystem::path screenshot;
    /// The actions to play (see ScriptRunner); the window run then steps fixed 1/60 s frames.
    std::filesystem::path script;
    /// The developer tools, whatever the stored setting says.
    bool devTools = false;
    /// The first scene by name (a scene of the build list); empty: scene 0.
    std::string scene;

    static std::optional<Options> Parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string HelpText();
    /// $XDG_DATA_HOME/boxgym, else ~/.local/share/boxgym.
    static std::filesystem::path DefaultDataDir();
    /// The assets beside the binary, else the source tree's.
    static std::filesystem::path DefaultAssetsDir(const std::filesystem::path& executable);
};

} // namespace app
