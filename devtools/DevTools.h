#pragma once

#include "SROptions.h"
#include "engine/core/Engine.h"
#include "engine/sdk/DebugPanel.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine
{
class Settings;
}

namespace game
{

/// The developer tools' switch and their share of the debug panel. Off by default: nothing of them
/// shows in the player's game. Switched on (`--dev-tools`, or the stored setting "devtools.enabled"
/// set to 1), the options and a list of the screens' game events join the panel, and every option is
/// also the bus command "CMD_Debug_<name>" (a value option: with an argument it sets, without it
/// reads), so a script reaches them headless. The entry code asked before the panel opens is the stored
/// setting "devtools.entryCode" (none by default).
///
///     auto& tools = engine.GetService<DevTools>();
///     tools.Enable();
///     ApiSystem::Execute<bool>("CMD_Debug_DoubleSpeed");
class DevTools : public engine::EngineService
{
public:
    static constexpr const char* kEnabledSetting = "devtools.enabled";
    static constexpr const char* kEntryCodeSetting = "devtools.entryCode";
    static constexpr const char* kCommandPrefix = "CMD_Debug_";
    static constexpr const char* kOptionsGroup = "Options";
    static constexpr const char* kScreensGroup = "Screens";

    explicit DevTools(engine::Engine& engine);
    ~DevTools() override;

    /// F1 opens and closes the panel in every scene while the tools are on.
    void Tick(engine::FramePhase phase, const engine::Time& time) override;

    /// On from the command line or from the stored setting.
    static bool IsSwitchedOn(const engine::Settings& settings, bool commandLine);

    /// Switches the tools on for this run (once; a second call does nothing).
    void Enable();

    bool IsEnabled() const { return _enabled; }

    /// True when the current engine's tools are on.
    static bool IsOn();

    engine::DebugPanel& Panel() { return _panel; }

    SROptions& Options() { return _options; }

    /// Adds a group to the panel; with the tools on each option also becomes a command. The scene's
    /// developer components add their editor buttons this way.
    void AddOptions(const std::string& title, std::vector<engine::DebugOption> options);

    void RemoveOptions(const std::string& title) { _panel.RemoveOptions(title); }

    /// `devtools`: enabled, panelVisible, timeScale, and the option names in panel order.
    void WriteDump(nlohmann::json& dump) const;

private:
    static void RegisterCommand(const std::string& name);
    std::vector<engine::DebugOption> ScreenList() const;

    engine::Engine& _engine;
    engine::DebugPanel& _panel;
    SROptions _options;
    bool _enabled = false;
};

} // namespace game
