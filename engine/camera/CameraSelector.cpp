/*
 * Drives the camera on the same node from whichever virtual camera the camera system finds live.
 * Each update compares that choice with the one kept in _live; a change stores the present view as
 * the start of a blend and sets the clock back to zero. The start stays frozen while the target is
 * read anew each update, so a blend also lands on a virtual camera that moves.
 */
#include "CameraSelector.h"

#include "Camera.h"
#include "CameraSystem.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine
{

void CameraSelector::Describe(TypeBuilder<CameraSelector>& type)
{
    type.Field("defaultBlendSeconds", &CameraSelector::defaultBlendSeconds);
}

void CameraSelector::OnEnable()
{
    CameraSystem::Get().AddSelector(*this);
}

void CameraSelector::OnDisable()
{
    // Find gives null when no engine is current, so disabling during shutdown does not need the
    // system.
    if (CameraSystem* system = CameraSystem::Find())
    {
        system->RemoveSelector(*this);
    }
}

// A duration of zero, as a cut has, counts as done and never reaches the division.
float CameraSelector::GetBlendProgress() const
{
    // Frame steps add up with rounding; a blend within a microsecond of its end is done.
    if (_blendDuration <= 0.0 || _blendElapsed >= _blendDuration - 1e-6)
    {
        return 1.0f;
    }
    return static_cast<float>(std::clamp(_blendElapsed / _blendDuration, 0.0, 1.0));
}

CameraSelector::Shot CameraSelector::CurrentShot(const Camera& camera) const
{
    return {
        GetNode().GetPosition(),
        GetNode().GetRotation(),
        {camera.orthographicSize, camera.fieldOfView, camera.nearClipPlane, camera.farClipPlane}};
}

CameraSelector::Shot CameraSelector::ShotOf(const VirtualCamera& virtualCamera)
{
    return {virtualCamera.GetNode().GetPosition(), virtualCamera.GetNode().GetRotation(), virtualCamera.lens};
}

void CameraSelector::Apply(Camera& camera, const Shot& shot)
{
    GetNode().SetPosition(shot.position);
    GetNode().SetRotation(shot.rotation);
    camera.orthographicSize = shot.lens.orthographicSize;
    camera.fieldOfView = shot.lens.fieldOfView;
    camera.nearClipPlane = shot.lens.nearClipPlane;
    camera.farClipPlane = shot.lens.farClipPlane;
}

void CameraSelector::UpdateCamera(float deltaTime)
{
    Camera* camera = GetNode().GetComponent<Camera>();
    if (!camera)
    {
        return;
    }
    VirtualCamera* best = CameraSystem::Get().FindLiveVirtualCamera();
    if (!best)
    {
        // The camera keeps its last pose and lens while nothing is live.
        _live.Reset();
        return;
    }
    if (best != _live.Get())
    {
        // Only a reference that is empty without being stale counts as first; a stale one blends
        // from the present view.
        const bool first = !_live && !_live.IsStale();
        // Taken from the node and camera, not from the former virtual camera, so a change halfway
        // through a blend starts without a jump.
        _from = CurrentShot(*camera);
        _live = best;
        _blendElapsed = 0.0;
        _blendDuration = first ? 0.0 : std::max(0.0, static_cast<double>(defaultBlendSeconds));
    }
    const Shot target = ShotOf(*best);
    if (!IsBlending())
    {
        Apply(*camera, target);
        return;
    }
    _blendElapsed += deltaTime;
    const float t = GetBlendProgress();
    // Smoothstep: the slope is zero at both ends. With t = 0.25 the weight is 0.0625 * 2.5 =
    // 0.156, with t = 0.5 it is 0.5.
    const float w = t * t * (3.0f - 2.0f * t);
    Shot mixed;
    mixed.position = glm::mix(_from.position, target.position, w);
    mixed.rotation = glm::slerp(_from.rotation, target.rotation, w);
    mixed.lens.orthographicSize = glm::mix(_from.lens.orthographicSize, target.lens.orthographicSize, w);
    mixed.lens.fieldOfView = glm::mix(_from.lens.fieldOfView, target.lens.fieldOfView, w);
    mixed.lens.nearClipPlane = glm::mix(_from.lens.nearClipPlane, target.lens.nearClipPlane, w);
    mixed.lens.farClipPlane = glm::mix(_from.lens.farClipPlane, target.lens.farClipPlane, w);
    // The last step takes the target itself, so no rounding from the mix remains.
    Apply(*camera, t >= 1.0f ? target : mixed);
}

} // namespace engine
