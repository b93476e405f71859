/*
 * Looks up fixed placement numbers for a department and pose. For picks the department by exact
 * id, PoseNumber turns the pose id into 1 to 10 or 0, and a StoreNN helper overrides the
 * PosePlacement defaults that differ. Since 0 matches no pose range, an unrecognised pose falls
 * into each helper's last case. Nothing is kept between calls.
 */
#include "PosePlacement.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string>

namespace game
{
namespace
{

using engine::Vector3;

// Returns a narrower view of the caller's characters without copying, so the result lives only as
// long as the original text.
std::string_view Trim(std::string_view text)
{
    // The cast matters because std::isspace is undefined for negative char values, which non-ASCII
    // bytes can give.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    {
        text.remove_suffix(1);
    }
    return text;
}

/// About (-40.92, 90, 0): the customer lies back on the first department's bench.
const engine::Quaternion kBenchTilt{0.6625065f, -0.2471542f, 0.6625065f, 0.2471542f};

PosePlacement Store01(int pose)
{
    PosePlacement placement;
    if (pose >= 1 && pose <= 6)
    {
        // Poses 1 to 6 keep every default, including the absent holder position.
        return placement;
    }
    if (pose == 7)
    {
        placement.holderPosition = Vector3(0.007f, 0.058f, 0.034f);
        return placement;
    }
    if (pose == 8 || pose == 9)
    {
        placement.holderPosition = Vector3(0.023f, 0.145f, -0.002f);
        return placement;
    }
    // Only pose 10 and the fallback pose 0 get this far, and both use the tilt.
    placement.holderRotation = kBenchTilt;
    if (pose == 10)
    {
        placement.holderPosition = Vector3(0.653f, -0.017f, 0.086f);
        placement.toolPosition = Vector3(-0.071f, -0.155f, 0.071f);
    }
    else
    {
        placement.holderPosition = Vector3(0.925f, -0.017f, -0.014f);
        placement.toolPosition = Vector3(0.037f, -0.155f, 0.361f);
    }
    return placement;
}

PosePlacement Store02(int pose)
{
    static constexpr std::array<float, 9> kHeights{0.072f, 0.195f, 0.195f, 0.12f, 0.16f, 0.15f, 0.4f, 0.36f, 0.27f};
    PosePlacement placement;
    // The range check guards the array index: pose 3 reads entry 2 and gives 0.195, while poses 0
    // and 10 both take 0.315.
    float height = pose >= 1 && pose <= 9 ? kHeights[static_cast<size_t>(pose - 1)] : 0.315f;
    placement.holderPosition = Vector3(0.0f, height, 0.0f);
    return placement;
}

PosePlacement Store03(int pose)
{
    PosePlacement placement;
    placement.roomRotation = {0.0f, -90.0f, 0.0f};
    if (pose >= 1 && pose <= 7)
    {
        placement.holderPosition = Vector3(-0.44f, 0.0f, -0.15f);
        placement.toolPosition = {-0.16f, 0.0f, 0.35f};
    }
    else if (pose == 8)
    {
        placement.holderPosition = Vector3(-0.28f, 0.0f, -0.02f);
        placement.toolPosition = {-0.04f, 0.0f, 0.33f};
    }
    else if (pose == 9)
    {
        // From pose 9 on, the tool position stays at its zero default.
        placement.holderPosition = Vector3(-0.26f, 0.11f, 0.0f);
    }
    else
    {
        placement.holderPosition = Vector3(-0.6f, 0.0f, 0.0f);
    }
    return placement;
}

PosePlacement Store05()
{
    PosePlacement placement;
    placement.roomRotation = {0.0f, 0.0f, 0.0f};
    placement.holderRotation = engine::math::FromEulerDegrees({0.0f, 180.0f, 0.0f});
    placement.holderPosition = Vector3(0.53f, 0.0f, 0.64f);
    placement.toolPosition = {0.5f, 0.0f, 0.67f};
    return placement;
}

PosePlacement Store06(int pose)
{
    PosePlacement placement;
    placement.roomRotation = {0.0f, 0.0f, 0.0f};
    placement.holderRotation = engine::math::FromEulerDegrees({0.0f, 180.0f, 0.0f});
    // An unrecognised pose arrives as 0, which is the hidden hammer state.
    placement.hammerState = pose;
    if (pose >= 5 && pose <= 10)
    {
        placement.holderPosition = Vector3(0.61f, 0.0f, 1.04f);
        placement.toolPosition = {0.6f, 0.0f, 0.93f};
    }
    else
    {
        placement.holderPosition = Vector3(0.134f, 0.0f, 0.117f);
    }
    return placement;
}

} // namespace

// Builds each candidate name and compares it whole, so the two-digit padding counts: for
// department 3, " pose_r03_07 " gives 7, but "pose_r03_7" and "pose_r03_11" give 0.
int PosePlacement::PoseNumber(std::string_view poseId, int dept)
{
    std::string_view trimmed = Trim(poseId);
    for (int n = 1; n <= 10; ++n)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "pose_r%02d_%02d", dept, n);
        if (trimmed == name)
        {
            return n;
        }
    }
    return 0;
}

PosePlacement PosePlacement::For(std::string_view deptId, std::string_view poseId)
{
    if (deptId == "STORE01")
    {
        return Store01(PoseNumber(poseId, 1));
    }
    if (deptId == "STORE02")
    {
        return Store02(PoseNumber(poseId, 2));
    }
    if (deptId == "STORE03")
    {
        return Store03(PoseNumber(poseId, 3));
    }
    if (deptId == "STORE04")
    {
        // Uses the plain defaults for every pose, with hammer state 0, unlike the rest placement
        // below.
        return PosePlacement{};
    }
    if (deptId == "STORE05")
    {
        return Store05();
    }
    if (deptId == "STORE06")
    {
        return Store06(PoseNumber(poseId, 6));
    }
    PosePlacement rest;
    // Clearing the default 0 makes an unknown department leave the hammer as it is instead of
    // hiding it.
    rest.hammerState.reset();
    return rest;
}

} // namespace game
