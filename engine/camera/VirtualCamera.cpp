/*
 * Places a virtual camera relative to its target and enters it in the camera system's list while
 * enabled, where selectors find it.
 */
#include "VirtualCamera.h"

#include "CameraSystem.h"
#include "engine/core/Node.h"

namespace engine
{

void LensSettings::Describe(TypeBuilder<LensSettings>& type)
{
    type.Field("orthographicSize", &LensSettings::orthographicSize)
        .Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
}

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type)
{
    type.Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("lens", &VirtualCamera::lens);
}

void VirtualCamera::OnEnable()
{
    CameraSystem& system = CameraSystem::Get();
    // A new number on each enable makes this camera the latest among equal priorities, even if it
    // was enabled before.
    _activationOrder = system.NextActivationOrder();
    system.AddVirtualCamera(*this);
    // Following at once means the node is in place before the system's next update.
    UpdateFollow();
}

void VirtualCamera::OnDisable()
{
    if (CameraSystem* system = CameraSystem::Find())
    {
        system->RemoveVirtualCamera(*this);
    }
}

void VirtualCamera::UpdateFollow()
{
    // Without a target the node stays where it was put.
    if (const Node* target = follow.Get())
    {
        GetNode().SetPosition(target->GetPosition() + followOffset);
    }
}

} // namespace engine
