/*
 * Hands the tuned income factor to the player state at start-up, then runs the popup that offers
 * the double profit. A message opens it, and the minutes read at that moment are both shown and
 * passed on when the player accepts. Accepting ends in the same closing step as declining, so the
 * hide and the return to the main screen exist once. That step works only while the open flag is
 * up, so the flag has to stay up until it is reached.
 */
#include "ViewRewardX2.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/DsMiscKey.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/UserInfo.h"
#include "presentation/GameUtilities.h"

namespace game
{
namespace
{

constexpr std::string_view kOpenEvent = "GE_Rewardx2";

std::string Fill(std::string_view pattern, const std::string& value)
{
    std::string text(pattern);
    // Only the first placeholder is replaced, and a pattern without one comes back unchanged. The
    // pattern " {0} Minutes" with "2.5" gives " 2.5 Minutes".
    const size_t at = text.find("{0}");
    if (at != std::string::npos)
    {
        text.replace(at, 3, value);
    }
    return text;
}

} // namespace

void ViewRewardX2::StartComponent()
{
    // The factor first, before anything that can fail: a player without it earns nothing.
    const float factor = MiscFloat(DsMiscKey::RewardMultiplyProfitFactor, 0.0f);
    // The factor is handed over once per component, however often start-up runs and whether or not
    // the layout loads.
    if (!_factorSet)
    {
        _factorSet = true;
        ApiSystem::Execute<bool>(UserInfo::CMD_SetFactorRewardMoney, factor);
    }
    // The loaded view is itself the run-once mark, so while it is empty a further start-up tries
    // the load again.
    if (m_view)
    {
        return;
    }
    if (!LoadView("viewAnimator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_claimBtn = view.GetElementT<engine::ui::Button>("claimBtn");
    m_nothanksBtn = view.GetElementT<engine::ui::Button>("nothanksBtn");
    m_timeRewardTxt = view.GetElementT<engine::ui::Text>("timeRewardTxt");
    m_backBtn = view.GetElementT<engine::ui::Button>("backBtn");
    m_rewardBtnVs = view.GetElementT<VisualState>("rewardBtnVs");
    m_multiplyProfitTimesTxt = view.GetElementT<engine::ui::Text>("multiplyProfitTimesTxt");
    _status = false;
    InitCoreOptimizeUI(&view, canvasRender.Get());
    _isShowingAd = false;
    for (auto [button, click] :
         {std::pair{m_claimBtn.Get(), &ViewRewardX2::OnClickClaimsBtn},
          std::pair{m_nothanksBtn.Get(), &ViewRewardX2::OnClickNoThanksBtn},
          std::pair{m_backBtn.Get(), &ViewRewardX2::OnClickNoThanksBtn}})
    {
        if (button != nullptr)
        {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(*this, [this, click] { (this->*click)(); });
        }
    }
    GameUtilities::AddButtonAnimation(m_claimBtn.Get());
    GameUtilities::AddButtonAnimation(m_nothanksBtn.Get());
    if (engine::ui::Text* line = m_multiplyProfitTimesTxt.Get())
    {
        // Written once, from the factor read at this start-up; ShowView refreshes only the
        // minutes.
        line->SetText(Fill(kFactorLine, ShortestText(factor)));
    }
}

void ViewRewardX2::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name == kOpenEvent)
    {
        ShowView();
    }
}

void ViewRewardX2::ShowView()
{
    // A second open message while the popup is up is ignored, so the minutes on offer do not
    // change under the player.
    if (_status)
    {
        return;
    }
    _status = true;
    _isShowingAd = false;
    // Drops the return to the main screen left over from a hide that is still playing.
    DropAfterHide();
    GlobalApi::Vibration_PlayTriggerPopupVibration();
    Log("reward_doubleprofit_open");
    // Kept in the field so that accepting passes on the same number the text shows, even if the
    // tuning changes in between.
    _nMinutesReward = MiscFloat(DsMiscKey::RewardMultiplyProfitTime, 1.0f);
    if (engine::ui::Text* minutes = m_timeRewardTxt.Get())
    {
        minutes->SetText(Fill(" {0} Minutes", ShortestText(_nMinutesReward)));
    }
    if (VisualState* look = m_rewardBtnVs.Get())
    {
        look->SetState(1, true);
    }
    PlayFromStart(kShow);
}

void ViewRewardX2::OnClickClaimsBtn()
{
    // After an accept or a decline the open flag is down, so taps during the hide clip are not
    // rewarded.
    if (_isShowingAd || !_status)
    {
        return;
    }
    _isShowingAd = true;
    ReceiveRewardAd(true);
    Log("reward_doubleprofit_click");
    GlobalApi::Vibration_PlayClickButtonVibration();
}

void ViewRewardX2::ReceiveRewardAd(bool success)
{
    // Without success the popup stays open and the claim button can be used again.
    if (!success)
    {
        _isShowingAd = false;
        return;
    }
    ApiSystem::Execute<bool>(UserInfo::CMD_SetOverMoneyX2Moment, _nMinutesReward);
    Log("reward_received", {std::string("type"), std::string("double_reward")});
    // Closes through the decline path, which also lowers the ad flag. The open flag must still be
    // up here, or that path would return early and leave the popup on screen.
    OnClickNoThanksBtn();
}

void ViewRewardX2::OnClickNoThanksBtn()
{
    if (!_status)
    {
        return;
    }
    // Lowered before the hide starts, since without an animation relay the hand-over runs inside
    // the call below.
    _status = false;
    _isShowingAd = false;
    HideThenHandOver([this] { HandleNoThanksBtn(); });
}

void ViewRewardX2::HandleNoThanksBtn()
{
    // Runs after the hide for both answers, so the main screen takes over only when the popup is
    // gone.
    SendGameEvent(GEMessageName::GE_Main);
}

void ViewRewardX2::Describe(engine::TypeBuilder<ViewRewardX2>& type)
{
    type.Base<ViewBase>();
}

} // namespace game
