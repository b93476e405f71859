/*
 * Runs a check-in counter: it turns a saved level into a model, takes the customers' standing
 * places from that model and works its gate. Init passes the level to UpdateInfoDataCheckIn, which
 * calls ReloadModelDept only when the model id changes. The reload replaces every reference into
 * the old model, so the label, gate and stand lists belong to the model now in place. Opening the
 * gate starts a delayed close, unless the express line is active.
 */
#include "CheckInCounter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/BoolAsset.h"
#include "framework/PrefabModule.h"
#include "gamedata/AnimHash.h"
#include "gamedata/DesignParse.h"
#include "gamedata/DesignRows.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"

namespace game
{
namespace
{

bool ExpressLineActive()
{
    // Before GlobalVA is initialised the express line counts as off, so the gate closes by its
    // timer.
    BoolAsset* express = GlobalVA::isInited() ? GlobalVA::isActiveExpressLineAsset() : nullptr;
    return express != nullptr && express->Value();
}

std::string ModelIdOf(int level)
{
    return level >= 0 ? DesignParse::CheckInGetPrefabId(level) : std::string();
}

} // namespace

// --- Set-up and levels ---

void CheckInCounter::Init(int indexShop, const CheckInData& data, int label)
{
    ClearUnderConstruction();
    // The label number and the counter index are stored before the level is applied, because the
    // reload writes the label and the clamp warning names the index.
    m_indexCheckInCounterInSave = label;
    deptIndexInDeptManager = indexShop;
    isDeptRight = true;
    UpdateInfoDataCheckIn(data);
    LoadInfo(indexShop, 1);
    // Needed even though a reload ends with the same call: when the level or model is unchanged
    // there is no reload, yet the label number may be new.
    ShowLabel();
    GetNode().SetName("CheckIn_" + std::to_string(indexShop));
    MarkLive();
}

void CheckInCounter::LoadUnderConstruction(int indexDept)
{
    deptIndexInDeptManager = indexDept;
    // A second call only updates the index, so the counter holds one construction model at most;
    // if the load gave none, the next call tries again.
    if (m_underConstruction)
    {
        return;
    }
    m_underConstruction = PrefabModule::Load(kUnderConstructionId, &GetNode());
}

CheckInData CheckInCounter::ClampToTable(const CheckInData& data)
{
    const auto rows = GlobalVA::isInited() ? GlobalVA::dsCheckIn() : nullptr;
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    // Levels count from 0, so a table of 5 rows ends at level 4: a saved 4 passes, a saved 7
    // becomes 4. With no table or an empty one the level passes unchanged, as there is nothing to
    // clamp to.
    if (count == 0 || data.lvl < count)
    {
        return data;
    }
    if (!_warnedClamp)
    {
        _warnedClamp = true;
        engine::Log::Warning(
            "CheckInCounter: the saved level " + std::to_string(data.lvl) + " of counter " +
            std::to_string(deptIndexInDeptManager) + " lies beyond the check-in table; it shows level " +
            std::to_string(count - 1));
    }
    return CheckInData{count - 1};
}

// Returns true only when a reload was started. If levels 2 and 3 share a model, going from 2 to 3
// stores 3 but returns false and keeps the body.
bool CheckInCounter::UpdateInfoDataCheckIn(const CheckInData& saved)
{
    const CheckInData data = ClampToTable(saved);
    // Read before currentData.lvl is overwritten; afterwards both ids would come from the new
    // level and no model change would show.
    const std::string currentModel = ModelIdOf(currentData.lvl);
    if (currentData.lvl == data.lvl)
    {
        return false;
    }
    currentData.lvl = data.lvl;
    if (ModelIdOf(data.lvl) == currentModel)
    {
        return false;
    }
    ReloadModelDept();
    return true;
}

void CheckInCounter::ReloadModelDept()
{
    // A close still pending from the old model would otherwise act on the new model's gate, since
    // the routine looks up m_animator only when it fires.
    ClearRoutinePlayCloseAnimation();
    if (PrefabModule* old = m_dept.Get())
    {
        old->GetNode().SetActive(false);
        GetEngine().Destroy(&old->GetNode());
    }
    m_dept = nullptr;
    labelCheckInCounter = nullptr;
    m_animator = nullptr;
    m_arrBuyStand.clear();
    m_arrBuyStandPosition.clear();
    SetModelId("");
    const std::string modelId = ModelIdOf(currentData.lvl);
    m_dept = PrefabModule::Load(modelId, &GetNode());
    PrefabModule* queue = QueueModule();
    if (m_dept && ElementNodes(queue, kWaitStand).empty())
    {
        // A line without a waiting place would accept nobody.
        engine::Log::Error(
            "CheckInCounter: model '" + modelId + "' has no wait stand (\"" + kWaitStand +
            "\" in its \"customerQueueModule\"); refused");
        m_dept->GetNode().SetActive(false);
        GetEngine().Destroy(&m_dept->GetNode());
        m_dept = nullptr;
        // A refused model ends like a missing one: the queue must be dropped along with it, or the
        // stand lists below would be filled from a model being destroyed.
        queue = nullptr;
    }
    else if (!m_dept)
    {
        engine::Log::Warning("CheckInCounter: no counter model '" + modelId + "'; add templates/" + modelId + ".json");
    }
    SetModelId(m_dept ? modelId : std::string());
    GenerateArrWaitStand(kWaitStand, queue, 1);
    m_arrBuyStand = ElementNodes(queue, kPositionBuy);
    // Positions are stored in the order of the stands, so entry i of one list belongs to entry i
    // of the other.
    for (const auto& stand : m_arrBuyStand)
    {
        m_arrBuyStandPosition.push_back(stand->GetPosition());
    }
    RelinkRefSlot("", 1);
    TimeCounterLoad();
    // The label and the gate belong to the model: a new model brings its own.
    if (m_dept)
    {
        labelCheckInCounter = m_dept->GetElementT<engine::ui::WorldText>("label", false);
        m_animator = m_dept->GetElementT<engine::Animator>("animator", false);
    }
    ShowLabel();
}

void CheckInCounter::GenerateArrWaitStand(
    const std::string& customerStandId, PrefabModule* customerStandModule, int /*nStaff*/)
{
    m_arrWaitStandTransform = ElementNodes(customerStandModule, customerStandId.c_str());
    m_arrWaitStand.clear();
    for (const auto& stand : m_arrWaitStandTransform)
    {
        m_arrWaitStand.push_back(stand->GetPosition());
    }
}

void CheckInCounter::ShowLabel()
{
    // The saved index counts from 0 and the sign from 1, so index 0 shows "1". A negative index
    // leaves the model's own text alone.
    if (engine::ui::WorldText* label = labelCheckInCounter.Get(); label && m_indexCheckInCounterInSave >= 0)
    {
        label->text = std::to_string(m_indexCheckInCounterInSave + 1);
    }
}

// --- The gate ---

void CheckInCounter::PlayOpenAnimation()
{
    if (engine::Animator* gate = m_animator.Get())
    {
        gate->SetBool(AnimHash::IsOpen, true);
    }
    // A close still pending from before the express line would shut the gate it holds open.
    ClearRoutinePlayCloseAnimation();
    if (ExpressLineActive())
    {
        return;
    }
    // Each opening starts the delay afresh, as the earlier routine was stopped above: a gate
    // reopened halfway through its delay stays open for a full delay from then.
    _routinePlayCloseAnimation = StartRoutine(CloseLater());
}

engine::Routine CheckInCounter::CloseLater()
{
    co_await engine::WaitSeconds{kCloseDelay};
    // The handle is emptied first, so a later ClearRoutinePlayCloseAnimation does not try to stop
    // a routine that has already run.
    _routinePlayCloseAnimation = {};
    PlayCloseAnimation();
}

void CheckInCounter::PlayCloseAnimation()
{
    if (engine::Animator* gate = m_animator.Get())
    {
        gate->SetBool(AnimHash::IsOpen, false);
    }
}

void CheckInCounter::ClearRoutinePlayCloseAnimation()
{
    StopRoutine(_routinePlayCloseAnimation);
}

bool CheckInCounter::IsGateOpen() const
{
    // Reads the flag given to the animator, so it turns true when the opening is ordered, not when
    // the movement ends; without a gate it is false.
    const engine::Animator* gate = m_animator.Get();
    return gate != nullptr && gate->GetBool(AnimHash::IsOpen);
}

// --- Panel ---

void CheckInCounter::HandleShowUI()
{
    GlobalApi::AnalyticSystemLogFirebaseUnity("click_check_in", {});
    engine::ui::UiNavigation::Get().SendGameEvent(GEMessageName::GE_CheckInUpgrade, this);
}

void CheckInCounter::OnDestroy()
{
    DeptBase::OnDestroy();
    ClearRoutinePlayCloseAnimation();
}

void CheckInCounter::Describe(engine::TypeBuilder<CheckInCounter>& /*type*/) {}

} // namespace game
