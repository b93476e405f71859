/*
 * Starts legacy animation clips by their index in `arrState` and runs a stored callback when the
 * clip sends its end event. The play calls all go through PlayClip, which decides whether a
 * request is accepted; PlayWithCallBack stores its callback only then. The event reaches
 * OnClipEvent, which passes it to HandlePlayEndClip. With an empty `arrState` every index is
 * refused.
 */
#include "presentation/WrapperAnimation.h"

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Node.h"

namespace game
{

void WrapperAnimation::Play(int indexClip, bool force)
{
    PlayClip(indexClip, force, false);
}

void WrapperAnimation::PlayLoop(int indexClip, bool force)
{
    PlayClip(indexClip, force, true);
}

void WrapperAnimation::PlayWithCallBack(int indexClip, std::function<void()> callback, bool force)
{
    if (PlayClip(indexClip, force, false))
    {
        _callBackWhenEndClip = std::move(callback);
    }
}

void WrapperAnimation::HandlePlayEndClip()
{
    // Moved out first: the callback may play the next clip with a callback of its own.
    std::function<void()> callback = std::move(_callBackWhenEndClip);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly; a second
    // end event then finds nothing to run.
    _callBackWhenEndClip = nullptr;
    if (callback)
    {
        callback();
    }
}

bool WrapperAnimation::PlayClip(int indexClip, bool force, bool loop)
{
    // With three clips, indices 0 to 2 are accepted. Repeating the current one needs `force` even
    // after it has ended, because the end of a clip does not reset currentIndex.
    if (indexClip < 0 || indexClip >= static_cast<int>(arrState.size()) || (indexClip == currentIndex && !force))
    {
        return false;
    }
    // Recorded even without an animation, so a true result means the request was accepted, not
    // that a clip is running.
    currentIndex = indexClip;
    if (engine::LegacyAnimation* animation = targetAnimation.Get())
    {
        animation->wrapMode = loop ? engine::WrapMode::Loop : engine::WrapMode::Once;
        animation->cullingType = engine::AnimationCullingType::AlwaysAnimate;
        animation->clip = arrState[indexClip];
        animation->Play(animation->clip);
    }
    return true;
}

void WrapperAnimation::StartDev()
{
    if (!targetAnimation)
    {
        targetAnimation = GetNode().GetComponent<engine::LegacyAnimation>();
    }
    engine::LegacyAnimation* animation = targetAnimation.Get();
    if (animation == nullptr)
    {
        return;
    }
    animation->playAutomatically = false;
    animation->animatePhysics = false;
    // Emptied first, so that running this again does not list the clips twice.
    arrState.clear();
    for (const engine::AnimationClip& clip : animation->clips)
    {
        arrState.push_back(clip.name);
    }
}

void WrapperAnimation::OnClipEvent(const engine::ClipEvent& event)
{
    if (event.function == "HandlePlayEndClip")
    {
        HandlePlayEndClip();
    }
}

void WrapperAnimation::Describe(engine::TypeBuilder<WrapperAnimation>& type)
{
    type.Field("targetAnimation", &WrapperAnimation::targetAnimation)
        .Field("arrState", &WrapperAnimation::arrState)
        .Field("indexNumber", &WrapperAnimation::indexNumber);
}

} // namespace game
