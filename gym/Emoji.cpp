/*
 * Runs one mood bubble from showing to return: PlayEmoji sets it up and starts LiveEmoji, which
 * waits out the duration and then starts HideAndCleanEmoji, which plays the closing animation and
 * calls HandleClean. Disabling the behaviour is the common way out, since OnDisable stops the
 * routines and hands the node to EasyPool. These paths share _returned and _lastTransformTarget,
 * which keep the return and the cleaning from repeating.
 */
#include "Emoji.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "framework/EasyPool.h"
#include "gamedata/AnimHash.h"
#include "gamedata/GlobalVA.h"
#include "presentation/LookAt.h"

namespace game
{

void Emoji::PlayEmoji(const std::string& sprite, engine::Node* targetTransform, float duration)
{
    _lastTransformTarget = targetTransform;
    // Starts a new loan from the pool. If this stayed true from the last showing, ReleaseEmoji
    // would skip the return.
    _returned = false;
    if (!thisTransform)
    {
        thisTransform = &GetNode();
    }
    if (SDK::LookAt* billboard = lookAt.Get())
    {
        auto* camera = dynamic_cast<engine::Component*>(GlobalVA::cameraGame());
        billboard->lookingTarget = camera ? &camera->GetNode() : nullptr;
    }
    SetEnabled(true);
    thisTransform->SetLocalEulerAngles(defaultRotation);
    if (SDK::LookAt* billboard = lookAt.Get())
    {
        billboard->autoUpdate = true;
    }
    if (engine::ui::Image* image = icon.Get())
    {
        image->SetEnabled(true);
        image->SetSprite(sprite);
    }
    if (engine::Animator* bubble = animator.Get())
    {
        bubble->SetEnabled(true);
        bubble->Play(AnimHash::emojiShow, 0, 0.0f);
    }
    // A replay before the time is up drops the old timer, which would otherwise end the new
    // showing early.
    if (_routineLiveEmoji)
    {
        StopRoutine(_routineLiveEmoji);
    }
    _routineLiveEmoji = StartRoutine(LiveEmoji(duration));
}

engine::Routine Emoji::LiveEmoji(float duration)
{
    // With a duration of 2 seconds the closing animation starts at 2 and cleaning follows at 3, as
    // kHideSeconds is 1.
    co_await engine::WaitSeconds{duration};
    _routineLiveEmoji = {};
    if (GetNode().IsActiveInHierarchy())
    {
        if (_routineHideAndCleanEmoji)
        {
            StopRoutine(_routineHideAndCleanEmoji);
        }
        _routineHideAndCleanEmoji = StartRoutine(HideAndCleanEmoji());
    }
    else
    {
        ReleaseEmoji();
    }
}

engine::Routine Emoji::HideAndCleanEmoji()
{
    if (engine::Animator* bubble = animator.Get())
    {
        bubble->Play(AnimHash::emojiHide, 0, 0.0f);
    }
    co_await engine::WaitSeconds{kHideSeconds};
    // Cleared first because HandleClean disables the bubble, and StopRoutines in OnDisable would
    // otherwise stop this routine from within itself.
    _routineHideAndCleanEmoji = {};
    HandleClean();
}

void Emoji::ReleaseEmoji()
{
    // Cleaning disables the bubble, and disabling releases it: return it once.
    if (!_returned)
    {
        _returned = true;
        EasyPool::Return(&GetNode());
    }
    if (_lastTransformTarget)
    {
        HandleClean();
    }
}

void Emoji::HandleClean()
{
    // Must precede SetEnabled(false): that re-enters ReleaseEmoji through OnDisable, where a
    // target still set would call HandleClean again.
    _lastTransformTarget.Reset();
    // Disabling runs OnDisable, which gives the bubble back to its pool.
    SetEnabled(false);
    if (SDK::LookAt* billboard = lookAt.Get())
    {
        billboard->autoUpdate = false;
    }
    if (engine::ui::Image* image = icon.Get())
    {
        image->SetEnabled(false);
    }
    if (engine::Animator* bubble = animator.Get())
    {
        bubble->SetEnabled(false);
    }
}

void Emoji::Update()
{
    if (SDK::LookAt* billboard = lookAt.Get())
    {
        billboard->LookAtUpdate();
    }
}

void Emoji::StopRoutines()
{
    if (_routineLiveEmoji)
    {
        StopRoutine(_routineLiveEmoji);
    }
    if (_routineHideAndCleanEmoji)
    {
        StopRoutine(_routineHideAndCleanEmoji);
    }
    _routineLiveEmoji = {};
    _routineHideAndCleanEmoji = {};
}

void Emoji::OnDisable()
{
    StopRoutines();
    ReleaseEmoji();
}

void Emoji::Describe(engine::TypeBuilder<Emoji>& type)
{
    type.Field("thisTransform", &Emoji::thisTransform)
        .Field("animator", &Emoji::animator)
        .Field("icon", &Emoji::icon)
        .Field("lookAt", &Emoji::lookAt)
        .Field("defaultRotation", &Emoji::defaultRotation);
}

} // namespace game
