#pragma once

#include "CollectorT.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Textures, by texture id; the id of an item is its text form, "name (Texture)". An empty id is a
/// missing item.
class TextureCollector : public CollectorT<std::string>
{
public:
    std::optional<std::string> GetId(const std::string& item) const override
    {
        return item.empty() ? std::nullopt : std::optional<std::string>(item + " (Texture)");
    }

    static void Describe(engine::TypeBuilder<TextureCollector>& type)
    {
        type.Field<std::vector<std::string>>("list", &TextureCollector::list);
    }
};

} // namespace game
