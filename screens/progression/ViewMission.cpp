/*
 * Lists the current missions in the fixed set of rows that the prefab provides. `StartComponent`
 * gives each row a `MissionUI`, and `RefreshUI` fetches the list anew and deals it out by index.
 * The fetched copy stays in `missionCurrentDs`, which `ClickExitButton` hands to the missions
 * asset before it saves.
 */
#include "ViewMission.h"

#include "MissionUI.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "gamedata/DsMissionAsset.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "presentation/GameUtilities.h"

namespace game
{

void ViewMission::StartComponent()
{
    if (!LoadView("viewAnimator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_exitBtn = view.GetElementT<engine::ui::Button>("exitBtn");
    m_lstMissionModule.clear();
    if (auto rows = view.GetElementsT<PrefabModule>("lstMissionModule"))
    {
        for (PrefabModule* row : *rows)
        {
            m_lstMissionModule.emplace_back(row);
        }
    }
    InitCoreOptimizeUI(&view, canvasRender.Get());
    // Both lists are emptied before filling, so another start-up does not double the rows.
    m_lstMissionPacks.clear();
    for (const engine::Ref<PrefabModule>& module : m_lstMissionModule)
    {
        // Empty modules are skipped, so an index into `m_lstMissionPacks` need not match the same
        // index in `m_lstMissionModule`.
        if (PrefabModule* row = module.Get())
        {
            MissionUI& pack = row->GetNode().GetOrAddComponent<MissionUI>();
            pack.MatchingRef(*this, *row);
            m_lstMissionPacks.emplace_back(&pack);
        }
    }
    RefreshUI();
    if (engine::ui::Button* exit = m_exitBtn.Get())
    {
        GlobalApi::ButtonAddListener(exit->onClick, _exitListener, [this] { ClickExitButton(); });
        GameUtilities::AddButtonAnimation(exit);
    }
    SetupTopBar();
}

void ViewMission::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name == GEMessageName::GE_Mission)
    {
        ShowView();
    }
}

void ViewMission::ShowView()
{
    if (!OpenGuarded(true))
    {
        return;
    }
    // The rows are filled before the show clip starts, so the clip does not open on old missions.
    RefreshUI();
    PlayShow();
}

void ViewMission::RefreshUI()
{
    auto current = ApiSystem::Execute<std::shared_ptr<std::vector<DsMission>>>(UserInfo::CMD_GetListMissionCurrent);
    // The vector is copied, so later changes to the source list do not reach this screen until the
    // next refresh. A null result unsets the member, and every row is then hidden.
    missionCurrentDs = current ? std::optional<std::vector<DsMission>>(*current) : std::nullopt;
    const size_t count = missionCurrentDs ? missionCurrentDs->size() : 0;
    for (size_t i = 0; i < m_lstMissionPacks.size(); ++i)
    {
        MissionUI* row = m_lstMissionPacks[i].Get();
        if (row == nullptr)
        {
            continue;
        }
        // With three rows and two missions, rows 0 and 1 are filled and row 2 is hidden. With five
        // missions, the last two get no row.
        if (i < count)
        {
            row->RefreshUI((*missionCurrentDs)[i], eventPlayReceiveDiamondUI.Get());
        }
        else
        {
            row->Hide();
        }
    }
}

void ViewMission::ClickExitButton()
{
    // When the close is refused, neither the notice nor the save below runs.
    if (!CloseGuarded(true, AfterHide::Main))
    {
        return;
    }
    DsMissionAsset* missions = GlobalVA::isInited() ? GlobalVA::dsMissionAsset() : nullptr;
    // The notice needs a fetched list; without one it is skipped, but the save still runs.
    if (missions != nullptr && missionCurrentDs)
    {
        missions->HandleNoticeMission(*missionCurrentDs);
    }
    ApiSystem::Execute(UserInfo::CMD_SaveUserData, ApiSystem::NO_PARAMS());
}

void ViewMission::UpdateLateControl()
{
    if (_status)
    {
        UpdateTopBar();
    }
}

void ViewMission::Describe(engine::TypeBuilder<ViewMission>& type)
{
    type.Base<ViewBase>().Field("eventPlayReceiveDiamondUI", &ViewMission::eventPlayReceiveDiamondUI);
}

} // namespace game
