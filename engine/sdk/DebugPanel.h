#pragma once

#include "engine/core/Engine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

/// One entry of the debug panel: a button (`press`) or an editable number (`get` and `set`).
struct DebugOption
{
    std::string name;
    std::function<void()> press;
    std::function<float()> get;
    std::function<void(float)> set;
    float min = -80.0f;
    float max = 20.0f;

    bool IsValue() const { return static_cast<bool>(get); }
};

/// The in-game debug panel's state, drawn by the developer overlay in the window and driven by name in
/// headless runs: groups of options in the order they were added, whether it is shown, the entry code
/// asked before it opens, and the opening trigger. It keeps no option state of its own.
///
///     auto& panel = engine.GetService<DebugPanel>();
///     panel.AddOptions("Options", {{.name = "DoubleSpeed", .press = [] { ... }}});
///     panel.Show(true);
///     panel.Press("DoubleSpeed");
class DebugPanel : public EngineService
{
public:
    struct Group
    {
        std::string title;
        std::vector<DebugOption> options;
    };

    explicit DebugPanel(Engine&) {}

    /// Adds a group, replacing one of the same title (a component re-enabled adds its group again).
    void AddOptions(const std::string& title, std::vector<DebugOption> options);
    void RemoveOptions(const std::string& title);

    const std::vector<Group>& Groups() const { return _groups; }

    /// The first option of that name in any group.
    const DebugOption* Find(const std::string& name) const;
    /// Presses a button; false for an unknown name, a value, or while the entry code is still asked.
    bool Press(const std::string& name);
    std::optional<float> GetValue(const std::string& name) const;
    bool SetValue(const std::string& name, float value);

    void Init() { _initialized = true; }

    bool IsInitialized() const { return _initialized; }

    /// Opens the panel; with `requireEntryCode` and a code set, it first asks for the code.
    void Show(bool requireEntryCode);
    void Hide();
    /// The keyboard shortcut: shows (asking the code) when hidden, hides when shown.
    void Toggle();

    /// True while anything of the panel is on screen, the code prompt included.
    bool IsVisible() const { return _visible; }

    bool IsAwaitingCode() const { return _visible && _awaitingCode; }

    /// Opens the options when `code` is the entry code; false leaves the prompt up.
    bool EnterCode(const std::string& code);

    /// Empty: no code is asked.
    void SetEntryCode(std::string code) { _entryCode = std::move(code); }

    bool HasEntryCode() const { return !_entryCode.empty(); }

    void SetTriggerEnabled(bool enabled) { _triggerEnabled = enabled; }

    bool IsTriggerEnabled() const { return _triggerEnabled; }

private:
    std::vector<Group> _groups;
    std::string _entryCode;
    bool _initialized = false;
    bool _visible = false;
    bool _awaitingCode = false;
    bool _triggerEnabled = false;
};

} // namespace engine
