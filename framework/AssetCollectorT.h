#pragma once

#include "CollectorT.h"
#include "engine/core/Ref.h"

#include <string>
#include <type_traits>

namespace game
{

/// A collector of engine assets, each known by its name. Assets named by id (sprites, clips, templates)
/// are their id; engine objects are their name. An empty id or a missing object is a missing item.
template <class T>
class AssetCollectorT : public CollectorT<T>
{
public:
    std::optional<std::string> GetId(const T& item) const override
    {
        if constexpr (std::is_same_v<T, std::string>)
        {
            return item.empty() ? std::nullopt : std::optional<std::string>(item);
        }
        else
        {
            return item ? std::optional<std::string>(item->GetName()) : std::nullopt;
        }
    }
};

} // namespace game
