#pragma once

#include "engine/core/Component.h"
#include "engine/sdk/DebugPanel.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game
{

/// A developer component's public operations as buttons of the debug panel, in a group of its own
/// ("ChangeRef on Sprites"), each also the command "CMD_Debug_<Class>_<Operation>" while the tools are on.
/// The editor tools run from there, on the scene's objects. Add on enable, remove on disable.
class DevButtons
{
public:
    using Operation = std::pair<std::string, std::function<void()>>;

    void Add(const engine::Component& owner, const std::string& className, std::vector<Operation> operations);
    void Remove();

    const std::string& GetTitle() const { return _title; }

private:
    std::string _title;
};

} // namespace game
