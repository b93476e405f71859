#pragma once

#include <nlohmann/json.hpp>

namespace app
{

/// The ring battle's part of the state dump (`ring`): the phase, stage and round, the flags, the mobs in
/// the ring, both fighters' HP and stamina, the battles ended, and the cover.
class RingDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace app
