/*
 * Turns pointer input into a camera anchor position and a lens setting. UpdateControl copies the
 * anchor's position into _camPosition, lets swipes and the leftover glide change that copy, clamps
 * it and writes it back. Pinches change the virtual camera's lens directly. Jump commands just
 * store a target and raise _isDirty; the next update that is not paused applies it in place of the
 * clamped position. StartControl has to run first, because it derives the widest field of view and
 * decides whether the mouse path may be used.
 */
#include "PanAndZoom.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "framework/ApiSystem.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{

// Compares the squared length, so the limit is a length of 1e-5.
bool ApproximatelyZero(engine::Vector2 v)
{
    return glm::dot(v, v) < 1e-10f;
}

bool ApproximatelyZero(engine::Vector3 v)
{
    return glm::dot(v, v) < 1e-10f;
}

/// Below min gives min, otherwise above max gives max.
float ClampValue(float value, float min, float max)
{
    if (value < min)
    {
        return min;
    }
    if (value > max)
    {
        return max;
    }
    return value;
}

} // namespace

// The commands queue a jump and return before the camera moves. With three department positions,
// indices 0 to 2 return true, while -1 and 3 return false and queue nothing.
void PanAndZoom::RegisterApi()
{
    ApiSystem::AddCommand(
        CMD_PanAndZoomDeptPosition,
        CommandHandler(
            *this,
            [this](ArgList args) {
                int index = args.Get<int>(0);
                if (index < 0 || index >= static_cast<int>(arrDeptPosition.size()))
                {
                    return Dynamic(false);
                }
                JumpTo(arrDeptPosition[static_cast<size_t>(index)]);
                return Dynamic(true);
            }),
        true);
    ApiSystem::AddCommand(
        CMD_PanAndZoomBusPosition,
        CommandHandler(
            *this,
            [this](ArgList) {
                JumpTo(busPosition);
                return Dynamic(true);
            }),
        true);
    ApiSystem::AddCommand(
        CMD_PanAndZoomCheckInPosition,
        CommandHandler(
            *this,
            [this](ArgList) {
                JumpTo(checkInPosition);
                return Dynamic(true);
            }),
        true);
}

// A second request before the next update replaces the first.
void PanAndZoom::JumpTo(engine::Vector3 position)
{
    _targetSpecial = position;
    _isDirty = true;
}

void PanAndZoom::StartControl()
{
    if (studioBoundMaxZ)
    {
        m_boundMaxZ = studioBoundMaxZ();
    }
    // Drops a jump requested before the start.
    _isDirty = false;
    if (engine::Camera* camera = camMain.Get())
    {
        // Narrower screens get a wider limit. With maxFieldOfView 70, a width-to-height aspect of
        // 0.5625 gives 70, and 0.5 gives 2 * 70 / 1.7777778 = 78.75.
        portMaxFieldOfView = (1.0f / camera->GetAspect()) * maxFieldOfView / kReferenceAspect;
    }
    // The desktop build is the only platform, so a present mouse is all it takes.
    _canUseMouse = engine::Input::MousePresent();
    if (engine::Node* anchor = camTransform.Get())
    {
        _camPosition = anchor->GetPosition();
    }
    if (engine::VirtualCamera* lensCamera = cmCamera.Get())
    {
        if (IsOrthographic())
        {
            lensCamera->lens.orthographicSize = defaultOrthographicSize;
        }
        else
        {
            lensCamera->lens.fieldOfView = portMaxFieldOfView;
        }
    }
}

void PanAndZoom::UpdateControl()
{
    engine::Node* anchor = camTransform.Get();
    if (anchor)
    {
        // Reading the node back every frame picks up a jump applied in the previous update, which
        // bypassed _camPosition.
        _camPosition = anchor->GetPosition();
    }
    // At 60 frames per second and a rate of 5, k is 0.083, so the glide keeps about 92% per frame.
    // The upper clamp matters for frames longer than 0.2 s: without it the factor would turn
    // negative and reverse the glide.
    float k = std::clamp(engine::Time::Get().DeltaTime() * factorPowerDown, 0.0f, 1.0f);
    _lastPowerSwipe *= 1.0f - k;
    if (BoolAsset::ValueOf(togglePausePanAndZoom.Get()))
    {
        return;
    }
    if (useMouse && _canUseMouse)
    {
        UpdateWithMouse();
    }
    else
    {
        UpdateWithTouch();
    }
    // Once per frame, not scaled by the frame time: tuned at 60 frames per second.
    if (!_isTouching)
    {
        // During a drag OnSwipe has already added its step, so adding it here too would move the
        // camera twice. After release, a last step of 0.1 glides on for roughly 1.1 units in total
        // at 60 frames per second.
        _camPosition += _lastPowerSwipe;
    }
    CameraInBounds();
    // Must follow the clamp and return early, or the clamped position would overwrite the jump.
    // The next update clamps the new position like any other, so a target outside enabled bounds
    // is pulled back in.
    if (UpdateSpecialTarget(anchor))
    {
        return;
    }
    if (anchor)
    {
        anchor->SetPosition(_camPosition);
    }
}

