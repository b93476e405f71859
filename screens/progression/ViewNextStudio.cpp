/*
 * Fills a three-cell studio carousel and opens or closes the screen around it. `GenerateData`
 * builds the cells from the studio rows and the second-studio check, once for start-up and again
 * at every `RefreshUI`. An unlock click goes from the cell's callback through
 * `HandleUnlockNewStudioBtn` to `UnlockSecondStudio`.
 */
#include "ViewNextStudio.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VUtils.h"
#include "framework/VisualState.h"
#include "gamedata/DesignRows.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "presentation/GameUtilities.h"

namespace game
{

void ViewNextStudio::StartComponent()
{
    if (!LoadView("viewAnimator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_exitBtn = view.GetElementT<engine::ui::Button>("closeBtn");
    m_groupNode = view.GetElementT<VisualState>("groupNode");
    m_scrollView = view.GetElementT<ScrollFocus_NextStudio::ScrollView>("scrollView");
    if (engine::ui::Button* close = m_exitBtn.Get())
    {
        GameUtilities::AddButtonAnimation(close);
        GlobalApi::ButtonAddListener(close->onClick, _exitListener, [this] { Hide(); });
    }
    _status = false;
    InitCoreOptimizeUI(&view, canvasRender.Get());
    SetupTopBar();
    // Comes last because it needs the scroll view and group node fetched above.
    scrollFocusNextStudio.StartComponent(m_scrollView.Get(), GenerateData(), StartIndex(), m_groupNode.Get());
}

void ViewNextStudio::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name == GEMessageName::GE_Prestige)
    {
        Show();
    }
}

int ViewNextStudio::StartIndex()
{
    // The result is an index into the vector from `GenerateData`, not a `studioID`: index 1 is the
    // cell with id 2.
    return ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2) ? 1 : 0;
}

std::vector<ScrollFocus_NextStudio::ItemData> ViewNextStudio::GenerateData()
{
    const auto rows = GlobalVA::isInited() ? GlobalVA::dsStudioInformation() : nullptr;
    // A missing row gives 0 instead of reading past the end. With a single row, `multiplier(0)` is
    // that row's value and `multiplier(1)` is 0.
    auto multiplier = [&rows](size_t index) {
        return rows && rows->size() > index ? (*rows)[index].earningMultiplier : 0;
    };
    const bool studio2 = ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2);
    std::vector<ScrollFocus_NextStudio::ItemData> items(3);
    items[0] = {
        .isReadyBuy = true, .numberEarningMultiplier = multiplier(0), .viewCanvas = canvasRender, .studioID = 1};
    // The price also falls back to 0 without a second row, and `isReadyBuy` is true once the
    // second studio is being played.
    items[1] = {
        .isReadyBuy = studio2,
        .moneyUnlock = rows && rows->size() > 1 ? (*rows)[1].money.numberValue() : 0.0,
        .numberEarningMultiplier = multiplier(1),
        .viewCanvas = canvasRender,
        .studioID = 2};
    // Only the locked cell gets a click action. The cell data can outlive this call, so the action
    // holds a reference and checks it before use.
    if (!studio2)
    {
        engine::Ref<ViewNextStudio> self(this);
        items[1].onButtonUpgradeClick = [self] {
            if (ViewNextStudio* view = self.Get())
            {
                view->HandleUnlockNewStudioBtn();
            }
        };
    }
    // The placeholder has no price or multiplier, and its id of -1 matches neither studio cell.
    items[2] = {.isComingSoon = true, .viewCanvas = canvasRender, .studioID = -1};
    return items;
}

void ViewNextStudio::Show()
{
    if (!OpenGuarded(true))
    {
        return;
    }
    PlayShow();
    RefreshUI();
    // The event set on this view takes precedence over the global one. It is raised after the
    // refresh, so the cells already hold new data when listeners run.
    VUtils::SafeTrigger(userMoneyOnChange ? userMoneyOnChange.Get() : GlobalVA::userMoneyOnChange());
}

void ViewNextStudio::RefreshUI()
{
    scrollFocusNextStudio.UpdateData(GenerateData(), StartIndex());
}

void ViewNextStudio::Hide()
{
    // The result is ignored because nothing else here depends on whether the close was accepted.
    CloseGuarded(true, AfterHide::Main);
}

void ViewNextStudio::HandleUnlockNewStudioBtn()
{
    UnlockSecondStudio();
}

void ViewNextStudio::UpdateLateControl()
{
    if (_status)
    {
        UpdateTopBar();
    }
}

void ViewNextStudio::Describe(engine::TypeBuilder<ViewNextStudio>& type)
{
    type.Base<ViewBase>();
}

} // namespace game
