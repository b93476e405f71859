#pragma once

#include <nlohmann/json.hpp>

namespace app
{

/// Writes the customers' part of `--dump-state`: "gym.customers", "gym.bus" and "gym.emoji".
class GymCustomerDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace app
