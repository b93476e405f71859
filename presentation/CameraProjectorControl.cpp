#include "CameraProjectorControl.h"

#include "engine/core/Node.h"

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
    if (!enable && _routineResetCustomerRotate)
    {
        StopRoutine(_routineResetCustomerRotate);
    }
}

void CameraProjectorControl::PlayAnimWithHashId(int hashId)
{
    engine::Animator* animator = animatorCus.Get();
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
    if (_routineResetCustomerRotate)
    {
        StopRoutine(_routineResetCustomerRotate);
    }
    _routineResetCustomerRotate = StartRoutine(ResetRoutine());
}

engine::Routine CameraProjectorControl::ResetRoutine()
{
    SetCameraEnabled(false);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (engine::Animator* animator = animatorCus.Get())
    {
        animator->GetNode().SetLocalPosition(engine::Vector3(0.0f));
        animator->GetNode().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    }
    SetCameraEnabled(true);
}

void CameraProjectorControl::Describe(engine::TypeBuilder<CameraProjectorControl>& type)
{
    type.Field("cameraPreview", &CameraProjectorControl::cameraPreview)
        .Field("cameraPreviewTransform", &CameraProjectorControl::cameraPreviewTransform)
        .Field("cameraDefaultLocalPos", &CameraProjectorControl::cameraDefaultLocalPos)
        .Field("cameraDefaultLocalRotate", &CameraProjectorControl::cameraDefaultLocalRotate)
        .Field("animatorCus", &CameraProjectorControl::animatorCus);
}

} // namespace game
