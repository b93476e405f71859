#pragma once

#include <nlohmann/json.hpp>

namespace app
{

/// The reward flights' part of the state dump (`flights`): per flight control (`money`, `diamond`) whether
/// its camera is on, the flight copies, how many play and fly, the first flying copy's text, and where the
/// main camera shows its flying particles and the money counter (`screenPoint`, `counterPoint`).
class FlightDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace app
