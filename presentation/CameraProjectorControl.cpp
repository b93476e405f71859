/*
 * Controls the preview camera: switches it, returns it to rest when a pose is played, and orbits
 * it around a target at a fixed distance. Touch and mouse input are turned into degrees by
 * separate methods, and both end in Orbit. A coroutine hides the camera while the customer is put
 * straight, and its handle is shared with UpdateStatusProjector so that switching off can cancel
 * it. Without a camera node or a target, orbiting does nothing.
 */
#include "CameraProjectorControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/InputSystem.h"

#include <cmath>

namespace game
{

void CameraProjectorControl::SetCameraEnabled(bool enabled)
{
    if (engine::Camera* camera = cameraPreview.Get())
    {
        camera->SetEnabled(enabled);
    }
}

void CameraProjectorControl::UpdateStatusProjector(bool enable)
{
    SetCameraEnabled(enable);
    // A reset still waiting would switch the camera on again at its end, after the preview was
    // closed, so it is stopped here.
    if (!enable && _routineResetCustomerRotate)
    {
        StopRoutine(_routineResetCustomerRotate);
    }
}

void CameraProjectorControl::PlayAnimWithHashId(int hashId)
{
    engine::Animator* animator = animatorCus.Get();
    // An inactive customer leaves the camera untouched as well, since the return to rest comes
    // after this test.
    if (animator == nullptr || !animator->GetNode().IsActiveInHierarchy())
    {
        return;
    }
    animator->Play(hashId, 0, 0.0f);
    SetDefaultCameraValue();
}

void CameraProjectorControl::SetDefaultCameraValue()
{
    if (engine::Node* camera = cameraPreviewTransform.Get())
    {
        camera->SetLocalPosition(cameraDefaultLocalPos);
        camera->SetLocalEulerAngles(cameraDefaultLocalRotate);
    }
}

void CameraProjectorControl::ResetCustomerRotate()
{
    // Two resets at once would overlap, and the older one would turn the camera on before the
    // newer had finished.
    if (_routineResetCustomerRotate)
    {
        StopRoutine(_routineResetCustomerRotate);
    }
    _routineResetCustomerRotate = StartRoutine(ResetRoutine());
}

engine::Routine CameraProjectorControl::ResetRoutine()
{
    // The camera stays off across the waits, so the customer's jump to its straight position is
    // not filmed.
    SetCameraEnabled(false);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // The reference is read after the waits because the animator may have been replaced or
    // destroyed in the meantime. The camera comes back on either way.
    if (engine::Animator* animator = animatorCus.Get())
    {
        animator->GetNode().SetLocalPosition(engine::Vector3(0.0f));
        animator->GetNode().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    }
    SetCameraEnabled(true);
}

namespace
{

// Gives 0.9 degrees for each pixel, so a drag of 100 pixels turns the camera by 90 degrees.
constexpr float kTouchDegreesPerPixel = 0.005f * 180.0f;

float Wrap360(float degrees)
{
    // The remainder keeps the sign of its input, hence the correction below: 725 gives 5, while
    // -30 stays -30 and becomes 330.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

} // namespace

void CameraProjectorControl::Orbit(float pitch, float yaw)
{
    engine::Node* camera = cameraPreviewTransform.Get();
    engine::Node* target = targetFocus.Get();
    if (camera == nullptr || target == nullptr)
    {
        return;
    }
    camera->SetPosition(target->GetPosition());
    // Pitch is applied in the camera's own frame; blockRotateX drops it but leaves yaw working.
    camera->Rotate({blockRotateX ? 0.0f : pitch, 0.0f, 0.0f});
    // Multiplying from the left turns about the world's up axis, so sideways drags do not tilt the
    // horizon. Only yaw is affected by isInverseX.
    camera->SetRotation(
        glm::angleAxis(glm::radians(isInverseX ? -yaw : yaw), engine::math::kUp) * camera->GetRotation());
    // Stepping back along the new forward direction keeps the target in the centre of the view at
    // the set distance.
    camera->SetPosition(target->GetPosition() - camera->Forward() * distanceToTarget);
}

void CameraProjectorControl::UpdateControl()
{
    UpdateWithTouch();
    engine::Node* camera = cameraPreviewTransform.Get();
    engine::Node* target = targetFocus.Get();
    if (camera == nullptr || target == nullptr)
    {
        return;
    }
    // Repeated even without a touch, so the camera follows a target that moves and a change of
    // distance.
    camera->SetPosition(target->GetPosition() - camera->Forward() * distanceToTarget);
    // The kept values are refreshed only here; an orbit made by the mouse does not update them.
    cameraLocalPositionCurrent = camera->GetLocalPosition();
    const engine::Vector3 euler = camera->GetLocalEulerAngles();
    cameraLocalRotateCurrent = {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
}

void CameraProjectorControl::UpdateWithTouch()
{
    const engine::InputSystem& input = GetEngine().GetService<engine::InputSystem>();
    const int count = input.TouchCount();
    if (count == 0)
    {
        // Only lifting every finger ends the pinch. Going from two fingers to one keeps the pause,
        // so the remaining finger cannot jerk the view.
        _statusPinch = false;
        isTouching = false;
        return;
    }
    if (count >= 2)
    {
        _statusPinch = true;
        return;
    }
    if (_statusPinch)
    {
        return;
    }
    const engine::Touch touch = input.GetTouch(0);
    switch (touch.phase)
    {
    case engine::TouchPhase::Began:
        isTouching = true;
        break;
    case engine::TouchPhase::Ended:
        isTouching = false;
        break;
    case engine::TouchPhase::Moved:
        // A move counts only after this touch was seen to begin, and a zero delta is ignored.
        if (isTouching && touch.deltaPosition != engine::Vector2(0.0f))
        {
            // Vertical movement becomes pitch and horizontal movement yaw.
            Orbit(touch.deltaPosition.y * kTouchDegreesPerPixel, touch.deltaPosition.x * kTouchDegreesPerPixel);
        }
        break;
    default:
        break;
    }
}

engine::Vector3 CameraProjectorControl::MouseViewport() const
{
    const engine::Vector2 mouse = GetEngine().GetService<engine::InputSystem>().MousePosition();
    const engine::Camera* camera = cameraPreview.Get();
    const float width = camera ? static_cast<float>(camera->GetPixelWidth()) : 0.0f;
    const float height = camera ? static_cast<float>(camera->GetPixelHeight()) : 0.0f;
    // Converts pixels to a share of the camera's picture: x 480 at a width of 1920 gives 0.25.
    // Without a camera, or with a zero size, the result is 0 and the division is avoided.
    return {width > 0.0f ? mouse.x / width : 0.0f, height > 0.0f ? mouse.y / height : 0.0f, 0.0f};
}

void CameraProjectorControl::UpdateWithMouse()
{
    const engine::InputSystem& input = GetEngine().GetService<engine::InputSystem>();
    if (input.GetMouseButtonDown(0))
    {
        // The press only stores the starting point, so the first drag step is measured from there
        // and the view does not jump.
        _previousPosition = MouseViewport();
        return;
    }
    if (!input.GetMouseButton(0))
    {
        return;
    }
    const engine::Vector3 current = MouseViewport();
    // Previous minus current: a move from 0.50 to 0.25 across the picture gives 0.25, or 45
    // degrees of yaw before isInverseX is applied.
    const engine::Vector3 direction = _previousPosition - current;
    Orbit(direction.y * 180.0f, direction.x * 180.0f);
    // Each step is measured from the last one, not from the press, because Orbit adds to the
    // rotation already reached.
    _previousPosition = current;
}

void CameraProjectorControl::Describe(engine::TypeBuilder<CameraProjectorControl>& type)
{
    // The current position and rotation and the touch flag are left out, as they are results of
    // running and not settings.
    type.Field("cameraPreview", &CameraProjectorControl::cameraPreview)
        .Field("cameraPreviewTransform", &CameraProjectorControl::cameraPreviewTransform)
        .Field("targetFocus", &CameraProjectorControl::targetFocus)
        .Field("distanceToTarget", &CameraProjectorControl::distanceToTarget)
        .Field("blockRotateX", &CameraProjectorControl::blockRotateX)
        .Field("offsetXSwipeTouch", &CameraProjectorControl::offsetXSwipeTouch)
        .Field("offsetYSwipeTouch", &CameraProjectorControl::offsetYSwipeTouch)
        .Field("isInverseX", &CameraProjectorControl::isInverseX)
        .Field("cameraDefaultLocalPos", &CameraProjectorControl::cameraDefaultLocalPos)
        .Field("cameraDefaultLocalRotate", &CameraProjectorControl::cameraDefaultLocalRotate)
        .Field("animatorCus", &CameraProjectorControl::animatorCus);
}

} // namespace game