void PanAndZoom::BeginDrag(engine::Vector2 position)
{
    _touch0StartPosition = position;
    _touch0StartTime = static_cast<float>(engine::Time::Get().GameTime());
    _isTouching = true;
    _touchPosition = position;
    onStartTouch.Invoke(position);
    // Fixes the ground point that OnSwipe measures the whole drag against.
    touchStart = GetWorldPosition(groundZ);
    _counterStationary = 0;
}

void PanAndZoom::EndDrag(engine::Vector2 position)
{
    float heldFor = static_cast<float>(engine::Time::Get().GameTime()) - _touch0StartTime;
    // Tests just the time and the distance between first and last position, so a quick drag that
    // returns to its start is still a tap. With the defaults, 0.3 s and 25 units is a tap, 0.5 s
    // is not. It has to run before _isTouching is cleared below.
    if (heldFor <= maxDurationForTap && glm::distance(position, _touch0StartPosition) <= maxDistanceForTap &&
        _isTouching)
    {
        OnClick(position);
    }
    onEndTouch.Invoke(position);
    _isTouching = false;
    // Ends the effect of CancelCamera, which therefore lasts until the current touch is over.
    _cameraControlEnabled = true;
}

void PanAndZoom::UpdateWithTouch()
{
    int count = engine::Input::TouchCount();
    if (count == 0)
    {
        _statusPinch = false;
    }
    if (count == 0 || count >= 3)
    {
        // Closes a touch that did not go through EndDrag: a pinch, a cancelled touch or a third
        // finger. After a normal release _isTouching is already false, so the end event is not
        // raised twice.
        if (_isTouching)
        {
            onEndTouch.Invoke(_touchPosition);
            _isTouching = false;
        }
        _cameraControlEnabled = true;
        return;
    }
    if (count == 2)
    {
        engine::Touch a = engine::Input::GetTouch(0);
        engine::Touch b = engine::Input::GetTouch(1);
        if (a.HasEnded() || b.HasEnded())
        {
            return;
        }
        _isTouching = true;
        // Subtracting each finger's delta restores last frame's positions. Fingers now 200 apart
        // that each moved 10 outwards were 180 apart.
        float oldDistance = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        float newDistance = glm::distance(a.position, b.position);
        if (std::abs(oldDistance - newDistance) > 0.01f)
        {
            OnPinch((a.position + b.position) * 0.5f, oldDistance, newDistance, a.deltaPosition);
        }
        return;
    }
    // One finger: after a pinch it does not pan until all fingers were up.
    if (_statusPinch)
    {
        return;
    }
    engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase)
    {
    case engine::TouchPhase::Began:
        if (ignoreUI || !IsPointerOverUIObject())
        {
            BeginDrag(touch.position);
        }
        break;
    case engine::TouchPhase::Moved:
        _touchPosition = touch.position;
        if (!ApproximatelyZero(touch.deltaPosition) && _isTouching)
        {
            OnSwipe(touch.deltaPosition);
        }
        break;
    case engine::TouchPhase::Stationary:
        // Touch counts two per still frame and the mouse one. With maxStationary 3 the glide is
        // cleared on the second still touch frame, or the fourth mouse frame. Moves in between do
        // not reset the count.
        _counterStationary += 2;
        if (_counterStationary > maxStationary)
        {
            _lastPowerSwipe = engine::Vector3(0.0f);
        }
        break;
    case engine::TouchPhase::Ended:
        _counterStationary = 0;
        touchStart = engine::Vector3(0.0f);
        EndDrag(touch.position);
        break;
    // EndDrag is not called, so a cancelled touch cannot become a tap.
    case engine::TouchPhase::Canceled:
        _counterStationary = 0;
        touchStart = engine::Vector3(0.0f);
        break;
    }
}

