/*
 * Holds the steps that offer popups share: playing clips, handing over after a hide, granting and
 * animating money, reading design values, logging and running commands. The value lookups and the
 * money effect have fallbacks for missing game data or a missing scene controller, so callers need
 * no checks of their own. `HideThenHandOver` ties a popup's next step to the end of its hide clip.
 */
#include "ViewOfferBase.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "framework/ApiSystem.h"
#include "framework/BoolAsset.h"
#include "framework/VEvent.h"
#include "framework/VUtils.h"
#include "gamedata/DesignTables.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gym/Vexa_Controller.h"
#include "presentation/AnimEvents.h"
#include "presentation/VFXReceiveMoneyControl.h"
#include "screens/main/IncomeModelLink.h"

#include <array>
#include <charconv>

namespace game
{

std::string ViewOfferBase::ShortestText(float value)
{
    std::array<char, 32> buffer{};
    // Without a format, `to_chars` writes the shortest text that reads back as the same float,
    // with no trailing zeros and no influence from the locale: 5.0f gives "5" and 2.5f gives
    // "2.5". `end` marks the length, as no terminator is written.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

void ViewOfferBase::HideThenHandOver(std::function<void()> afterHide)
{
    GlobalApi::Vibration_PlayTriggerPopupVibration();
    DropAfterHide();
    AnimEvents* events = m_animEvent.Get();
    // With no event source nothing would report the end of the clip, so the hand-over runs at once
    // rather than never.
    if (events == nullptr)
    {
        PlayFromStart(kHide);
        afterHide();
        return;
    }
    // Registered before the clip starts, so its finish event finds the action in place.
    events->AddActionEvent(
        eventAnimViewHideFinish, Action(*this, [afterHide = std::move(afterHide)] { afterHide(); }), false);
    PlayFromStart(kHide);
}

void ViewOfferBase::PlayFromStart(std::string_view state)
{
    Prepare();
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play(state, 0, 0.0f);
    }
}

void ViewOfferBase::FlyMoney(VEvent* arrival)
{
    Vexa_Controller* root = Vexa_Controller::instance();
    VFXReceiveMoneyControl* fx = root ? root->receiveMoneyControlFx.Get() : nullptr;
    // Without the effect there is no landing to wait for, so the arrival event fires at once and
    // its listeners still run.
    if (fx == nullptr)
    {
        VUtils::SafeTrigger(arrival);
        return;
    }
    // The effect may finish after the caller is done, so the action keeps a reference instead of
    // the raw pointer.
    engine::Ref<VEvent> event(arrival);
    fx->ShowReceiveMoneyFx(Action([event] { VUtils::SafeTrigger(event.Get()); }), "");
}

void ViewOfferBase::HoldMoneyCounter()
{
    if (GlobalVA::isInited() && GlobalVA::changeMoneyUIAsset())
    {
        // This only sets the flag to false; no helper here sets it back to true.
        GlobalVA::changeMoneyUIAsset()->SetValue(false);
    }
}

bool ViewOfferBase::GrantMoney(double amount)
{
    return ApiSystem::Execute<bool>(UserInfo::CMD_AddUserMoneyBonus, amount);
}

void ViewOfferBase::SetAcceptable(engine::ui::Button* accept, bool acceptable)
{
    if (accept != nullptr)
    {
        accept->interactable = acceptable;
    }
}

float ViewOfferBase::MiscFloat(const char* key, float defaultValue)
{
    DsMiscAsset* misc = GlobalVA::isInited() ? GlobalVA::dsMiscAsset() : nullptr;
    // The default serves twice: as the result when there is no table, and as the argument passed
    // to the lookup. The express offer passes 0, so without a table its text says "0 MINUTES".
    return misc ? misc->GetValueFloat(key, defaultValue) : defaultValue;
}

int ViewOfferBase::MiscInt(const char* key, int defaultValue)
{
    DsMiscAsset* misc = GlobalVA::isInited() ? GlobalVA::dsMiscAsset() : nullptr;
    return misc ? misc->GetValueInt(key, defaultValue) : defaultValue;
}

double ViewOfferBase::IncomePerMin()
{
    // Read anew at each call, so two calls may differ if the income changes between them.
    return IncomeModelLink::Read().actualIncomePerMin;
}

void ViewOfferBase::Log(const std::string& name, const std::vector<Dynamic>& keyValuePairs)
{
    GlobalApi::AnalyticSystemLogFirebaseUnity(name, keyValuePairs);
}

void ViewOfferBase::LogBoth(const std::string& name)
{
    // `Log` reaches only the second of these services; this one sends the bare name to both,
    // without key-value pairs.
    GlobalApi::AnalyticSystemLogAppsflyer(name, {});
    GlobalApi::AnalyticSystemLogFirebaseUnity(name, {});
}

void ViewOfferBase::Execute(const char* command)
{
    ApiSystem::Execute(command, ApiSystem::NO_PARAMS());
}

} // namespace game
