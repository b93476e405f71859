/*
 * Runs the popup that sells one room. A message brings the room to ShowView, which keeps its
 * details and index; RefreshUI then stores the price in _unlockMoney, and both the button's state
 * and the purchase work from that copy. While the popup is open, a money listener keeps the unlock
 * button in step with the balance. Buying and declining both leave through ClickCloseView. _status
 * guards both ends: a second show is ignored while it is set, and a close does nothing while it is
 * not.
 */
#include "ViewStoreUnlock.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/UserInfo.h"
#include "gym/DeptBase.h"
#include "gym/MapManager.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/GameUtilities.h"
#include "presentation/PanAndZoom.h"
#include "presentation/TutorialHandControl.h"
#include "services/VibrationController.h"

namespace game
{

void ViewStoreUnlock::StartComponent()
{
    if (!LoadView("viewAnimator", ""))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_exitBtn = view.GetElementT<engine::ui::Button>("exitBtn");
    m_unlockBtn = view.GetElementT<engine::ui::Button>("unlockBtn");
    m_nothanksBtn = view.GetElementT<engine::ui::Button>("nothanksBtn");
    m_storeNameTxt = view.GetElementT<engine::ui::Text>("storeNameTxt");
    m_unlockMoneyTxt = view.GetElementT<engine::ui::Text>("unlockMoneyTxt");
    m_iconImg = view.GetElementT<engine::ui::Image>("iconImg");
    m_vsIcon = view.GetElementT<VisualState>("vsIcon");
    InitCoreOptimizeUI(&view, canvasRender.Get());
    _btnAnim = GameUtilities::AddButtonAnimation(m_unlockBtn.Get());
    ListenMoney(true);
    if (engine::ui::Button* unlock = m_unlockBtn.Get())
    {
        // Clearing has to come before adding, or it would remove the popup's own listener too; the
        // two close buttons below follow the same order.
        unlock->onClick.RemoveAllListeners();
        unlock->onClick.AddListener(*this, [this] { ClickUnlockButton(); });
    }
    for (engine::ui::Button* close : {m_exitBtn.Get(), m_nothanksBtn.Get()})
    {
        if (close != nullptr)
        {
            close->onClick.RemoveAllListeners();
            close->onClick.AddListener(*this, [this] { ClickCloseView(); });
        }
    }
}

void ViewStoreUnlock::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name != GEMessageName::GE_StoreUnlock)
    {
        return;
    }
    // A message that carries no room is dropped, since there would be nothing to sell.
    if (DeptBase* dept = message.GetCustomObject<DeptBase>())
    {
        ShowView(dept->deptDetails, dept->deptIndexInDeptManager);
    }
}

void ViewStoreUnlock::ShowView(std::shared_ptr<DeptDetails> details, int deptIndex)
{
    // While one room is on offer, a message for another does not replace it.
    if (_status)
    {
        return;
    }
    // Has to be set before RefreshUI: RefreshUnlockButton returns early while it is false, and the
    // button would keep its old state.
    _status = true;
    // A close still waiting would hand back to the main screen over the shown popup.
    StopPendingHide();
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    _deptDetails = std::move(details);
    _deptIndex = deptIndex;
    RefreshUI();
    ApiSystem::Execute<bool>(PanAndZoom::CMD_PanAndZoomDeptPosition, deptIndex);
    PlayShow();
    ShowSuggestion();
    RefreshUnlockButton();
}

const std::string& ViewStoreUnlock::DeptId() const
{
    // The result is a reference, so the empty id needs a string that outlives the call.
    static const std::string none;
    return _deptDetails ? _deptDetails->id : none;
}

// Turns the id into the icon's state number: "STORE03" gives 2. An unknown id gives -1, and
// RefreshUI then leaves the icon as it was.
int ViewStoreUnlock::IconState(const std::string& deptId)
{
    static const char* const kIds[] = {"STORE01", "STORE02", "STORE03", "STORE04", "STORE05", "STORE06"};
    for (int i = 0; i < 6; ++i)
    {
        if (deptId == kIds[i])
        {
            return i;
        }
    }
    return -1;
}

void ViewStoreUnlock::RefreshUI()
{
    DsDeptAsset* table = _deptDetails ? _deptDetails->dsDept.Get() : nullptr;
    if (engine::ui::Text* name = m_storeNameTxt.Get())
    {
        // The name comes from the first row of the room's table; a row named "YOGA" reads "YOGA
        // ROOM". Without a table or rows only the suffix is shown.
        name->SetText(table && table->Count() > 0 ? (*table)[0].name + " ROOM" : std::string(" ROOM"));
    }
    const Money* price = DesignParse::GetPriceUnlockForDept(DeptId());
    // Copied out of the table, so later money changes and the purchase use the price that was
    // displayed.
    _unlockMoney = price ? std::optional<Money>(*price) : std::nullopt;
    if (engine::ui::Text* text = m_unlockMoneyTxt.Get())
    {
        text->SetText(
            _unlockMoney ? SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(_unlockMoney->numberValue()) : kNoPrice);
    }
    const int icon = IconState(DeptId());
    if (VisualState* look = m_vsIcon.Get(); look != nullptr && icon >= 0)
    {
        look->SetState(icon, true);
    }
    if (!_unlockMoney)
    {
        // Nothing to pay with: the command would refuse it anyway.
        if (ButtonAnimation* button = _btnAnim.Get())
        {
            button->SetStateDisable();
        }
    }
    // Without a price this returns at once, so the disabled state set just above remains.
    RefreshUnlockButton();
}

