#pragma once

#include <nlohmann/json.hpp>

namespace app
{

/// The front desk in the state dump: `gym.checkIn` (the counters) and `gym.lockers` (the locker room).
class FrontDeskDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace app
