#pragma once

#include "AssetCollectorT.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Audio clips, by clip id (the clip's name).
class SoundCollector : public AssetCollectorT<std::string>
{
public:
    /// A uniformly random clip of the list (the engine's random source); none with the warning
    /// "Sound Collector null" when the list is empty.
    std::string GetRandom() const;

    static void Describe(engine::TypeBuilder<SoundCollector>& type)
    {
        type.Field<std::vector<std::string>>("list", &SoundCollector::list);
    }
};

} // namespace game