void ViewStoreUnlock::RefreshUnlockButton()
{
    // The money listener can call this while the popup is hidden; then, or without a price, the
    // button is left alone.
    if (!_status || !_unlockMoney)
    {
        return;
    }
    ButtonAnimation* button = _btnAnim.Get();
    if (button == nullptr)
    {
        return;
    }
    // Having exactly the price is enough: 500 in hand for a price of 500 enables the button.
    if (ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney) >= _unlockMoney->numberValue())
    {
        button->SetStateNormal();
    }
    else
    {
        button->SetStateDisable();
    }
}

void ViewStoreUnlock::ClickUnlockButton()
{
    const std::string id = DeptId();
    // A room that is already unlocked is not paid for again; the popup stays as it is.
    if (ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, id))
    {
        return;
    }
    const Dynamic price = _unlockMoney ? Dynamic(*_unlockMoney) : Dynamic();
    // The index goes along with id and price. If the command refuses, the popup stays open and
    // there is no vibration.
    if (!ApiSystem::Execute<bool>(UserInfo::CMD_UnlockDept, id, price, _deptIndex))
    {
        return;
    }
    Vibrate(VibrationController::CMD_Vibration_PlayTypeLightImpact);
    ClickCloseView();
}

void ViewStoreUnlock::ClickCloseView()
{
    if (!_status)
    {
        return;
    }
    // Sent on every close that gets past the check, after a purchase as well as after a refusal,
    // and before the closing starts.
    ApiSystem::Execute<bool>(MapManager::CMD_MapManager_ReloadBoxingRingModel);
    CloseTimed(false);
}

void ViewStoreUnlock::ShowSuggestion()
{
    if (!GlobalVA::isInited())
    {
        return;
    }
    SuggestInfo& suggestion = GlobalVA::suggestInfo();
    if (suggestion.dept == SuggestInfo::DeptSuggest::None || suggestion.dept != _deptSuggestion)
    {
        return;
    }
    // The request is used up before the tutorial check, so one that arrives during the tutorial is
    // dropped and does not bring up the hand at a later opening.
    suggestion.dept = SuggestInfo::DeptSuggest::None;
    if (!TutorialFinished())
    {
        return;
    }
    TutorialHandControl& hand = TutorialHandControl::On(GetNode());
    tutorialHandControl = &hand;
    hand.InitSuggestion();
    engine::ui::RectTransform* target =
        m_unlockBtn ? m_unlockBtn->GetNode().GetComponent<engine::ui::RectTransform>() : nullptr;
    hand.SetTransformFollow(target, target);
    hand.PlayAnimationHand();
    // The order must match the array in HideSuggestionHand, because the position ties each button
    // to its slot in _handListeners.
    engine::ui::Button* buttons[] = {m_unlockBtn.Get(), m_exitBtn.Get(), m_nothanksBtn.Get()};
    for (int i = 0; i < 3; ++i)
    {
        if (buttons[i] != nullptr)
        {
            // Removes what an earlier showing may have left in the slot, so reopening does not
            // stack listeners.
            buttons[i]->onClick.RemoveListener(_handListeners[i]);
            _handListeners[i] = buttons[i]->onClick.AddListener(*this, [this] { HideSuggestionHand(); });
        }
    }
}

// A tap on any of the three buttons ends up here, and the listeners come off all three, not just
// the one tapped.
void ViewStoreUnlock::HideSuggestionHand()
{
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->Hide();
    }
    engine::ui::Button* buttons[] = {m_unlockBtn.Get(), m_exitBtn.Get(), m_nothanksBtn.Get()};
    for (int i = 0; i < 3; ++i)
    {
        if (buttons[i] != nullptr)
        {
            buttons[i]->onClick.RemoveListener(_handListeners[i]);
        }
        _handListeners[i] = 0;
    }
}

void ViewStoreUnlock::TestShow()
{
    const InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    // The bounds are checked first because the index comes from an editable field; it then serves
    // both as the position in the studio's list and as the room index.
    if (studio == nullptr || debugStoreIndexTest < 0 || debugStoreIndexTest >= static_cast<int>(studio->Value.size()))
    {
        return;
    }
    ShowView(studio->Value[static_cast<size_t>(debugStoreIndexTest)], debugStoreIndexTest);
}

void ViewStoreUnlock::ListenMoney(bool listen)
{
    VEvent* money = userMoneyOnChange.Get();
    // Asking for the state already in force does nothing, so StartComponent, OnEnable, OnDisable
    // and OnDestroy can each call this without doubling or over-removing the listener.
    if (money == nullptr || listen == _moneyListening)
    {
        return;
    }
    _moneyListening = listen;
    // Built anew on each call from the same object and method, which is what lets the removal find
    // the listener added earlier.
    const Action refresh(this, &ViewStoreUnlock::RefreshUnlockButton);
    if (listen)
    {
        money->AddListener(refresh);
    }
    else
    {
        money->RemoveListener(refresh);
    }
}

void ViewStoreUnlock::OnEnable()
{
    ViewBase::OnEnable();
    // Before the view is loaded there is no button to refresh; StartComponent subscribes by itself
    // once it has one.
    if (m_view)
    {
        ListenMoney(true);
    }
}

void ViewStoreUnlock::OnDisable()
{
    ListenMoney(false);
    ViewBase::OnDisable();
}

void ViewStoreUnlock::OnDestroy()
{
    // Does nothing if OnDisable has already unsubscribed; otherwise it keeps the money event from
    // calling into a destroyed popup.
    ListenMoney(false);
    ViewBase::OnDestroy();
}

void ViewStoreUnlock::Describe(engine::TypeBuilder<ViewStoreUnlock>& type)
{
    type.Base<ViewBase>().Field("debugStoreIndexTest", &ViewStoreUnlock::debugStoreIndexTest);
}

} // namespace game
