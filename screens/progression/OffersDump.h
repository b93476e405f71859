#pragma once

#include <nlohmann/json.hpp>

namespace game
{

/// The offers in the state dump: `offers` (the offline popup's minutes and reward, the VIP car's
/// multiplier step, the express timer, the buses sent, the player's income factor, the investor).
class OffersDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace game
