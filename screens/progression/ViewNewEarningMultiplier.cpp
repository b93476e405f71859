/*
 * Shows the current studio's title and multiplier when its `UiView` reports that it is shown. That
 * can happen before `StartComponent` has run, so `ShowView` parks such a request in `_showPending`
 * and start-up replays it. `_status` stays true from the showing until the hide clip's end event,
 * and `_hiding` marks the stretch after the back click. The end event also chooses the next
 * screen.
 */
#include "ViewNewEarningMultiplier.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiView.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "gamedata/DesignRows.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/UserInfo.h"
#include "presentation/AnimEvents.h"

namespace game
{

void ViewNewEarningMultiplier::StartComponent()
{
    if (!LoadView("animator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_nameStudioTxt = view.GetElementT<engine::ui::Text>("txtNameStudio");
    m_backBtn = view.GetElementT<engine::ui::Button>("backBtn");
    m_earningMultiplierTxt = view.GetElementT<engine::ui::Text>("txtEarningMultiplier");
    _status = false;
    InitCoreOptimizeUI(&view, canvasRender.Get());
    // Set only after the elements are fetched, because `ShowView` uses them as soon as this flag
    // lets it through.
    _started = true;
    // The studio switch asks for the greeting before the game scene's screens are started.
    const engine::ui::UiView* uiView = _uiView.Get();
    // The visibility test covers a view that is already on screen although no request was parked.
    // One that is on its way out is not reopened.
    if (_showPending || (uiView && uiView->IsVisible() && !uiView->IsHiding()))
    {
        _showPending = false;
        ShowView();
    }
}

void ViewNewEarningMultiplier::ShowView()
{
    if (!_started)
    {
        _showPending = true;
        return;
    }
    // Runs before the `_status` check, so a repeated request while the greeting is open updates
    // the texts without restarting the clip.
    RefreshUI();
    if (_status)
    {
        return;
    }
    _status = true;
    _hiding = false;
    DropAfterHide();
    Prepare();
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play(kShow, 0, 0.0f);
    }
    if (engine::ui::Button* back = m_backBtn.Get())
    {
        back->onClick.RemoveAllListeners();
        back->onClick.AddListener(*this, [this] { ClickBackBtn(); });
    }
}

void ViewNewEarningMultiplier::RefreshUI()
{
    const InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    const StudioInformation* current = studio ? studio->m_currentStudioInformation() : nullptr;
    if (engine::ui::Text* name = m_nameStudioTxt.Get())
    {
        name->SetText(current ? current->title : std::string());
    }
    if (engine::ui::Text* multiplier = m_earningMultiplierTxt.Get())
    {
        // A multiplier of 5 reads "X5"; without a current studio the text is "X1" and the title is
        // empty.
        multiplier->SetText("X" + std::to_string(current ? current->earningMultiplier : 1));
    }
}

void ViewNewEarningMultiplier::ClickBackBtn()
{
    if (!_status)
    {
        return;
    }
    GlobalApi::Vibration_PlayTriggerPopupVibration();
    DropAfterHide();
    // The callback runs later, at the end of the clip, so it holds a reference and checks it
    // before touching the flags. The next screen is requested either way.
    engine::Ref<ViewNewEarningMultiplier> self(this);
    if (AnimEvents* events = m_animEvent.Get())
    {
        events->AddActionEvent(
            eventAnimViewHideFinish,
            Action([self] {
                // The rating is checked when the clip ends, not at the click, so the choice uses
                // the state at that moment.
                const bool rated = ApiSystem::Execute<bool>(UserInfo::CMD_CheckAppIsRated);
                SendGameEvent(rated ? GEMessageName::GE_Main : GEMessageName::GE_Portal_Rating);
                if (ViewNewEarningMultiplier* view = self.Get())
                {
                    view->_status = false;
                    view->_hiding = false;
                }
            }),
            false);
    }
    _hiding = true;
    Prepare();
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play(kHide, 0, 0.0f);
    }
    // A second click during the hide does nothing.
    if (engine::ui::Button* back = m_backBtn.Get())
    {
        // `_status` is still true during the hide, so it would not stop a second click; removing
        // the handler does. `ShowView` adds it again at the next showing.
        back->onClick.RemoveAllListeners();
    }
}

void ViewNewEarningMultiplier::OnViewShown()
{
    ShowView();
}

void ViewNewEarningMultiplier::ListenView(bool listen)
{
    if (listen)
    {
        engine::ui::UiView* view = _uiView ? _uiView.Get() : GetNode().GetComponent<engine::ui::UiView>();
        _uiView = view;
        // An id of 0 means not subscribed. The check keeps repeated enabling from adding a second
        // listener, which would call `OnViewShown` twice.
        if (view != nullptr && _shownListener == 0)
        {
            _shownListener = view->onShown.AddListener(*this, [this] { OnViewShown(); });
        }
        return;
    }
    if (engine::ui::UiView* view = _uiView.Get(); view && _shownListener != 0)
    {
        view->onShown.RemoveListener(_shownListener);
    }
    // Reset even when the view is gone, so the next enable can subscribe again.
    _shownListener = 0;
}

void ViewNewEarningMultiplier::OnEnable()
{
    ViewBase::OnEnable();
    ListenView(true);
}

void ViewNewEarningMultiplier::OnDisable()
{
    // Mirrors `OnEnable`: the listener goes first, then the base is disabled.
    ListenView(false);
    ViewBase::OnDisable();
}

void ViewNewEarningMultiplier::OnDestroy()
{
    // Does nothing if `OnDisable` has already unsubscribed, since the id is then 0.
    ListenView(false);
    ViewBase::OnDestroy();
}

void ViewNewEarningMultiplier::Describe(engine::TypeBuilder<ViewNewEarningMultiplier>& type)
{
    type.Base<ViewBase>();
}

} // namespace game
