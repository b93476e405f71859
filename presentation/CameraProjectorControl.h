#pragma once

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Owns the pose preview's camera, which films the virtual room into the upgrade panel's picture.
class CameraProjectorControl : public engine::Behaviour
{
public:
    engine::Ref<engine::Camera> cameraPreview;
    engine::Ref<engine::Node> cameraPreviewTransform;
    /// What the orbit turns around.
    engine::Ref<engine::Node> targetFocus;
    float distanceToTarget = 10.0f;
    /// The last orbit's result: local position and rotation (degrees, 0 to 360).
    engine::Vector3 cameraLocalPositionCurrent{0.0f};
    engine::Vector3 cameraLocalRotateCurrent{0.0f};
    /// No vertical orbit.
    bool blockRotateX = false;
    /// Rest placement of the camera, degrees.
    engine::Vector3 cameraDefaultLocalPos{0.0f};
    engine::Vector3 cameraDefaultLocalRotate{0.0f};
    /// The customer model's animator.
    engine::Ref<engine::Animator> animatorCus;
    bool isTouching = false;
    /// Not read.
    float offsetXSwipeTouch = 1.0f;
    float offsetYSwipeTouch = 1.0f;
    /// A horizontal drag turns the other way.
    bool isInverseX = true;

    /// The preview camera on or off; off also stops a running reset.
    void UpdateStatusProjector(bool enable);
    /// When the customer model is active: plays `hashId` on layer 0 from the start and puts the camera
    /// back at rest.
    void PlayAnimWithHashId(int hashId);
    void SetDefaultCameraValue();
    /// Camera off, two frames, the customer at local zero facing (0, 90, 0), camera on; restarts a
    /// running reset.
    void ResetCustomerRotate();

    void ResetCusAnimatorPos() { ResetCustomerRotate(); }

    /// The orbit by touch (nothing in the game calls it): UpdateWithTouch, then the camera is placed
    /// `distanceToTarget` back from the target along its forward and the result kept.
    void UpdateControl();
    /// One finger drags the orbit (0.9 degrees per pixel); two fingers pause it until they are lifted.
    void UpdateWithTouch();
    /// The left mouse button drags the orbit: 180 degrees per viewport width or height.
    void UpdateWithMouse();

    static void Describe(engine::TypeBuilder<CameraProjectorControl>& type);

private:
    engine::Routine ResetRoutine();
    void SetCameraEnabled(bool enabled);

    /// Puts the camera at the target, turns it by `pitch` about its own X axis and `yaw` about the world's
    /// Y axis (degrees), and moves it `distanceToTarget` back.
    void Orbit(float pitch, float yaw);
    engine::Vector3 MouseViewport() const;

    engine::RoutineHandle _routineResetCustomerRotate;
    bool _statusPinch = false;
    engine::Vector3 _previousPosition{0.0f};
};

} // namespace game
