/*
 * Plays a panel's opening, closing and tab animations from dev buttons. Show and Hide go through
 * Set, which triggers the two animators and then calls PlayClip; the tab methods call PlayClip
 * alone and leave the animators as they are.
 */
#pragma once

#include "DevButtons.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "presentation/WrapperAnimation.h"

namespace game
{

/// A mock upgrade panel: `Show` and `Hide` set "_isShow" / "_isHide" on both animators and play clip 2 of
/// the panel's wrapper; `GeneralTab` plays clip 2, `PermanentTab` clip 1.
class ViewUpgradeCustom : public engine::Behaviour
{
public:
    engine::Ref<engine::Animator> viewAnimator;
    engine::Ref<engine::Animator> contentAnimator;
    engine::Ref<WrapperAnimation> panelWrapperAnimation;

    static void Describe(engine::TypeBuilder<ViewUpgradeCustom>& type)
    {
        type.Field("viewAnimator", &ViewUpgradeCustom::viewAnimator)
            .Field("contentAnimator", &ViewUpgradeCustom::contentAnimator)
            .Field("panelWrapperAnimation", &ViewUpgradeCustom::panelWrapperAnimation);
    }

    void Show() { Set("_isShow"); }

    void Hide() { Set("_isHide"); }

    void GeneralTab() { PlayClip(2); }

    void PermanentTab() { PlayClip(1); }

    void OnEnable() override
    {
        _buttons.Add(
            *this,
            "ViewUpgradeCustom",
            {{"Show", [this] { Show(); }},
             {"Hide", [this] { Hide(); }},
             {"GeneralTab", [this] { GeneralTab(); }},
             {"PermanentTab", [this] { PermanentTab(); }}});
    }

    void OnDisable() override { _buttons.Remove(); }

private:
    // Each animator is optional, and a missing one does not hold back the other. The clip is
    // played even when neither is set, and it is the one GeneralTab uses, whichever tab was played
    // before.
    void Set(const char* trigger)
    {
        for (auto* animator : {viewAnimator.Get(), contentAnimator.Get()})
        {
            if (animator != nullptr)
            {
                animator->SetTrigger(trigger);
            }
        }
        PlayClip(2);
    }

    void PlayClip(int index)
    {
        // The wrapper is optional too: without it the triggers are still set and no clip plays.
        if (WrapperAnimation* wrapper = panelWrapperAnimation.Get())
        {
            wrapper->Play(index);
        }
    }

    DevButtons _buttons;
};

} // namespace game
