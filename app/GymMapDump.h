#pragma once

#include <nlohmann/json.hpp>

namespace app
{

/// The map's part of the state dump (`gym.map`): the studio's map, the ring model, the surfaces and
/// the walk paths, and where the main camera sees the plots, the ring and the parking lot.
class GymMapDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace app
