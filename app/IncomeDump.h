#pragma once

#include <nlohmann/json.hpp>

namespace app
{

/// The income model in the state dump: `gym.income`.
class IncomeDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace app
