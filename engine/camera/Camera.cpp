/*
 * Registers enabled cameras with the camera system and converts between world space and pixels.
 * The view matrix comes from the node's placement and the projection from the lens fields; both
 * feed the ray and world-to-screen conversions. ScreenToWorldPoint works directly from the lens
 * fields instead. Pixel sizes follow the target texture when there is one, otherwise the screen.
 */
#include "Camera.h"

#include "CameraSystem.h"
#include "Screen.h"
#include "engine/core/Node.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine
{

void Camera::Describe(TypeBuilder<Camera>& type)
{
    type.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("targetTexture", &Camera::targetTexture);
}

void Camera::OnEnable()
{
    CameraSystem::Get().AddCamera(*this);
}

void Camera::OnDisable()
{
    // Uses Find and checks for null, so disabling does nothing when there is no system.
    if (CameraSystem* system = CameraSystem::Find())
    {
        system->RemoveCamera(*this);
    }
}

Camera* Camera::GetMain()
{
    return CameraSystem::Get().GetMainCamera();
}

int Camera::GetPixelWidth() const
{
    const RenderTexture* texture = targetTexture.Get();
    return texture ? texture->GetWidth() : Screen::Width();
}

int Camera::GetPixelHeight() const
{
    const RenderTexture* texture = targetTexture.Get();
    return texture ? texture->GetHeight() : Screen::Height();
}

float Camera::GetAspect() const
{
    // A positive `_aspect` overrides the ratio of the pixel size.
    if (_aspect > 0.0f)
    {
        return _aspect;
    }
    // The casts avoid integer division, and a height of 0 counts as 1. 1920 by 1080 gives about
    // 1.78.
    return static_cast<float>(GetPixelWidth()) / static_cast<float>(std::max(1, GetPixelHeight()));
}

Matrix4 Camera::GetViewMatrix() const
{
    const Node& node = GetNode();
    // Node scale is left out, so it cannot distort the view.
    const Matrix4 placement = glm::translate(Matrix4(1.0f), node.GetPosition()) * glm::mat4_cast(node.GetRotation());
    return glm::inverse(placement);
}

Matrix4 Camera::GetProjectionMatrix() const
{
    const float aspect = GetAspect();
    if (orthographic)
    {
        // `orthographicSize` is half the visible height: 5 with an aspect of 2 shows 20 by 10
        // units.
        const float halfHeight = orthographicSize;
        const float halfWidth = halfHeight * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    // `fieldOfView` is the vertical angle in degrees.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const
{
    // Maps pixels to -1..1: x = 480 of 1920 gives -0.5.
    const Vector2 ndc(
        2.0f * screenPoint.x / static_cast<float>(GetPixelWidth()) - 1.0f,
        2.0f * screenPoint.y / static_cast<float>(GetPixelHeight()) - 1.0f);
    const Matrix4 inverse = glm::inverse(GetProjectionMatrix() * GetViewMatrix());
    // Depth -1 is the near plane and 1 the far plane, matching the NO projections. The ray
    // therefore starts on the near plane, and `screenPoint.z` is ignored.
    Vector4 nearPoint = inverse * Vector4(ndc, -1.0f, 1.0f);
    Vector4 farPoint = inverse * Vector4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray(Vector3(nearPoint), Vector3(farPoint - nearPoint));
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const
{
    const Vector4 view = GetViewMatrix() * Vector4(worldPoint, 1.0f);
    const Vector4 clip = GetProjectionMatrix() * view;
    // In perspective, w equals the view depth, so a point level with the camera would divide by
    // zero.
    if (std::abs(clip.w) < 1e-12f)
    {
        return Vector3(0.0f, 0.0f, view.z);
    }
    const Vector3 ndc = Vector3(clip) / clip.w;
    // z is the distance along the view axis, not NDC depth; it is negative behind the camera.
    return Vector3(
        (ndc.x + 1.0f) * 0.5f * static_cast<float>(GetPixelWidth()),
        (ndc.y + 1.0f) * 0.5f * static_cast<float>(GetPixelHeight()),
        view.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const
{
    const float aspect = GetAspect();
    const Vector2 ndc(
        2.0f * screenPoint.x / static_cast<float>(GetPixelWidth()) - 1.0f,
        2.0f * screenPoint.y / static_cast<float>(GetPixelHeight()) - 1.0f);
    const float distance = screenPoint.z;
    // Half the visible height at that distance: 60 degrees at 10 units gives about 5.77. In
    // orthographic mode distance does not matter.
    const float halfHeight = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vector3 view(ndc.x * halfHeight * aspect, ndc.y * halfHeight, distance);
    return GetNode().GetPosition() + GetNode().GetRotation() * view;
}

} // namespace engine
