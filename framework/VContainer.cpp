/*
 * Finds a class asset's child by the record field it mirrors, using a map that the first lookup
 * builds from the children list and later lookups reuse.
 */
#include "VContainer.h"

#include "VAsset.h"
#include "engine/core/Log.h"

namespace game
{

VAsset* VContainer::GetChild(const std::string& id)
{
    if (!_cached)
    {
        RefreshCache();
    }
    auto found = _cache.find(id);
    return found == _cache.end() ? nullptr : found->second;
}

void VContainer::RefreshCache()
{
    _cached = true;
    _cache.clear();
    for (size_t i = 0; i < children.size(); ++i)
    {
        VAsset* child = children[i];
        if (child == nullptr)
        {
            engine::Log::Warning("Null child found at " + std::to_string(i));
            continue;
        }
        // emplace does not overwrite, so the first child listed for a field wins.
        if (!_cache.emplace(child->idFromParent, child).second)
        {
            engine::Log::Warning("Duplicated idFromParent: " + child->idFromParent);
        }
    }
}

} // namespace game
