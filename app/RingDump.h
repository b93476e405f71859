#pragma once

#include <nlohmann/json.hpp>

namespace game
{
class ViewBoxingRing;
}

namespace app
{

/// The ring battle's part of the state dump (`ring`): the phase, stage and round, the flags, the mobs in
/// the ring, both fighters' HP and stamina, the battles ended, the cover, and the ring screen with the
/// last result (`screen`, `result`).
class RingDump
{
public:
    static void Write(nlohmann::json& dump);

private:
    static void WriteScreen(const game::ViewBoxingRing& screen, nlohmann::json& out);
};

} // namespace app
