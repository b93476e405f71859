/*
 * Carries a screen from loading its layout through opening and closing, with _status as the guard
 * against doing either twice. LoadView comes first, because the animator, event relay and top bar
 * are looked up in the module it loads. A close hands control on in one of two ways: an action
 * left on the hide clip's end event, or a routine that waits out the hide state's length. Each way
 * has its own cancel, DropAfterHide for the event and StopPendingHide for the routine. References
 * to elements are tested before use, so a layout may lack some of them.
 */
#include "ViewBase.h"

#include "IncomeModelLink.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "presentation/AnimEvents.h"
#include "presentation/DiamondStatistic.h"
#include "presentation/GameUtilities.h"
#include "presentation/MoneyStatistic.h"
#include "presentation/OptimizeLayoutUI.h"
#include "services/VibrationController.h"

namespace game
{

void ViewBase::RaiseAboveView(
    engine::ui::Button& button,
    engine::Ref<engine::ui::Canvas>& canvas,
    engine::Ref<engine::ui::GraphicRaycaster>& raycaster) const
{
    engine::Node& node = button.GetNode();
    engine::ui::Canvas* own = node.GetComponent<engine::ui::Canvas>();
    // Reuses a canvas the button already has, and does the same with the raycaster below, so
    // repeated calls don't stack components.
    canvas = own ? own : &node.AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    // With the screen's canvas at order 10 the button gets 11; without a canvas it gets 1.
    canvas->sortingOrder = (canvasRender ? canvasRender->sortingOrder : 0) + 1;
    engine::ui::GraphicRaycaster* hits = node.GetComponent<engine::ui::GraphicRaycaster>();
    raycaster = hits ? hits : &node.AddComponent<engine::ui::GraphicRaycaster>();
}

void ViewBase::DropRaised(engine::Ref<engine::ui::Canvas>& canvas, engine::Ref<engine::ui::GraphicRaycaster>& raycaster)
{
    if (engine::ui::GraphicRaycaster* hits = raycaster.Get())
    {
        GetEngine().DestroyImmediate(hits);
    }
    if (engine::ui::Canvas* own = canvas.Get())
    {
        GetEngine().DestroyImmediate(own);
    }
    // Cleared so that a second call finds nothing to destroy.
    raycaster = nullptr;
    canvas = nullptr;
}

void ViewBase::InitCoreOptimizeUI(PrefabModule* view, engine::ui::Canvas* canvas)
{
    OptimizeLayoutUI* optimizer = view ? view->GetElementT<OptimizeLayoutUI>("optimizeLayoutUI") : nullptr;
    // Stored even when null, which turns later Prepare calls into no-ops.
    m_optimizeLayoutUI = optimizer;
    if (optimizer == nullptr)
    {
        return;
    }
    // The canvas is handed over before the collecting and first load, and the component is enabled
    // only once both are done.
    optimizer->canvasControl = canvas;
    optimizer->CollectComponentsLayout();
    optimizer->FirstLoad();
    optimizer->SetEnabled(true);
}

std::string ViewBase::CurrentViewState() const
{
    const engine::Animator* animator = m_viewAnimator.Get();
    if (animator == nullptr || !animator->HasController())
    {
        return {};
    }
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // The state info can only be asked whether it has a given name, so the known names are tried
    // in turn. A state that is neither counts as "Idle".
    for (std::string_view name : {kShow, kHide})
    {
        if (state.IsName(name))
        {
            return std::string(name);
        }
    }
    return "Idle";
}

void ViewBase::OnEnable()
{
    // Guards against a second subscription, which would deliver each message twice and leave one
    // listener id lost.
    if (!_listening)
    {
        _messageListener = engine::ui::UiNavigation::Get().onMessage.AddListener(
            *this, [this](const engine::ui::UiMessage& message) { OnMessage(message); });
        _listening = true;
    }
}

void ViewBase::OnDisable()
{
    if (_listening)
    {
        // Looked up with a null check, since the service may already be gone when the engine shuts
        // down.
        if (auto* navigation = GetEngine().FindService<engine::ui::UiNavigation>())
        {
            navigation->onMessage.RemoveListener(_messageListener);
        }
        _listening = false;
    }
}

void ViewBase::OnDestroy()
{
    // Does nothing if OnDisable has already run, because _listening is false by then.
    OnDisable();
}

bool ViewBase::LoadView(std::string_view animatorId, std::string_view animEventId)
{
    // A freshly loaded layout counts as hidden, so the next OpenGuarded goes through.
    _status = false;
    if (PrefabModule* earlier = m_view.Get())
    {
        GetEngine().Destroy(&earlier->GetNode());
    }
    m_view = PrefabModule::Load(viewPrefabId, &GetNode());
    PrefabModule* view = m_view.Get();
    if (view == nullptr)
    {
        engine::Log::Error(GetNode().GetName() + ": the layout '" + viewPrefabId + "' does not load");
        return false;
    }
    // An empty id means the screen has no such element, and the lookup is skipped.
    if (!animatorId.empty())
    {
        m_viewAnimator = view->GetElementT<engine::Animator>(animatorId);
    }
    if (!animEventId.empty())
    {
        m_animEvent = view->GetElementT<AnimEvents>(animEventId);
    }
    return true;
}

bool ViewBase::OpenGuarded(bool coversGym)
{
    if (coversGym)
    {
        SetRenderCameraGame(false);
    }
    if (_status)
    {
        return false;
    }
    _status = true;
    // Reopening during a hide must remove the action that close left behind, or "GE_Main" would be
    // sent over the reopened screen. A waiting timed close isn't affected by this; StopPendingHide
    // cancels that one.
    DropAfterHide();
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    return true;
}

void ViewBase::PlayShow(const std::vector<engine::Animator*>& extraAnimators)
{
    // The layout is prepared before the clips start; the hide paths keep the same order.
    Prepare();
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play(kShow);
    }
    for (engine::Animator* animator : extraAnimators)
    {
        if (animator != nullptr)
        {
            animator->Play(kShow);
        }
    }
}

