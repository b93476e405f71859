/*
 * Publishes a component's operations as one group of the debug panel and remembers the group's
 * title, which is the key for taking the same group out again.
 */
#include "DevButtons.h"

#include "DevTools.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace game
{

void DevButtons::Add(const engine::Component& owner, const std::string& className, std::vector<Operation> operations)
{
    // A second Add replaces the first; overwriting the title without this would leave the older
    // group with no key to remove it by.
    Remove();
    // The instance ID keeps the groups of two components apart when their class and node names
    // match.
    _title = className + " on " + owner.GetNode().GetName() + " #" + std::to_string(owner.GetInstanceID());
    std::vector<engine::DebugOption> options;
    for (auto& [name, run] : operations)
    {
        options.push_back({.name = className + "_" + name, .press = std::move(run)});
    }
    engine::Engine::Current().GetService<DevTools>().AddOptions(_title, std::move(options));
}

void DevButtons::Remove()
{
    if (!_title.empty() && engine::Engine::HasCurrent())
    {
        engine::Engine::Current().GetService<DevTools>().RemoveOptions(_title);
    }
    _title.clear();
}

} // namespace game
