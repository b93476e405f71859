/*
 * Turns the authored list of event names into a hash set and answers membership queries from it,
 * with one mutex guarding the set between the two methods.
 */
#include "ListEventAppsFlyerAsset.h"

namespace game
{

// The set is filled before the lock is taken, so readers wait only for the move. Duplicate names
// collapse into one entry. GetList must not return null here.
void ListEventAppsFlyerAsset::GenerateData()
{
    std::unordered_set<std::string> names;
    for (const std::string& name : *GetList())
    {
        names.insert(name);
    }
    std::lock_guard lock(_lock);
    _arrHashKey = std::move(names);
}

bool ListEventAppsFlyerAsset::IsAllowEvent(const std::string& eventName) const
{
    std::lock_guard lock(_lock);
    return _arrHashKey && _arrHashKey->contains(eventName);
}

} // namespace game
