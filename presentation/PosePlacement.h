#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string_view>

namespace game
{

/// Where the pose preview puts the customer's holder and the equipment so that they meet, per
/// department and training pose ("pose_r0N_MM", trimmed and compared exactly). Positions are local;
/// an absent holder position means the holder's start position.
struct PosePlacement
{
    engine::Vector3 roomRotation{0.0f, 90.0f, 0.0f};
    engine::Quaternion holderRotation = engine::math::FromEulerDegrees({0.0f, 90.0f, 0.0f});
    std::optional<engine::Vector3> holderPosition;
    engine::Vector3 toolPosition{0.0f};
    /// The hammer's look ("STORE06": 1 to 10 by pose, 0 hidden); absent leaves it as it is.
    std::optional<int> hammerState = 0;

    /// The placement of `poseId` in department `deptId`; an unknown pose takes the department's row
    /// for any other pose, an unknown department the rest placement.
    static PosePlacement For(std::string_view deptId, std::string_view poseId);

    /// n for "pose_rDD_NN" of department number `dept` with NN = n in 1..10 (blanks around ignored), else 0.
    static int PoseNumber(std::string_view poseId, int dept);
};

} // namespace game
