/*
 * Connects the debug panel to the keyboard and to the command bus. Enable turns the switch on,
 * sets the panel's entry code and fills in the option and screen groups; while the switch is on,
 * AddOptions also registers one bus command per option. Such a command keeps only the option's
 * name and looks up the current engine's panel each time it runs, so it depends on no particular
 * DevTools instance. The input tick uses the same switch to decide whether F1 does anything.
 */
#include "DevTools.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "gamedata/GEMessageName.h"

#include <optional>

namespace game
{

namespace
{

/// A script writes "-10" or "-10.5": any boxed number sets a value option.
std::optional<float> NumberOf(const Dynamic& value)
{
    // The types are tested one by one and the result narrowed to float, so an int -10 becomes
    // -10.0f; a value of another type ends as nullopt, which the caller reports as a usage error.
    if (value.Is<float>())
    {
        return value.Cast<float>();
    }
    if (value.Is<double>())
    {
        return static_cast<float>(value.Cast<double>());
    }
    if (value.Is<int>())
    {
        return static_cast<float>(value.Cast<int>());
    }
    if (value.Is<int64_t>())
    {
        return static_cast<float>(value.Cast<int64_t>());
    }
    return std::nullopt;
}

} // namespace

DevTools::DevTools(engine::Engine& engine) : _engine(engine), _panel(engine.GetService<engine::DebugPanel>())
{
    // After the input service in the input phase, so this frame's keys are read.
    engine.GetService<engine::InputSystem>();
    engine.Subscribe(engine::FramePhase::Input, *this);
}

DevTools::~DevTools()
{
    _engine.Unsubscribe(*this);
}

void DevTools::Tick(engine::FramePhase, const engine::Time&)
{
    if (_enabled && _engine.GetService<engine::InputSystem>().GetKeyDown(engine::KeyCode::F1))
    {
        _panel.Toggle();
    }
}

bool DevTools::IsSwitchedOn(const engine::Settings& settings, bool commandLine)
{
    // The command line wins without a look at the settings; otherwise a missing setting reads as
    // 0, which means off.
    return commandLine || settings.GetInt(kEnabledSetting, 0) != 0;
}

bool DevTools::IsOn()
{
    if (!engine::Engine::HasCurrent())
    {
        return false;
    }
    // An engine without this service gives null here, which counts as off.
    const DevTools* tools = engine::Engine::Current().FindService<DevTools>();
    return tools != nullptr && tools->IsEnabled();
}

void DevTools::Enable()
{
    if (_enabled)
    {
        return;
    }
    // Must be set before AddOptions is called below, because that method registers commands only
    // while the flag is true.
    _enabled = true;
    _panel.SetEntryCode(_engine.GetSettings().GetString(kEntryCodeSetting));
    AddOptions(kOptionsGroup, _options.Options());
    // Screens no game code opens (the next-studio carousel) are reachable from here.
    _panel.AddOptions(kScreensGroup, ScreenList());
    engine::Log::Info("Developer tools are on");
}

std::vector<engine::DebugOption> DevTools::ScreenList() const
{
    std::vector<engine::DebugOption> screens;
    for (std::string_view name : GEMessageName::kAll)
    {
        if (!name.starts_with("GE_"))
        {
            continue; // the ring's gesture messages open nothing
        }
        screens.push_back({.name = std::string(name), .press = [name] {
                               engine::Engine::Current().GetService<engine::ui::UiNavigation>().SendGameEvent(name);
                           }});
    }
    return screens;
}

void DevTools::AddOptions(const std::string& title, std::vector<engine::DebugOption> options)
{
    if (_enabled)
    {
        for (const engine::DebugOption& option : options)
        {
            // Names are registered while the vector is still intact; the call after this block
            // moves it into the panel.
            RegisterCommand(option.name);
        }
    }
    _panel.AddOptions(title, std::move(options));
}

void DevTools::RegisterCommand(const std::string& name)
{
    // Plain handlers that look the panel up: a later engine (a test, a restart) answers through them.
    ApiSystem::AddCommand(
        kCommandPrefix + name,
        CommandHandler([name](ArgList args) -> Dynamic {
            // Commands stay registered after their group is removed or the tools' engine is gone.
            // With the tools off the answer is an empty value, and with the option no longer in
            // the panel it is false.
            if (!IsOn())
            {
                return Dynamic();
            }
            engine::DebugPanel& panel = engine::Engine::Current().GetService<engine::DebugPanel>();
            const engine::DebugOption* option = panel.Find(name);
            if (option == nullptr)
            {
                return false;
            }
            if (!option->IsValue())
            {
                // Run from a copy: the operation may remove its own group, for instance by
                // disabling the component that added it, and that would destroy the function
                // object while it is still executing.
                std::function<void()> press = option->press;
                press();
                return true;
            }
            if (args.Size() > 0)
            {
                const std::optional<float> value = NumberOf(args[0]);
                if (!value)
                {
                    engine::Log::Warning(kCommandPrefix + name + " takes a number");
                    return false;
                }
                // Copied before the call for the same reason as the press function.
                std::function<void(float)> set = option->set;
                set(*value);
                return true;
            }
            // A value option called without an argument is a read and returns the current value.
            return option->get();
        }),
        true);
}

void DevTools::WriteDump(nlohmann::json& dump) const
{
    nlohmann::json& tools = dump["devtools"];
    tools["enabled"] = _enabled;
    tools["panelVisible"] = _panel.IsVisible();
    tools["panelInitialized"] = _panel.IsInitialized();
    tools["timeScale"] = _engine.GetTime().TimeScale();
    nlohmann::json options = nlohmann::json::array();
    for (const engine::DebugPanel::Group& group : _panel.Groups())
    {
        // The screen entries are left out, so the dumped list holds the options of the other
        // groups only.
        if (group.title == kScreensGroup)
        {
            continue;
        }
        for (const engine::DebugOption& option : group.options)
        {
            options.push_back(option.name);
        }
    }
    tools["options"] = options;
}

} // namespace game
