#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// The map's four direction marks; customers copy their rotation from them. No behaviour of its own.
class DirectionMap : public engine::Behaviour
{
public:
    engine::Ref<engine::Node> left;
    engine::Ref<engine::Node> right;
    engine::Ref<engine::Node> bottom;
    engine::Ref<engine::Node> top;

    static void Describe(engine::TypeBuilder<DirectionMap>& type)
    {
        type.Field("left", &DirectionMap::left)
            .Field("right", &DirectionMap::right)
            .Field("bottom", &DirectionMap::bottom)
            .Field("top", &DirectionMap::top);
    }
};

} // namespace game
