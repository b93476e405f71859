/*
 * Switches between a follow camera and a free camera and animates the zoom of the follow camera.
 * While the component is enabled it listens to two shared assets; a change of either leads through
 * StatusVirtualCameraOnChange to UpdateStatusCamera, which picks the camera to enable. The
 * commands added by RegisterApi set the lens size directly or go through ZoomIn and ZoomOut, which
 * share ChangeSizeCam. The show-case camera is run separately, with its own clips.
 */
#include "TutorialVirtualCamera.h"

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "framework/ApiSystem.h"
#include "framework/VEvent.h"

#include <cmath>

namespace game
{
namespace
{

// Gives null both for an unset asset and for an asset without a change event, so the loops below
// need a single test.
VEvent* ChangeEvent(VAsset* asset)
{
    return asset ? asset->onChange : nullptr;
}

} // namespace

void TutorialVirtualCamera::OnEnable()
{
    // Both cameras start disabled whatever the assets hold: the values are not read here, so the
    // cameras wait for StatusVirtualCameraOnChange or UpdateStatusCamera to run.
    for (engine::VirtualCamera* camera : {cameraFollow.Get(), cameraFreeMove.Get()})
    {
        if (camera)
        {
            camera->SetEnabled(false);
            camera->priority = camPriority;
            camera->GetNode().SetEulerAngles(rotateDefault);
        }
    }
    // One listener serves both assets because the handler reads both values again, whichever of
    // them changed.
    Action listener(this, &TutorialVirtualCamera::StatusVirtualCameraOnChange);
    for (VEvent* change : {ChangeEvent(toggleEnableTutorialCamera.Get()), ChangeEvent(refTutorialCameraFollow.Get())})
    {
        if (change)
        {
            change->AddListener(listener);
        }
    }
}

void TutorialVirtualCamera::OnDisable()
{
    // Must name the same object and method as in OnEnable, or the listeners added there would stay
    // registered.
    Action listener(this, &TutorialVirtualCamera::StatusVirtualCameraOnChange);
    for (VEvent* change : {ChangeEvent(toggleEnableTutorialCamera.Get()), ChangeEvent(refTutorialCameraFollow.Get())})
    {
        if (change)
        {
            change->RemoveListener(listener);
        }
    }
}

void TutorialVirtualCamera::RegisterApi()
{
    ApiSystem::AddCommand(
        CMD_TutorialVirtualCamera_SetSizeCameraFollow,
        CommandHandler(
            *this,
            [this](ArgList args) {
                float size = args.Get<float>(0);
                if (engine::VirtualCamera* camera = cameraFollow.Get())
                {
                    // Takes effect at once, without a tween. A zoom still running writes its own
                    // size over this one at its next step.
                    camera->lens.orthographicSize = size;
                }
                return Dynamic(true);
            }),
        true);
    ApiSystem::AddCommand(
        CMD_TutorialVirtualCamera_TutorialZoomOut,
        CommandHandler(
            *this,
            [this](ArgList) {
                ZoomOut();
                return Dynamic(true);
            }),
        true);
    ApiSystem::AddCommand(
        CMD_TutorialVirtualCamera_TutorialZoomIn,
        CommandHandler(
            *this,
            [this](ArgList) {
                ZoomIn();
                return Dynamic(true);
            }),
        true);
}

void TutorialVirtualCamera::ZoomIn()
{
    ChangeSizeCam(m_minOrthographicSize, m_offsetZoomIn, cameraFollow.Get(), engine::Ease::Linear);
}

void TutorialVirtualCamera::ZoomOut()
{
    ChangeSizeCam(m_maxOrthographicSize, m_offsetZoomOut, cameraFollow.Get(), engine::Ease::Linear);
}

void TutorialVirtualCamera::PlayCameraShowCase(std::function<void()> callbackWhenPlayFinish)
{
    if (engine::VirtualCamera* showCase = cameraShowCase.Get())
    {
        showCase->SetEnabled(true);
    }
    // The callback is handed to the clip player, so a caller that waits for it needs the wrapper
    // to be wired.
    if (WrapperAnimation* clips = cameraShowCaseWrapperAnimation.Get())
    {
        clips->PlayWithCallBack(
            0,
            [callback = std::move(callbackWhenPlayFinish)] {
                // Calling an empty std::function throws, so a caller may pass none only because of
                // this test.
                if (callback)
                {
                    callback();
                }
            },
            true);
    }
}

void TutorialVirtualCamera::StatusVirtualCameraOnChange()
{
    // An unset asset and an asset that holds no node both count as having no target.
    engine::Node* target = refTutorialCameraFollow ? refTutorialCameraFollow->Value().Get() : nullptr;
    bool follow = target != nullptr;
    UpdateStatusCamera(follow);
    // Without a target, the camera's follow reference and m_currentFollow keep their last values;
    // only the choice of camera changes.
    if (follow)
    {
        m_currentFollow = engine::Ref<engine::Node>(target);
        if (engine::VirtualCamera* camera = cameraFollow.Get())
        {
            camera->follow = engine::Ref<engine::Node>(target);
        }
    }
}

void TutorialVirtualCamera::UpdateStatusCamera(bool cameraFollowEnabled)
{
    engine::VirtualCamera* followCamera = cameraFollow.Get();
    engine::VirtualCamera* freeCamera = cameraFreeMove.Get();
    if (BoolAsset::ValueOf(toggleEnableTutorialCamera.Get()))
    {
        // The free camera takes over the pose before it is switched on, so the view carries on
        // from where the follow camera stood. Local values are copied, so the two match in the
        // world only if their parents have the same transform.
        if (!cameraFollowEnabled && followCamera && freeCamera)
        {
            engine::Node& from = followCamera->GetNode();
            engine::Node& to = freeCamera->GetNode();
            to.SetLocalPosition(from.GetLocalPosition());
            to.SetLocalRotation(from.GetLocalRotation());
        }
        if (followCamera)
        {
            followCamera->SetEnabled(cameraFollowEnabled);
        }
        if (freeCamera)
        {
            freeCamera->SetEnabled(!cameraFollowEnabled);
        }
        return;
    }
    // With the toggle off, the argument no longer matters and both cameras go off.
    if (followCamera)
    {
        followCamera->SetEnabled(false);
    }
    if (freeCamera)
    {
        freeCamera->SetEnabled(false);
    }
}

void TutorialVirtualCamera::ChangeSizeCam(
    float targetSize, engine::Vector3 targetOffset, engine::VirtualCamera* cam, engine::Ease ease)
{
    if (cam == nullptr)
    {
        return;
    }
    // Starting from the current values, not from the nominal zoom sizes, lets a zoom that
    // interrupts another continue without a jump.
    float startSize = cam->lens.orthographicSize;
    engine::Vector3 startOffset = cam->followOffset;
    float sizeChange = targetSize - startSize;
    engine::Vector3 offsetChange = targetOffset - startOffset;

    engine::TweenManager& tweens = engine::TweenManager::Get();
    // Ends the earlier zoom, which has this node as its target; otherwise two tweens would write
    // the same size and offset in turn.
    tweens.Kill(cam->GetNode(), false);

    // Equal zoom sizes would divide by zero: such a zoom, like one already at its target, is done at once.
    float range = m_maxOrthographicSize - m_minOrthographicSize;
    // With sizes 8 and 14 the range is 6: going from 14 to 8 takes 6 * 0.5 / 6 = 0.5 s, and from
    // 11 to 8 takes 0.25 s. The absolute value is needed because zooming in gives a negative
    // change.
    float duration = range != 0.0f ? std::abs(sizeChange * 0.5f / range) : 0.0f;
    // The lambdas hold this reference instead of the raw pointer and check it at each call, since
    // the camera may be destroyed while the tween runs.
    engine::Ref<engine::VirtualCamera> camera(cam);
    auto finish = [camera, targetSize, targetOffset] {
        if (engine::VirtualCamera* live = camera.Get())
        {
            live->lens.orthographicSize = targetSize;
            live->followOffset = targetOffset;
        }
    };
    // The negated comparison also catches NaN, and the second test catches infinity. Duration
    // depends on the size alone, so when the size already matches, a differing offset is applied
    // at once instead of being tweened.
    if (!(duration > 0.0f) || !std::isfinite(duration))
    {
        finish();
        return;
    }
    tweens
        .Virtual(
            0.0f,
            1.0f,
            duration,
            [camera, startSize, sizeChange, startOffset, offsetChange](float value) {
                if (engine::VirtualCamera* live = camera.Get())
                {
                    // The tween value runs from 0 to 1 and scales both changes: from 14 to 8, a
                    // value of 0.5 gives 14 - 6 * 0.5 = 11. Size and offset therefore arrive
                    // together.
                    live->lens.orthographicSize = startSize + sizeChange * value;
                    live->followOffset = startOffset + offsetChange * value;
                }
            })
        .SetEase(ease)
        .SetTarget(cam->GetNode())
        .OnComplete(finish);
}

void TutorialVirtualCamera::Describe(engine::TypeBuilder<TutorialVirtualCamera>& type)
{
    // m_currentFollow is not registered, as StatusVirtualCameraOnChange sets it at run time.
    type.Field("camPriority", &TutorialVirtualCamera::camPriority)
        .Field("rotateDefault", &TutorialVirtualCamera::rotateDefault)
        .Field("defaultSizeCameraFollow", &TutorialVirtualCamera::defaultSizeCameraFollow)
        .Field("cameraFollow", &TutorialVirtualCamera::cameraFollow)
        .Field("cameraFreeMove", &TutorialVirtualCamera::cameraFreeMove)
        .Field("cameraShowCase", &TutorialVirtualCamera::cameraShowCase)
        .Field("cameraShowCaseWrapperAnimation", &TutorialVirtualCamera::cameraShowCaseWrapperAnimation)
        .Field("refTutorialCameraFollow", &TutorialVirtualCamera::refTutorialCameraFollow)
        .Field("toggleEnableTutorialCamera", &TutorialVirtualCamera::toggleEnableTutorialCamera)
        .Field("m_minOrthographicSize", &TutorialVirtualCamera::m_minOrthographicSize)
        .Field("m_maxOrthographicSize", &TutorialVirtualCamera::m_maxOrthographicSize)
        .Field("m_offsetZoomIn", &TutorialVirtualCamera::m_offsetZoomIn)
        .Field("m_offsetZoomOut", &TutorialVirtualCamera::m_offsetZoomOut);
}

} // namespace game
