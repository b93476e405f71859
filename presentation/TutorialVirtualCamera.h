#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "framework/BoolAsset.h"
#include "framework/VRefT.h"
#include "presentation/WrapperAnimation.h"

#include <functional>

namespace game
{

/// The tutorial's cameras: a follow camera on the tutorial's target, a free camera that stays where
/// the follow camera was when the target goes away, the zooms of the follow camera and the opening
/// show-case flight. Both cameras follow two shared assets: on while the tutorial-camera toggle is
/// true (follow with a target, free without), off otherwise.
class TutorialVirtualCamera : public engine::Behaviour
{
public:
    static constexpr const char* CMD_TutorialVirtualCamera_SetSizeCameraFollow =
        "CMD_TutorialVirtualCamera_SetSizeCameraFollow";
    static constexpr const char* CMD_TutorialVirtualCamera_TutorialZoomOut =
        "CMD_TutorialVirtualCamera_TutorialZoomOut";
    static constexpr const char* CMD_TutorialVirtualCamera_TutorialZoomIn = "CMD_TutorialVirtualCamera_TutorialZoomIn";

    int camPriority = 100;
    /// World rotation of both cameras when the component is enabled, degrees.
    engine::Vector3 rotateDefault{0.0f};
    /// Not read: the ring sends this size through the command.
    float defaultSizeCameraFollow = 11.0f;
    engine::Ref<engine::VirtualCamera> cameraFollow;
    engine::Ref<engine::VirtualCamera> cameraFreeMove;
    engine::Ref<engine::VirtualCamera> cameraShowCase;
    /// The show-case camera's clips (clip 0 is the opening flight), wired by the scene.
    engine::Ref<WrapperAnimation> cameraShowCaseWrapperAnimation;
    /// What the follow camera follows; none = no follow.
    engine::Ref<VRef_Transform> refTutorialCameraFollow;
    /// The tutorial cameras are in use.
    engine::Ref<BoolAsset> toggleEnableTutorialCamera;
    engine::Ref<engine::Node> m_currentFollow;
    /// Lens sizes of zoom-in and zoom-out.
    float m_minOrthographicSize = 8.0f;
    float m_maxOrthographicSize = 14.0f;
    engine::Vector3 m_offsetZoomIn{0.0f};
    engine::Vector3 m_offsetZoomOut{0.0f};

    void RegisterApi();
    void ZoomIn();
    void ZoomOut();
    void PlayCameraShowCase(std::function<void()> callbackWhenPlayFinish);
    void StatusVirtualCameraOnChange();
    void UpdateStatusCamera(bool cameraFollowEnabled);
    /// Tweens the lens size and follow offset of `cam` to the targets on scaled time; a full zoom between
    /// the two sizes takes 0.5 s, a part of it proportionally less. A new zoom replaces a running one
    /// from where it is.
    void ChangeSizeCam(
        float targetSize,
        engine::Vector3 targetOffset,
        engine::VirtualCamera* cam,
        engine::Ease ease = engine::Ease::Linear);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<TutorialVirtualCamera>& type);
};

} // namespace game
