#pragma once

#include "VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{

class Camera;

/// Sits beside a Camera and drives it from the live virtual camera: its node takes the virtual camera's
/// position and rotation and the camera its lens. When the live camera changes it blends from what was
/// on screen (even mid-blend) with an ease in and out over `defaultBlendSeconds` of scaled time; the
/// first live camera is a cut.
class CameraSelector : public Behaviour
{
public:
    static void Describe(TypeBuilder<CameraSelector>& type);

    /// 0 cuts.
    float defaultBlendSeconds = 2.0f;

    VirtualCamera* GetActiveVirtualCamera() const { return _live.Get(); }

    bool IsBlending() const { return GetBlendProgress() < 1.0f; }

    /// 0 at the start of a blend, 1 when done.
    float GetBlendProgress() const;

    /// One update of `deltaTime` scaled seconds; called by the camera system after followers moved.
    void UpdateCamera(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Shot
    {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        LensSettings lens;
    };

    Shot CurrentShot(const Camera& camera) const;
    static Shot ShotOf(const VirtualCamera& virtualCamera);
    void Apply(Camera& camera, const Shot& shot);

    Ref<VirtualCamera> _live;
    Shot _from;
    double _blendElapsed = 0.0;
    double _blendDuration = 0.0;
};

} // namespace engine
