/*
 * Turns a node to match the camera's orientation at a fixed interval. The visibility hooks and the
 * enable callbacks share one routine, and its handle tells whether it has been started. Face
 * repeats until the camera is gone.
 */
#include "presentation/CameraFacingBillboard.h"

#include "engine/core/Node.h"

namespace game
{

void CameraFacingBillboard::OnBecameVisible()
{
    SetEnabled(true);
    // Checked after SetEnabled: if that call runs OnEnable, the routine has been started already.
    if (!_routine)
    {
        _routine = StartRoutine(Face());
    }
}

void CameraFacingBillboard::OnBecameInvisible()
{
    if (_routine)
    {
        StopRoutine(_routine);
    }
    SetEnabled(false);
}

void CameraFacingBillboard::OnEnable()
{
    OnBecameVisible();
}

void CameraFacingBillboard::OnDisable()
{
    if (_routine)
    {
        StopRoutine(_routine);
    }
}

engine::Routine CameraFacingBillboard::Face()
{
    if (!m_Camera)
    {
        m_Camera = engine::Ref<engine::Camera>(engine::Camera::GetMain());
    }
    while (const engine::Camera* camera = m_Camera.Get())
    {
        FaceOnce(*camera);
        co_await engine::WaitSeconds(kInterval);
    }
}

void CameraFacingBillboard::FaceOnce(const engine::Camera& camera)
{
    const engine::Node& eye = camera.GetNode();
    engine::Node& node = GetNode();
    // Aims along the camera's forward, not at its position, so a node near the screen's edge does
    // not tilt toward the camera.
    node.LookAt(node.GetPosition() + eye.Forward(), eye.Up());
}

void CameraFacingBillboard::Describe(engine::TypeBuilder<CameraFacingBillboard>& type)
{
    type.Field("m_Camera", &CameraFacingBillboard::m_Camera);
}

} // namespace game
