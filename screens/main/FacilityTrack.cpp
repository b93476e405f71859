/*
 * Fills a level bar by a reusable tween and switches its hold button by the player's money.
 * SetPercentFillWithTween records the target in storedFill before anything moves, and the tween,
 * its completion callback and ClearEffectFillProgress take their end value from there. Bind has to
 * run first, since every method does nothing for a part that is not set.
 */
#include "FacilityTrack.h"

#include "UpgradeButton.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Progressor.h"
#include "framework/ApiSystem.h"
#include "framework/VisualState.h"
#include "gamedata/UserInfo.h"
#include "presentation/GameUtilities.h"
#include "presentation/HoldButton.h"
#include "presentation/ParticleControl.h"

namespace game
{

void FacilityTrack::Bind(
    engine::ui::Progressor* progress, ParticleControl* fill, engine::ui::Button* upgrade, VisualState* maxLook)
{
    bar = progress;
    particle = fill;
    button = upgrade;
    look = maxLook;
    holdButton = GameUtilities::AddHoldButton(upgrade, true);
    if (fill != nullptr)
    {
        fill->Preload();
    }
}

void FacilityTrack::SetPercentFillWithTween(float fillAmount, float timeDoing)
{
    engine::ui::Progressor* progress = bar.Get();
    if (progress == nullptr)
    {
        return;
    }
    const float target = UpgradeButton::Clamp01(fillAmount);
    if (UpgradeButton::Approximately(target, 0.0f))
    {
        progress->SetProgress(0.0f, true);
        return;
    }
    // Refreshing with an unchanged level ends here, so it restarts neither the tween nor the
    // particle.
    if (UpgradeButton::Approximately(target, storedFill))
    {
        return;
    }
    storedFill = target;
    // Starts from what the bar shows, not from the previous target: a fill from 0.2 to 0.4
    // interrupted at 0.3 by a target of 0.6 runs from 0.3 to 0.6 without a jump.
    const float from = progress->GetProgress();
    if (engine::FloatTween* tween = fillTween.Get())
    {
        if (UpgradeButton::Approximately(from, storedFill))
        {
            return;
        }
        if (ParticleControl* fill = particle.Get())
        {
            fill->TurnOn();
        }
        tween->ChangeValues(from, storedFill, timeDoing);
        tween->Restart();
        return;
    }
    if (ParticleControl* fill = particle.Get())
    {
        fill->TurnOn();
    }
    engine::Ref<engine::ui::Progressor> liveBar(progress);
    engine::FloatTween& tween =
        engine::TweenManager::Get().Virtual(from, storedFill, timeDoing, [liveBar](float value) {
            if (engine::ui::Progressor* live = liveBar.Get())
            {
                live->SetProgress(value, false);
            }
        });
    // The tween survives its completion, which lets the branch above reuse it with new values. The
    // bar's node as target is what ClearEffectFillProgress kills it by.
    tween.SetEase(engine::Ease::OutSine).SetTarget(progress->GetNode()).SetAutoKill(false).SetRecyclable(true);
    // Reads storedFill on completion, so a reused tween lands on the latest target. It holds a
    // plain pointer to this track, which must therefore stay alive until the tween is killed.
    tween.OnComplete([this, liveBar] {
        if (engine::ui::Progressor* live = liveBar.Get())
        {
            live->SetProgress(storedFill, false);
        }
        if (ParticleControl* fill = particle.Get())
        {
            fill->TurnOff();
        }
    });
    fillTween = &tween;
}

void FacilityTrack::ClearEffectFillProgress()
{
    fillTween = nullptr;
    if (engine::ui::Progressor* progress = bar.Get())
    {
        engine::TweenManager::Get().Kill(progress->GetNode());
        progress->SetProgress(storedFill, true);
    }
    if (ParticleControl* fill = particle.Get())
    {
        fill->Preload();
    }
}

void FacilityTrack::SetPercentFillProgress(float percent, bool instantUpdate)
{
    // Goes first because a tween still running would overwrite the new value on its next step.
    ClearEffectFillProgress();
    if (engine::ui::Progressor* progress = bar.Get())
    {
        progress->SetValue(UpgradeButton::Clamp01(percent), instantUpdate);
    }
}

void FacilityTrack::RefreshButtonUpgrade(double price)
{
    HoldButton* hold = holdButton.Get();
    if (hold == nullptr || price < 0.0)
    {
        return;
    }
    // Having exactly the price is enough: 100 in hand for a price of 100 gives the normal state.
    if (ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney) >= price)
    {
        hold->SetStateNormal();
    }
    else
    {
        hold->SetStateDisable();
    }
}

void FacilityTrack::ResetButtonPhase()
{
    if (HoldButton* hold = holdButton.Get())
    {
        hold->ResetButtonAnimation();
    }
}

void FacilityTrack::SetMaxLook(bool isMax)
{
    if (VisualState* state = look.Get())
    {
        state->SetState(isMax ? 1 : 0, true);
    }
}

} // namespace game