bool ViewBase::CloseGuarded(bool coversGym, AfterHide afterHide, const std::vector<engine::Animator*>& extraAnimators)
{
    if (coversGym)
    {
        SetRenderCameraGame(true);
    }
    if (!_status)
    {
        return false;
    }
    _status = false;
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    // Clears before adding, so the end event never holds more than one hand-back, and a single
    // close sends a single message.
    DropAfterHide();
    if (AnimEvents* events = m_animEvent.Get())
    {
        // Decided when the close begins, not when the clip ends. With AfterHide::Main the tutorial
        // state isn't even queried.
        const bool tutorial = afterHide == AfterHide::MainOrTutorial && !TutorialFinished();
        const std::string_view next = tutorial ? GEMessageName::GE_Tutorial : GEMessageName::GE_Main;
        // Attached before "Hide" plays, so it is in place when the clip raises its end event.
        // Without an event relay nothing is handed back.
        events->AddActionEvent(eventAnimViewHideFinish, Action([next] { SendGameEvent(next); }), false);
    }
    Prepare();
    for (engine::Animator* animator : extraAnimators)
    {
        if (animator != nullptr)
        {
            animator->Play(kHide);
        }
    }
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play(kHide);
    }
    return true;
}

bool ViewBase::CloseTimed(bool coversGym)
{
    if (coversGym)
    {
        SetRenderCameraGame(true);
    }
    if (!_status)
    {
        return false;
    }
    _status = false;
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    // For layouts whose hide clip raises no end event: the message follows from the wait instead.
    HideThen([] { SendGameEvent(GEMessageName::GE_Main); });
    return true;
}

void ViewBase::HideThen(std::function<void()> then)
{
    Prepare();
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play(kHide);
    }
    // An action left on the end event would otherwise run in addition to `then`.
    DropAfterHide();
    // Only the latest wait may finish; two running waits would hand back twice.
    StopRoutine(_routineHide);
    _routineHide = StartRoutine(WaitHideThen(std::move(then)));
}

// Takes `then` by value so that the coroutine owns it across its waits, after HideThen has
// returned.
engine::Routine ViewBase::WaitHideThen(std::function<void()> then)
{
    // The state asked for is current only from the next frame on.
    co_await engine::NextFrame{};
    const engine::Animator* animator = m_viewAnimator.Get();
    // Read after the frame above, so it is the hide state's length and not that of the state
    // before it. A 0.3 second clip gives one frame plus 0.3 seconds; without an animator only the
    // frame is waited.
    const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    co_await engine::WaitSeconds{length};
    // Cleared before the call, because `then` may itself start a new hide. Cleared afterwards, it
    // would wipe the new routine's handle and leave that wait impossible to stop.
    _routineHide = {};
    then();
}

