/*
 * Drives one upgrade row through two independent paths. Load binds the elements both paths use, so
 * it comes first. The price path stores a price and derives the button's state from the player's
 * money. The fill path moves the bar either directly, after killing a running tween, or through
 * one tween that is kept and restarted for later targets. The tween's completion callback reads
 * the row's current target, so the row must stay at one address.
 */
#include "UpgradeButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/UserInfo.h"
#include "presentation/GameUtilities.h"
#include "presentation/HoldButton.h"
#include "presentation/ParticleControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game
{

UpgradeButton::UpgradeButton()
{
    _moneyUpgrade.SetValue(0.0);
}

void UpgradeButton::Load(PrefabModule* module)
{
    m_module = module;
    if (module == nullptr)
    {
        return;
    }
    m_upgradeBtn = module->GetElementT<engine::ui::Button>("upgradeBtn");
    m_moneyUpgradeTxt = module->GetElementT<engine::ui::Text>("moneyUpgradeTxt");
    m_btnAnimator = module->GetElementT<engine::Animator>("btnAnimator");
    m_fillProgress = module->GetElementT<engine::ui::Progressor>("fillProgress");
    m_particleFill = module->GetElementT<ParticleControl>("particleFill", false);
    m_upgradeVS = module->GetElementT<VisualState>("upgradeVs", false);
    m_holdBtn = GameUtilities::AddHoldButton(m_upgradeBtn.Get(), true);
    // Records once whether the layout has the optional particle.
    m_particleFillCached = static_cast<bool>(m_particleFill);
    if (ParticleControl* particle = m_particleFill.Get())
    {
        particle->Preload();
        particle->ClearSkipFirstTime();
    }
    _moneyUpgrade.SetValue(0.0);
}

// State 1 is the max look; a row without the optional "upgradeVs" element never reports it.
bool UpgradeButton::IsMaxLook() const
{
    return m_upgradeVS && m_upgradeVS->State() == 1;
}

void UpgradeButton::ResetButtonUpgrade(const std::optional<Money>& money, bool isMaxLvl)
{
    if (VisualState* look = m_upgradeVS.Get())
    {
        look->SetState(isMaxLvl ? 1 : 0, true);
    }
    // Without a price the stored one stays and is used again by the refresh below.
    if (money)
    {
        _moneyUpgrade.SetValue(money->numberValue());
    }
    RefreshStateButtonUpgrade();
}

void UpgradeButton::RefreshStateButtonUpgrade()
{
    // Leaves the price text and button alone in the max look. A row without a look element is
    // treated as normal.
    if (m_upgradeVS && m_upgradeVS->State() != 0)
    {
        return;
    }
    if (engine::ui::Text* price = m_moneyUpgradeTxt.Get())
    {
        price->SetText(SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(_moneyUpgrade.numberValue()));
    }
    HoldButton* hold = m_holdBtn.Get();
    if (hold == nullptr)
    {
        return;
    }
    hold->ClearButtonAnimation();
    // Having exactly the price is enough: money 100 against price 100 gives the normal state.
    if (ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney) >= _moneyUpgrade.numberValue())
    {
        hold->SetStateNormal();
    }
    else
    {
        hold->SetStateDisable();
    }
}

