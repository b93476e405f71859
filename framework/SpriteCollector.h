#pragma once

#include "AssetCollectorT.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Sprites, by sprite id (the sprite's name).
class SpriteCollector : public AssetCollectorT<std::string>
{
public:
    static void Describe(engine::TypeBuilder<SpriteCollector>& type)
    {
        type.Field<std::vector<std::string>>("list", &SpriteCollector::list);
    }
};

} // namespace game
