/*
 * Draws a random list entry by index; an empty list returns early, as it has no index to draw.
 */
#include "SoundCollector.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game
{

std::string SoundCollector::GetRandom() const
{
    if (list.empty())
    {
        engine::Log::Warning("Sound Collector null");
        return {};
    }
    return list[engine::Random::Get().Range(0, static_cast<int>(list.size()))];
}

} // namespace game
