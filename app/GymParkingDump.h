#pragma once

#include <nlohmann/json.hpp>

namespace app
{

/// Writes the parking lot's part of `--dump-state`: "gym.parking" and "gym.vip".
class GymParkingDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace app