float UpgradeButton::Clamp01(float value)
{
    // std::clamp would pass NaN through, because its comparisons with NaN are all false.
    if (std::isnan(value))
    {
        return 0.0f;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

bool UpgradeButton::Approximately(float a, float b)
{
    // The tolerance scales with the larger value: near 0.5 it is about 0.0000005. The tiny floor
    // lets 0 match 0, since the strict comparison below would fail with a tolerance of 0.
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

// Works on the bar bound by Load, whichever bar is passed.
void UpgradeButton::SetPercentFillProgress(engine::ui::Progressor* /*fillProgress*/, float percent, bool instantUpdate)
{
    SetPercentFillProgressClamp01(percent, instantUpdate);
}

void UpgradeButton::SetPercentFillProgressClamp01(float percent, bool instantUpdate)
{
    // A tween still running would overwrite the value set below on its next update.
    ClearEffectFillProgress();
    if (engine::ui::Progressor* bar = m_fillProgress.Get())
    {
        bar->SetValue(Clamp01(percent), instantUpdate);
    }
}

void UpgradeButton::SetPercentFillProgressNoClamp(float percent, bool instantUpdate)
{
    ClearEffectFillProgress();
    if (engine::ui::Progressor* bar = m_fillProgress.Get())
    {
        bar->SetValue(std::isnan(percent) ? 0.0f : percent, instantUpdate);
    }
}

void UpgradeButton::SetPercentFillWithTween(float fillAmount, float timeDoing)
{
    SetPercentFillWithTween(m_fillProgress.Get(), fillAmount, timeDoing);
}

void UpgradeButton::SetPercentFillWithTween(engine::ui::Progressor* fillProgress, float fillAmount, float timeDoing)
{
    if (fillProgress == nullptr)
    {
        return;
    }
    const float target = Clamp01(fillAmount);
    // An empty bar is set at once, without a tween or particle.
    if (Approximately(target, 0.0f))
    {
        ClearEffectFillProgress();
        fillProgress->SetProgress(0.0f, true);
        return;
    }
    // Compares with the last requested target, not the bar's position, so repeating a request in
    // mid-fill doesn't restart it.
    if (Approximately(target, m_upgradeFillAmount))
    {
        return;
    }
    m_upgradeFillAmount = target;
    // Starts from where the bar stands now. If a fill towards 0.6 has reached 0.4 when 0.8 is
    // asked for, the new one runs from 0.4 to 0.8 without a jump.
    const float from = fillProgress->GetProgress();
    if (engine::FloatTween* tween = _tweenFillProgress.Get())
    {
        if (Approximately(from, m_upgradeFillAmount))
        {
            return;
        }
        if (ParticleControl* particle = m_particleFill.Get())
        {
            particle->TurnOn();
        }
        tween->ChangeValues(from, m_upgradeFillAmount, timeDoing);
        tween->Restart();
        return;
    }
    if (ParticleControl* particle = m_particleFill.Get())
    {
        particle->TurnOn();
    }
    // The callbacks hold Refs and test them on each use, as the bar or particle may be gone by
    // then.
    engine::Ref<engine::ui::Progressor> bar(fillProgress);
    engine::Ref<ParticleControl> effect = m_particleFill;
    engine::FloatTween& tween =
        engine::TweenManager::Get().Virtual(from, m_upgradeFillAmount, timeDoing, [bar](float v) {
            if (engine::ui::Progressor* target = bar.Get())
            {
                target->SetProgress(v, true);
            }
        });
    // The bar's node as target is what lets ClearEffectFillProgress find and kill this tween.
    // Auto-kill is off so that a finished tween can be restarted by the branch above.
    tween.SetEase(engine::Ease::OutSine).SetTarget(fillProgress->GetNode()).SetAutoKill(false).SetRecyclable(true);
    // Reads the target on completion, not on creation, so a restarted tween ends on its latest
    // value.
    tween.OnComplete([this, bar, effect] {
        if (engine::ui::Progressor* target = bar.Get())
        {
            target->SetProgress(m_upgradeFillAmount, true);
        }
        if (ParticleControl* particle = effect.Get())
        {
            particle->TurnOff();
        }
    });
    _tweenFillProgress = &tween;
}

void UpgradeButton::ClearEffectFillProgress()
{
    // The tween is recyclable, so its handle is dropped along with the kill; the next fill then
    // creates a new one.
    _tweenFillProgress = nullptr;
    if (engine::ui::Progressor* bar = m_fillProgress.Get())
    {
        engine::TweenManager::Get().Kill(bar->GetNode());
    }
    if (ParticleControl* particle = m_particleFill.Get())
    {
        particle->Preload();
    }
}

} // namespace game
