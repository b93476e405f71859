/*
 * Projects a world point through a camera into a two-number JSON array, dropping the depth.
 */
#include "ScreenPointDump.h"

#include "engine/camera/Camera.h"

namespace app
{

nlohmann::json ScreenPointDump::Of(const engine::Camera* camera, engine::Vector3 world)
{
    if (camera == nullptr)
    {
        return nullptr;
    }
    const engine::Vector3 point = camera->WorldToScreenPoint(world);
    return {point.x, point.y};
}

} // namespace app
