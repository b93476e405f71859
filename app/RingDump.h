#pragma once

#include <nlohmann/json.hpp>

namespace game
{
class ViewBoxingRing;
class Vexa_Controller;
} // namespace game

namespace app
{

/// The ring battle's part of the state dump (`ring`): the phase, stage and round, the flags, the mobs in
/// the ring, both fighters' HP and stamina, the battles ended, the cover, and the ring screen with the
/// last result (`screen`, `result`), and the damage numbers floating (`damageTexts`).
class RingDump
{
public:
    static void Write(nlohmann::json& dump);

private:
    static void WriteDamageTexts(game::Vexa_Controller& root, nlohmann::json& out);
    static void WriteScreen(const game::ViewBoxingRing& screen, nlohmann::json& out);
};

} // namespace app
