#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace game
{

class VAsset;

/// The child assets of a class asset, found by the record field they mirror (`idFromParent`).
class VContainer
{
public:
    /// Authored children, each with its `parent` and `idFromParent` set.
    std::vector<VAsset*> children;

    /// The child for field `id`, or null. The look-up table is built at the first call; children
    /// added later are not seen.
    VAsset* GetChild(const std::string& id);

private:
    void RefreshCache();

    std::unordered_map<std::string, VAsset*> _cache;
    bool _cached = false;
};

} // namespace game