void ViewBase::StopPendingHide()
{
    StopRoutine(_routineHide);
    _routineHide = {};
}

void ViewBase::DropAfterHide()
{
    if (AnimEvents* events = m_animEvent.Get())
    {
        events->RemoveAllAction(eventAnimViewHideFinish);
    }
}

void ViewBase::SetupTopBar()
{
    PrefabModule* view = m_view.Get();
    if (view == nullptr)
    {
        return;
    }
    m_moneyTxt = view->GetElementT<engine::ui::Text>("moneyTxt");
    m_moneyPerMinTxt = view->GetElementT<engine::ui::Text>("moneyPerMinTxt");
    m_diamondTxt = view->GetElementT<engine::ui::Text>("diamondTxt");
    MoneyStatistic* money = GetNode().GetComponent<MoneyStatistic>();
    // An existing counter is reused, so setting up again after a reload doesn't add a second one
    // to the node.
    moneyStatistic = money ? money : &GetNode().AddComponent<MoneyStatistic>();
    DiamondStatistic* diamond = GetNode().GetComponent<DiamondStatistic>();
    diamondStatistic = diamond ? diamond : &GetNode().AddComponent<DiamondStatistic>();
    // Starts the counter at the present balance.
    moneyStatistic->Setup(GetNode(), ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney), nullptr, m_moneyTxt.Get());
    diamondStatistic->Setup(
        GetNode(), ApiSystem::Execute<int>(UserInfo::CMD_GetUserDiamond), nullptr, m_diamondTxt.Get());
}

void ViewBase::UpdateTopBar()
{
    const bool registry = GlobalVA::isInited();
    if (MoneyStatistic* money = moneyStatistic.Get())
    {
        // False only when the registry is ready, the flag asset exists and its value is false; a
        // missing registry or asset counts as true. The registry test comes first so the asset
        // isn't touched before it is ready.
        const bool change = !registry || !GlobalVA::changeMoneyUIAsset() || GlobalVA::changeMoneyUIAsset()->Value();
        money->UpdateStatistic(ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney), change);
    }
    if (engine::ui::Text* perMin = m_moneyPerMinTxt.Get())
    {
        perMin->SetText(
            "+" + SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(IncomeModelLink::Read().actualIncomePerMin) +
            "/min");
    }
    if (DiamondStatistic* diamond = diamondStatistic.Get())
    {
        const bool change = !registry || !GlobalVA::changeDiamondUIAsset() || GlobalVA::changeDiamondUIAsset()->Value();
        diamond->UpdateStatistic(ApiSystem::Execute<int>(UserInfo::CMD_GetUserDiamond), change);
    }
}

void ViewBase::SetRenderCameraGame(bool render)
{
    // Without the registry or its flag the request is dropped, so a screen can also run without
    // them.
    if (GlobalVA::isInited())
    {
        if (BoolAsset* flag = GlobalVA::hasRenderCameraGame())
        {
            flag->SetValue(render, std::nullopt, true, true);
        }
    }
}

void ViewBase::SendGameEvent(std::string_view name)
{
    engine::ui::UiNavigation::Get().SendGameEvent(name);
}

void ViewBase::Vibrate(const char* command)
{
    ApiSystem::Execute(command, ApiSystem::NO_PARAMS());
}

bool ViewBase::TutorialFinished()
{
    return ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial);
}

void ViewBase::Prepare()
{
    if (OptimizeLayoutUI* optimizer = m_optimizeLayoutUI.Get())
    {
        optimizer->Prepare();
    }
}

void ViewBase::Describe(engine::TypeBuilder<ViewBase>& type)
{
    // Only the authored fields are registered. The run-time references are filled by LoadView and
    // the setup methods.
    type.Field("viewPrefabId", &ViewBase::viewPrefabId)
        .Field("canvasRender", &ViewBase::canvasRender)
        .Field("eventAnimViewHideFinish", &ViewBase::eventAnimViewHideFinish)
        .Field("userMoneyOnChange", &ViewBase::userMoneyOnChange)
        .Field("userDiamondOnChange", &ViewBase::userDiamondOnChange);
}

} // namespace game