void PanAndZoom::UpdateWithMouse()
{
    engine::Vector2 mouse = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0))
    {
        if (ignoreUI || !IsPointerOverUIObject())
        {
            BeginDrag(mouse);
        }
    }
    else if (engine::Input::GetMouseButton(0) && _isTouching)
    {
        // The mouse path derives its own delta from the position stored by BeginDrag or the
        // previous frame. A press refused over UI leaves _isTouching false, so holding and
        // releasing that button does nothing.
        engine::Vector2 delta = mouse - _touchPosition;
        _touchPosition = mouse;
        if (ApproximatelyZero(delta))
        {
            _counterStationary += 1;
            if (_counterStationary > maxStationary)
            {
                _lastPowerSwipe = engine::Vector3(0.0f);
            }
        }
        else
        {
            OnSwipe(delta);
        }
    }
    else if (engine::Input::GetMouseButtonUp(0) && _isTouching)
    {
        _counterStationary = 0;
        EndDrag(mouse);
    }
    float wheel = engine::Input::MouseScrollDelta().y;
    if (std::abs(wheel) > 0.01f)
    {
        // Only the wheel's direction counts, not its amount. With speed 2, scrolling up halves the
        // lens value (11 to 5.5) and scrolling down doubles it, before clamping.
        float factor = wheel > 0.0f ? mouseScrollSpeed : 1.0f / mouseScrollSpeed;
        OnPinch(mouse, 1.0f, factor, engine::Vector2(0.0f));
    }
}

void PanAndZoom::OnClick(engine::Vector2 position)
{
    // UI is tested again at release, since a press may start beside an element and end over it.
    if (onTap.GetListenerCount() > 0 && (ignoreUI || !IsPointerOverUIObject()))
    {
        onTap.Invoke(position);
    }
}

void PanAndZoom::OnSwipe(engine::Vector2 delta)
{
    onSwipe.Invoke(delta);
    if (!controlCamera || !_cameraControlEnabled || !cmCamera)
    {
        return;
    }
    // The ground point first touched stays under the finger for the whole drag.
    if (ApproximatelyZero(touchStart))
    {
        // A zero touchStart means no point is held. Taking it from the current pointer makes this
        // first step zero.
        touchStart = GetWorldPosition(groundZ);
    }
    engine::Vector3 current = GetWorldPosition(groundZ);
    // If the held point is at x = 4 and the pointer is now over x = 5, the step is -1, which
    // brings x = 4 back under the pointer. The same value becomes the glide on release.
    _lastPowerSwipe = touchStart - current;
    _camPosition += _lastPowerSwipe;
}

void PanAndZoom::OnPinch(engine::Vector2 /*center*/, float oldDistance, float newDistance, engine::Vector2 /*delta*/)
{
    // Set before the checks below, so the finger left after a pinch does not pan even when the
    // zoom was refused.
    _statusPinch = true;
    onPinch.Invoke(oldDistance, newDistance);
    engine::VirtualCamera* lensCamera = cmCamera.Get();
    if (!controlCamera || !_cameraControlEnabled || !lensCamera || !(ignoreUI || !IsPointerOverUIObject()))
    {
        return;
    }
    // Spreading the fingers gives a ratio below 1 and zooms in: from 100 to 200 apart, the lens
    // value is halved.
    float ratio = oldDistance / newDistance;
    if (IsOrthographic())
    {
        lensCamera->lens.orthographicSize =
            std::clamp(lensCamera->lens.orthographicSize * ratio, minOrthographicSize, maxOrthographicSize);
    }
    else
    {
        // Keeps the angle valid for a lens; the configured limits follow in
        // CameraInBoundsPerspective later in the same update.
        lensCamera->lens.fieldOfView = std::clamp(lensCamera->lens.fieldOfView * ratio, 0.1f, 179.9f);
    }
}

void PanAndZoom::CameraInBounds()
{
    if (!cmCamera)
    {
        return;
    }
    if (IsOrthographic())
    {
        CameraInBoundsOrthographic();
    }
    else
    {
        CameraInBoundsPerspective();
    }
}

void PanAndZoom::ClampAxes()
{
    if (useBoundsX)
    {
        _camPosition.x = ClampValue(_camPosition.x, boundMinX, boundMaxX);
    }
    if (useBoundsY)
    {
        _camPosition.y = ClampValue(_camPosition.y, boundMinY, boundMaxY);
    }
    if (useBoundsZ)
    {
        _camPosition.z = ClampValue(_camPosition.z, boundMinZ, m_boundMaxZ);
    }
}

void PanAndZoom::CameraInBoundsOrthographic()
{
    if (controlCamera && IsUseBound())
    {
        ClampAxes();
    }
}

void PanAndZoom::CameraInBoundsPerspective()
{
    if (!controlCamera)
    {
        return;
    }
    ClampAxes();
    if (engine::VirtualCamera* lensCamera = cmCamera.Get())
    {
        // Applies even with no axis bound in use. The orthographic size has no such step because
        // OnPinch already limits it.
        lensCamera->lens.fieldOfView = ClampValue(lensCamera->lens.fieldOfView, minFieldOfView, portMaxFieldOfView);
    }
}

