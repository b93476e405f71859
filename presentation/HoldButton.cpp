/*
 * Repeats a button's click while it is held. OnPointerDown sets the pressed look, shows the effect
 * and starts RepeatClick, which calls HandleButtonClick after each shrinking delay. Release,
 * ClearStateButton and OnDisable stop that routine through m_routine, and LateUpdate watches for
 * the screen closing under the finger. Awake must have stored the button and node before clicks
 * can be passed on.
 */
#include "presentation/HoldButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "framework/EasyPool.h"
#include "gamedata/GlobalVA.h"
#include "presentation/EasySound.h"

#include <algorithm>

namespace game
{

namespace
{

// Before the registry is set up (tools, tests of a lone button) no screen can close under a hold.
bool IsAnyViewShown()
{
    if (!GlobalVA::isInited())
    {
        return true;
    }
    BoolAsset* shown = GlobalVA::hasViewIsShow();
    return shown == nullptr || shown->Value();
}

} // namespace

void HoldButton::HandleButtonClick()
{
    if (isStateDisable())
    {
        return;
    }
    if (engine::ui::Button* button = _button.Get())
    {
        button->onClick.Invoke();
    }
    ShowEffectClickButton();
}

void HoldButton::ShowEffectClickButton()
{
    if (nameEffectClickButton.empty())
    {
        return;
    }
    engine::Node* copy = EasyPool::Get(nameEffectClickButton, _thisObject.Get());
    engine::ParticleSystem* burst = copy ? copy->GetComponent<engine::ParticleSystem>() : nullptr;
    // The sound plays even when the pooled copy has no particles.
    PlayClickSound();
    if (burst == nullptr)
    {
        // A copy without particles would never go back: return it now instead of growing the pool.
        EasyPool::Return(copy);
        return;
    }
    burst->Clear();
    burst->Stop();
    burst->Play();
    // The copy goes back to the pool only after the burst's duration, so the particles can play
    // out.
    EasyPool::Return(copy, burst->duration);
}

void HoldButton::PlayClickSound()
{
    EasySound::PlaySound("Button_Upgrade", true, EasySound::SfxGroup());
}

void HoldButton::ClearStateButton()
{
    _isPress = false;
    StopRepeat();
}

void HoldButton::Awake()
{
    if (useAnimator)
    {
        EnableButtonAnimation();
    }
    _thisObject = &GetNode();
    _button = GetNode().GetComponent<engine::ui::Button>();
}

void HoldButton::OnDisable()
{
    ButtonAnimation::OnDisable();
    StopAllRoutines();
    m_routine = {};
    _isPress = false;
}

void HoldButton::LateUpdate()
{
    // Checked every frame because a closing screen need not send a pointer-up or pointer-exit.
    if (_isPress && !IsAnyViewShown())
    {
        ClearStateButton();
    }
}

void HoldButton::OnPointerDown(const engine::ui::PointerEventData& /*data*/)
{
    // Set before the Disabled test, so isPress reports the finger even on a Disabled button.
    _isPress = true;
    if (isStateDisable())
    {
        return;
    }
    SetStatePress();
    // Tested again after SetStatePress, so a button that is Disabled by then shows no effect and
    // starts no repeats.
    if (isStateDisable())
    {
        return;
    }
    ShowEffectClickButton();
    // Ends any earlier repeat routine, so that two never click at once.
    StopRepeat();
    if (GetNode().IsActiveInHierarchy())
    {
        m_routine = StartRoutine(RepeatClick());
    }
}

void HoldButton::OnPointerUp(const engine::ui::PointerEventData& /*data*/)
{
    Release();
}

void HoldButton::OnPointerExit(const engine::ui::PointerEventData& /*data*/)
{
    Release();
}

void HoldButton::Release()
{
    // A Disabled look is left as it is; setting Normal here would make the button look usable
    // again.
    if (!isStateDisable())
    {
        SetStateNormal();
    }
    _isPress = false;
    StopRepeat();
}

void HoldButton::StopRepeat()
{
    StopRoutine(m_routine);
}

engine::Routine HoldButton::RepeatClick()
{
    float delay = maxRepeatDelay;
    co_await engine::WaitSeconds{delay};
    while (!isStateDisable())
    {
        HandleButtonClick();
        if (delay > minRepeatDelay)
        {
            SetStatePress();
            delay = std::max(minRepeatDelay, delay * (1.0f - acceleration));
        }
        co_await engine::WaitSeconds{delay};
    }
}

void HoldButton::Describe(engine::TypeBuilder<HoldButton>& type)
{
    type.Base<ButtonAnimation>()
        .Field("nameEffectClickButton", &HoldButton::nameEffectClickButton)
        .Field("acceleration", &HoldButton::acceleration)
        .Field("maxRepeatDelay", &HoldButton::maxRepeatDelay)
        .Field("minRepeatDelay", &HoldButton::minRepeatDelay);
}

} // namespace game
