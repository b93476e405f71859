#pragma once

#include "CollectorBase.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game
{

/// A collector of items of type T keyed by their id. `Refresh` builds the map and the sorted ids and
/// sorts `list` by id; lookups build them when missing.
template <class T>
class CollectorT : public CollectorBase
{
public:
    /// The items, authored.
    std::vector<T> list;
    /// Built by Refresh, not stored.
    std::optional<std::map<std::string, T>> cacheMap;
    std::optional<std::vector<std::string>> cacheIds;

    void Refresh() override
    {
        cacheMap.emplace();
        for (size_t i = 0; i < list.size(); ++i)
        {
            std::optional<std::string> id = GetId(list[i]);
            if (!id)
            {
                engine::Log::Warning(ToString() + " Asset is null at: " + std::to_string(i));
                continue;
            }
            if (cacheMap->contains(*id))
            {
                engine::Log::Warning(ToString() + " Duplicated asset with id: " + *id);
                continue;
            }
            cacheMap->emplace(*id, list[i]);
        }
        // Missing items go last; equal ids keep their authored order, so the first one stays first.
        std::stable_sort(list.begin(), list.end(), [this](const T& first, const T& second) {
            std::optional<std::string> a = GetId(first);
            std::optional<std::string> b = GetId(second);
            if (!a || !b)
            {
                return a.has_value() && !b.has_value();
            }
            return *a < *b;
        });
        cacheIds.emplace();
        for (const auto& [id, item] : *cacheMap)
        {
            cacheIds->push_back(id);
        }
    }

    /// The item's id; none for a missing item.
    virtual std::optional<std::string> GetId(const T& item) const = 0;

    /// The id's position among the sorted ids; -1 for an empty or unknown id. Refreshes when the list's
    /// length has changed.
    int IndexOf(const std::string& id)
    {
        if (id.empty())
        {
            return -1;
        }
        if (!cacheMap || !cacheIds || cacheMap->size() != list.size())
        {
            Refresh();
        }
        auto found = std::lower_bound(cacheIds->begin(), cacheIds->end(), id);
        return found != cacheIds->end() && *found == id ? static_cast<int>(found - cacheIds->begin()) : -1;
    }

    /// The id at a sorted position; empty outside the list.
    std::string GetIdAt(int index)
    {
        if (!cacheMap)
        {
            Refresh();
        }
        return index >= 0 && static_cast<size_t>(index) < cacheIds->size() ? (*cacheIds)[index] : std::string();
    }

    /// The item with that id, or T's default. Builds the map only when there is none, so items added
    /// after a refresh are found only after the next one.
    T Get(const std::string& id)
    {
        if (!cacheMap)
        {
            Refresh();
        }
        auto found = cacheMap->find(id);
        return found == cacheMap->end() ? T{} : found->second;
    }
};

} // namespace game