bool PanAndZoom::UpdateSpecialTarget(engine::Node* t)
{
    if (!_isDirty)
    {
        return false;
    }
    // Cleared even when there is no node, so the request is dropped rather than retried.
    _isDirty = false;
    if (t)
    {
        t->SetLocalPosition(_targetSpecial);
    }
    return true;
}

// Intersects the pointer's ray with the plane. For a ray from (0, 10, 0) along (0, -0.8, 0.6) and
// normal (0, 1, 0), facing is -0.8, the distance is -10 / -0.8 = 12.5 and the point is (0, 0,
// 7.5). With that normal, z has no influence.
engine::Vector3 PanAndZoom::GetWorldPosition(float z)
{
    float length = glm::length(vectorInNormal);
    vectorInNormal = length < 1e-5f ? engine::Vector3(0.0f) : vectorInNormal / length;
    engine::Camera* camera = camMain.Get();
    if (camera == nullptr)
    {
        return engine::Vector3(0.0f);
    }
    // Touch drags come through here as well, so they depend on the reported mouse position, not on
    // the touch's own.
    engine::Vector2 pointer = engine::Input::MousePosition();
    engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0.0f});
    float facing = glm::dot(vectorInNormal, ray.direction);
    // The ray runs along the plane, or the normal is zero; dividing would give no usable distance.
    if (std::abs(facing) < 1e-6f)
    {
        return ray.origin;
    }
    float distance = glm::dot(engine::Vector3(0.0f, 0.0f, z) - ray.origin, vectorInNormal) / facing;
    // A negative distance means the plane lies behind the ray.
    return distance < 0.0f ? ray.origin : ray.GetPoint(distance);
}

bool PanAndZoom::IsPointerOverUIObject() const
{
    // Without a running engine or UI system the pointer counts as not over UI, so input is
    // accepted.
    auto* ui = engine::Engine::HasCurrent() ? engine::Engine::Current().FindService<engine::ui::UiSystem>() : nullptr;
    return ui != nullptr && ui->IsPointerOverUI(engine::Input::MousePosition());
}

// The projection is read from camMain although the lens values belong to cmCamera. With no main
// camera the perspective branches run.
bool PanAndZoom::IsOrthographic() const
{
    const engine::Camera* camera = camMain.Get();
    return camera != nullptr && camera->orthographic;
}

// portMaxFieldOfView is not registered, since StartControl computes it.
void PanAndZoom::Describe(engine::TypeBuilder<PanAndZoom>& type)
{
    type.Field("togglePausePanAndZoom", &PanAndZoom::togglePausePanAndZoom)
        .Field("maxDistanceForTap", &PanAndZoom::maxDistanceForTap)
        .Field("maxDurationForTap", &PanAndZoom::maxDurationForTap)
        .Field("useMouse", &PanAndZoom::useMouse)
        .Field("mouseScrollSpeed", &PanAndZoom::mouseScrollSpeed)
        .Field("controlCamera", &PanAndZoom::controlCamera)
        .Field("camMain", &PanAndZoom::camMain)
        .Field("cmCamera", &PanAndZoom::cmCamera)
        .Field("camTransform", &PanAndZoom::camTransform)
        .Field("ignoreUI", &PanAndZoom::ignoreUI)
        .Field("useBoundsX", &PanAndZoom::useBoundsX)
        .Field("useBoundsY", &PanAndZoom::useBoundsY)
        .Field("useBoundsZ", &PanAndZoom::useBoundsZ)
        .Field("boundMinX", &PanAndZoom::boundMinX)
        .Field("boundMaxX", &PanAndZoom::boundMaxX)
        .Field("boundMinZ", &PanAndZoom::boundMinZ)
        .Field("m_boundMaxZ", &PanAndZoom::m_boundMaxZ)
        .Field("boundMinY", &PanAndZoom::boundMinY)
        .Field("boundMaxY", &PanAndZoom::boundMaxY)
        .Field("minFieldOfView", &PanAndZoom::minFieldOfView)
        .Field("maxFieldOfView", &PanAndZoom::maxFieldOfView)
        .Field("defaultOrthographicSize", &PanAndZoom::defaultOrthographicSize)
        .Field("maxOrthographicSize", &PanAndZoom::maxOrthographicSize)
        .Field("minOrthographicSize", &PanAndZoom::minOrthographicSize)
        .Field("maxStationary", &PanAndZoom::maxStationary)
        .Field("factorPowerDown", &PanAndZoom::factorPowerDown)
        .Field("groundZ", &PanAndZoom::groundZ)
        .Field("vectorInNormal", &PanAndZoom::vectorInNormal)
        .Field("arrDeptPosition", &PanAndZoom::arrDeptPosition)
        .Field("busPosition", &PanAndZoom::busPosition)
        .Field("checkInPosition", &PanAndZoom::checkInPosition);
}

} // namespace game
