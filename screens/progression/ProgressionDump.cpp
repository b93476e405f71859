/*
 * Writes the current missions, the mission icon, the earning multiplier and the state of four
 * progression screens into the dump. The mission list is worked out from the game data, while the
 * screen entries are read back from the texts and looks the views hold, so the two can be
 * compared. Nothing is written until the global assets are ready. After that the top-level keys
 * are present on every call, and a screen that does not exist is left out of "progressionScreens".
 */
#include "ProgressionDump.h"

#include "MissionUI.h"
#include "ViewMission.h"
#include "ViewNewEarningMultiplier.h"
#include "ViewNextStudio.h"
#include "ViewUnlockCity.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/IntAsset.h"
#include "framework/VisualState.h"
#include "gamedata/DesignRows.h"
#include "gamedata/DsMissionAsset.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/UserInfo.h"
#include "gym/Vexa_Controller.h"

namespace game
{
namespace
{

std::string TextOf(const engine::Ref<engine::ui::Text>& text)
{
    // An unbound text reads as an empty string, so an entry keeps all its keys.
    return text ? text->GetText() : std::string();
}

template <class T>
T* Screen(const engine::Ref<engine::Component>& member)
{
    return dynamic_cast<T*>(member.Get());
}

nlohmann::json MissionScreen(ViewMission& view)
{
    nlohmann::json rows = nlohmann::json::array();
    for (const engine::Ref<MissionUI>& ref : view.m_lstMissionPacks)
    {
        const MissionUI* row = ref.Get();
        // Hidden rows are left out, so a position in the array need not match the position in
        // m_lstMissionPacks; tell rows apart by "id".
        if (row == nullptr || !row->IsShown())
        {
            continue;
        }
        // The fill is the image's right anchor as it stands, not progress computed again, and 0
        // when the row has no image.
        rows.push_back(
            {{"id", row->m_dataUIInfo.idMission},
             {"title", TextOf(row->m_titleMissionTxt)},
             {"reward", TextOf(row->m_moneyRewardTxt)},
             {"progress", TextOf(row->m_percentSummaryTxt)},
             {"fill", row->m_progressFillImg ? row->m_progressFillImg->anchorMax.x : 0.0f},
             {"done", row->IsDone()}});
    }
    return {{"shown", view.IsShown()}, {"rows", std::move(rows)}};
}

} // namespace

void ProgressionDump::Write(nlohmann::json& dump)
{
    if (!GlobalVA::isInited())
    {
        // The asset getters below are used only after this check; an early call leaves the dump
        // untouched.
        return;
    }
    nlohmann::json missions = nlohmann::json::array();
    DsMissionAsset* table = GlobalVA::dsMissionAsset();
    auto current = ApiSystem::Execute<std::shared_ptr<std::vector<DsMission>>>(UserInfo::CMD_GetListMissionCurrent);
    // If the table or the current list is missing, "missions" is still written, as an empty array.
    if (table != nullptr && current)
    {
        // The condition alone: the dump reports no progress to the analytics.
        const MissionMeasures measures = MissionMeasures::Read();
        // Every mission is judged by the one set of measures read before the loop, so the entries
        // agree with each other.
        for (const DsMission& mission : *current)
        {
            missions.push_back(
                {{"id", mission.idMission},
                 {"kind", mission.typeDev},
                 {"done", MissionProgress::Of(mission, measures).done},
                 {"weight", mission.weight}});
        }
    }
    dump["missions"] = std::move(missions);
    const IntAsset* icon = GlobalVA::stateIconMissionNotify();
    // JSON null marks a missing asset, so it cannot be mistaken for an icon state of 0.
    dump["missionIcon"] = icon ? nlohmann::json(icon->intValue()) : nlohmann::json();
    const InfoStudioAsset* studio = GlobalVA::infoStudioAsset();
    const StudioInformation* row = studio ? studio->m_currentStudioInformation() : nullptr;
    // Without a current studio row the multiplier is given as 1, which leaves earnings unchanged.
    dump["earningMultiplier"] = row ? row->earningMultiplier : 1;

    nlohmann::json screens = nlohmann::json::object();
    Vexa_Controller* root = Vexa_Controller::instance();
    if (auto* view = root ? Screen<ViewMission>(root->viewMission) : nullptr)
    {
        screens["mission"] = MissionScreen(*view);
    }
    if (auto* view = root ? Screen<ViewUnlockCity>(root->viewUnlockCity) : nullptr)
    {
        // "affordable" repeats the look the explore button has now; it compares no money itself
        // and is false when that look is unbound.
        screens["unlockCity"] = {
            {"shown", view->IsShown()},
            {"income", TextOf(view->m_valueIncomeTxt)},
            {"price", TextOf(view->m_priceUnlockTxt)},
            {"affordable", view->m_exploreVs && view->m_exploreVs->State() == ViewUnlockCity::kAffordable}};
    }
    if (auto* view = root ? Screen<ViewNextStudio>(root->viewNextStudio) : nullptr)
    {
        ScrollFocus_NextStudio::ScrollView* list = view->m_scrollView.Get();
        // A screen without its list reports -1, which is no valid cell index.
        screens["nextStudio"] = {{"shown", view->IsShown()}, {"selected", list ? list->SelectedIndex() : -1}};
    }
    if (auto* view = root ? Screen<ViewNewEarningMultiplier>(root->viewNewEarningMultiplier) : nullptr)
    {
        screens["newEarningMultiplier"] = {
            {"shown", view->IsShown()},
            {"name", TextOf(view->m_nameStudioTxt)},
            {"multiplier", TextOf(view->m_earningMultiplierTxt)}};
    }
    dump["progressionScreens"] = std::move(screens);
}

} // namespace game
