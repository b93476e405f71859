#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

namespace engine
{
class Camera;
} // namespace engine

namespace app
{

/// Where a camera sees a world point, as the dumps write it for screenshot checks.
class ScreenPointDump
{
public:
    /// Height over a customer's feet that the camera sees of its head.
    static constexpr float kCustomerHead = 1.55f;

    /// [x, y] in screen pixels from the bottom left; null without a camera.
    static nlohmann::json Of(const engine::Camera* camera, engine::Vector3 world);
};

} // namespace app
