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
    /// Rest placement of the camera, degrees.
    engine::Vector3 cameraDefaultLocalPos{0.0f};
    engine::Vector3 cameraDefaultLocalRotate{0.0f};
    /// The customer model's animator.
    engine::Ref<engine::Animator> animatorCus;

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

    static void Describe(engine::TypeBuilder<CameraProjectorControl>& type);

private:
    engine::Routine ResetRoutine();
    void SetCameraEnabled(bool enabled);

    engine::RoutineHandle _routineResetCustomerRotate;
};

} // namespace game
