#pragma once

#include <nlohmann/json.hpp>

namespace app
{

/// The departments in the state dump: `gym.departments`, per department id.
class GymDeptDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace app
