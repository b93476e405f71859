/*
 * Builds file paths under the engine's data folder, turns the local clock into a count of seconds,
 * and lists a node's ancestors. Both path functions hand their base folder to Join, which does the
 * optional folder creation. The base folder and the clock are looked up again on each call.
 */
#include "Zeqo.h"

#include "engine/core/Engine.h"
#include "engine/core/SystemClock.h"

#include <algorithm>
#include <filesystem>

namespace game
{

namespace
{

std::string Join(const std::filesystem::path& folder, const std::string& path, const std::string& fileName, bool create)
{
    // With std::filesystem, an absolute `path` replaces `folder` instead of being added to it.
    std::filesystem::path directory = folder / path;
    if (create)
    {
        std::filesystem::create_directories(directory);
    }
    return (directory / fileName).string();
}

} // namespace

std::string Zeqo::GetPersistentPath(const std::string& path, const std::string& fileName, bool createDir)
{
    return Join(engine::Engine::Current().GetDataDir(), path, fileName, createDir);
}

std::string Zeqo::GetTempPath(const std::string& path, const std::string& fileName, bool createDir)
{
    // The cache lives beside the persistent data, so a run's --data-dir keeps everything together.
    return Join(engine::Engine::Current().GetDataDir() / "cache", path, fileName, createDir);
}

int32_t Zeqo::SecondsTS()
{
    const engine::DateTime start = engine::DateTime::FromDate(2010, 1, 1);
    int64_t ticks = engine::SystemClock::Get().LocalNow().ticks - start.ticks;
    // Exactly one day after the start gives 86400; int32_t lasts until January 2078.
    return static_cast<int32_t>(ticks / engine::DateTime::kTicksPerSecond);
}

std::vector<engine::Node*> Zeqo::GetParents(engine::Node* child, bool includeMe, engine::Node* root)
{
    std::vector<engine::Node*> chain;
    if (child == nullptr)
    {
        return chain;
    }
    if (includeMe)
    {
        chain.push_back(child);
    }
    // When `child` is itself the included root, climbing would add nodes above the root.
    if (!(includeMe && child == root))
    {
        for (engine::Node* node = child->GetParent(); node != nullptr; node = node->GetParent())
        {
            chain.push_back(node);
            if (node == root)
            {
                break;
            }
        }
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

} // namespace game
