#pragma once

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiEvent.h"
#include "framework/BoolAsset.h"

#include <functional>
#include <vector>

namespace game
{

/// Moves the gym camera: one finger (or the left mouse button) drags the ground plane under the
/// pointer and the camera glides on after release, two fingers (or the wheel) zoom the virtual
/// camera's lens, the position stays inside per-axis bounds, and three commands jump the camera to a
/// department, the bus stop or the check-in. Driven by the game root: RegisterApi, StartControl once,
/// UpdateControl every frame.
class PanAndZoom : public engine::Behaviour
{
public:
    static constexpr const char* CMD_PanAndZoomDeptPosition = "panAndZoomDeptPosition";
    static constexpr const char* CMD_PanAndZoomBusPosition = "panAndZoomBusPosition";
    static constexpr const char* CMD_PanAndZoomCheckInPosition = "panAndZoomCheckInPosition";
    /// Height over width of a 9:16 portrait screen, in single precision.
    static constexpr float kReferenceAspect = 1.7777778f;

    /// True: no input handled (a pending jump waits; the glide still decays).
    engine::Ref<BoolAsset> togglePausePanAndZoom;
    // Raised at touch start, touch end, tap and every swipe and pinch step; nothing in the game listens.
    engine::ui::UiEvent<engine::Vector2> onStartTouch;
    engine::ui::UiEvent<engine::Vector2> onEndTouch;
    engine::ui::UiEvent<engine::Vector2> onTap;
    engine::ui::UiEvent<engine::Vector2> onSwipe;
    engine::ui::UiEvent<float, float> onPinch;

    float maxDistanceForTap = 40.0f;
    float maxDurationForTap = 0.4f;
    bool useMouse = true;
    float mouseScrollSpeed = 2.0f;
    bool controlCamera = true;
    engine::Ref<engine::Camera> camMain;
    engine::Ref<engine::VirtualCamera> cmCamera;
    /// The node moved: the virtual camera's anchor.
    engine::Ref<engine::Node> camTransform;
    /// False: touches that start over UI are ignored.
    bool ignoreUI = false;
    bool useBoundsX = false;
    bool useBoundsY = false;
    bool useBoundsZ = false;
    float boundMinX = -20.0f;
    float boundMaxX = 20.0f;
    float boundMinZ = -12.0f;
    /// Replaced at start by the studio configuration's far edge.
    float m_boundMaxZ = 40.0f;
    float boundMinY = -10.0f;
    float boundMaxY = 15.0f;
    // Not read.
    float bonusHeightForZoom = 12.0f;
    float percentFieldOfView = 0.0f;
    float percentOrthographicSize = 0.0f;
    float minFieldOfView = 45.0f;
    /// Computed at start from the screen's aspect.
    float portMaxFieldOfView = 70.0f;
    /// Field of view of a 16:9 portrait screen.
    float maxFieldOfView = 70.0f;
    float defaultOrthographicSize = 11.0f;
    float maxOrthographicSize = 20.0f;
    float minOrthographicSize = 5.0f;
    /// Stillness count above which the glide stops.
    int maxStationary = 3;
    /// Glide decay rate per second.
    float factorPowerDown = 5.0f;
    /// Ground plane: through (0, 0, groundZ) with normal vectorInNormal.
    float groundZ = 0.0f;
    engine::Vector3 vectorInNormal{0.0f, 1.0f, 0.0f};
    /// Camera anchor positions per department index, at the bus stop and at the check-in.
    std::vector<engine::Vector3> arrDeptPosition;
    engine::Vector3 busPosition{0.0f};
    engine::Vector3 checkInPosition{0.0f};

    /// The current studio configuration's `panAndZoom_boundMaxZ`, wired by the game root; unset keeps
    /// m_boundMaxZ.
    std::function<float()> studioBoundMaxZ;

    bool isTouching() const { return _isTouching; }

    engine::Vector2 touchPosition() const { return _touchPosition; }

    engine::Vector3 LastPowerSwipe() const { return _lastPowerSwipe; }

    void RegisterApi();
    void StartControl();
    void UpdateControl();

    void UpdateWithMouse();
    void UpdateWithTouch();
    void OnClick(engine::Vector2 position);
    void OnSwipe(engine::Vector2 delta);
    void OnPinch(engine::Vector2 center, float oldDistance, float newDistance, engine::Vector2 touchDelta);
    void CameraInBounds();
    void CameraInBoundsOrthographic();
    void CameraInBoundsPerspective();
    /// Applies a pending jump to `t`'s local position (bounds ignored); true when there was one.
    bool UpdateSpecialTarget(engine::Node* t);
    /// The point of the ground plane under the pointer.
    engine::Vector3 GetWorldPosition(float z);
    bool IsPointerOverUIObject() const;

    void CancelCamera() { _cameraControlEnabled = false; }

    bool IsUseBound() const { return useBoundsX || useBoundsY || useBoundsZ; }

    void ClearDirtyFlag() { _isDirty = false; }

    static void Describe(engine::TypeBuilder<PanAndZoom>& type);

private:
    bool IsOrthographic() const;
    void BeginDrag(engine::Vector2 position);
    void EndDrag(engine::Vector2 position);
    void JumpTo(engine::Vector3 position);
    void ClampAxes();

    engine::Vector2 _touch0StartPosition{0.0f};
    float _touch0StartTime = 0.0f;
    bool _cameraControlEnabled = true;
    bool _canUseMouse = false;
    engine::Vector3 _camPosition{0.0f};
    engine::Vector3 _lastPowerSwipe{0.0f};
    int _counterStationary = 0;
    bool _statusPinch = false;
    engine::Vector3 touchStart{0.0f};
    bool _isTouching = false;
    engine::Vector2 _touchPosition{0.0f};
    bool _isDirty = false;
    engine::Vector3 _targetSpecial{0.0f};
};

} // namespace game
