#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Keeps its node turned like the camera (looking along the camera's forward, with its up), re-aimed
/// every 0.1 s while it is seen. The engine reports no visibility, so being seen is being enabled in an
/// active node; OnBecameVisible and OnBecameInvisible are the hooks for a renderer that reports it.
class CameraFacingBillboard : public engine::Behaviour
{
public:
    static constexpr float kInterval = 0.1f;

    /// The main camera when unset.
    engine::Ref<engine::Camera> m_Camera;

    void OnBecameVisible();
    void OnBecameInvisible();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<CameraFacingBillboard>& type);

private:
    engine::Routine Face();
    void FaceOnce(const engine::Camera& camera);

    engine::RoutineHandle _routine;
};

} // namespace game
