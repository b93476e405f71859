/*
 * Measures height and radius once from the starting positions, then each frame advances the angle,
 * moves the node along its circle and turns it to the target.
 */
#include "presentation/CameraOrbit.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

#include <cmath>

namespace game
{

void CameraOrbit::Describe(engine::TypeBuilder<CameraOrbit>& type)
{
    type.Field("lookTarget", &CameraOrbit::lookTarget)
        .Field("speed", &CameraOrbit::speed)
        .Field("angle", &CameraOrbit::angle);
}

void CameraOrbit::ReadRadius()
{
    if (!lookTarget)
    {
        return;
    }
    engine::Vector3 own = GetNode().GetLocalPosition();
    engine::Vector3 target = lookTarget->GetLocalPosition();
    h = own.y - target.y;
    radius = std::hypot(own.x - target.x, own.z - target.z);
}

void CameraOrbit::Update()
{
    if (!lookTarget)
    {
        return;
    }
    angle += speed * engine::Time::Get().DeltaTime();
    // Angle 0 lies on +z and a quarter turn on +x: with radius 5 and h 3, angle 0 gives (0, 3, 5).
    GetNode().SetLocalPosition({radius * std::sin(angle), h, radius * std::cos(angle)});
    // Comes after the move, so the aim is taken from the new position.
    GetNode().LookAt(lookTarget->GetPosition());
}

} // namespace game
