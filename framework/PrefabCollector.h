#pragma once

#include "AssetCollectorT.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Node templates, by template id (the template's name).
class PrefabCollector : public AssetCollectorT<std::string>
{
public:
    static void Describe(engine::TypeBuilder<PrefabCollector>& type)
    {
        type.Field<std::vector<std::string>>("list", &PrefabCollector::list);
    }
};

} // namespace game
