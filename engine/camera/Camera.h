#pragma once

#include "RenderTexture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Ray.h"

namespace engine
{

/// A camera looking along its node's forward (+z) with y up. Screen points are pixels from the
/// bottom-left corner of its target (its render texture, or the screen); their z is the distance in
/// front of the camera.
class Camera : public Behaviour
{
public:
    static void Describe(TypeBuilder<Camera>& type);

    bool orthographic = false;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Layers drawn.
    int cullingMask = -1;
    /// Cameras draw in increasing depth.
    float depth = 0.0f;
    /// What the camera's view is cleared to before it draws.
    Color backgroundColor{0.16f, 0.18f, 0.22f, 1.0f};
    /// When set, the camera draws into this offscreen picture (before the main view) instead of the screen.
    Ref<RenderTexture> targetTexture;

    /// The enabled camera tagged "MainCamera", or null.
    static Camera* GetMain();

    int GetPixelWidth() const;
    int GetPixelHeight() const;
    /// Width over height of the target, unless set.
    float GetAspect() const;

    void SetAspect(float aspect) { _aspect = aspect; }

    void ResetAspect() { _aspect = 0.0f; }

    Matrix4 GetViewMatrix() const;
    Matrix4 GetProjectionMatrix() const;

    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _aspect = 0.0f;
};

} // namespace engine
