#pragma once

#include <nlohmann/json.hpp>

namespace game
{

/// The progression part of the state dump: `missions` (id, kind, done, weight of each current
/// mission), `missionIcon`, `earningMultiplier` and `progressionScreens` (what the missions
/// screen, the second-studio offer, the carousel and the greeting show).
class ProgressionDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace game
