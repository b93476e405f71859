#include "ListEventAppsFlyerAsset.h"

namespace game
{

void ListEventAppsFlyerAsset::GenerateData()
{
    std::unordered_set<std::string> names;
    for (const std::string& name : *GetList())
    {
        names.insert(name);
    }
    _arrHashKey = std::move(names);
}

bool ListEventAppsFlyerAsset::IsAllowEvent(const std::string& eventName) const
{
    return _arrHashKey && _arrHashKey->contains(eventName);
}

} // namespace game
