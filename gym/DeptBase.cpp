/*
 * Keeps a department's room model, tools, lock markers, timers and waiting line in step with its
 * saved levels. Init fetches the levels, applies them through UpdateInfoData and then listens for
 * the refresh event, which applies them again. UpdateInfoData compares them with _momentData and
 * rebuilds the parts whose level changed. Tools, markers and timers stand on nodes of the room
 * model, so a model change takes them off first and loads them again after. LoadUnderConstruction
 * puts up a building site for a locked department, and UpdateDept refreshes its unlock hint.
 */
#include "DeptBase.h"

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "gamedata/AnimHash.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "presentation/DynamicBindings.h"
#include "presentation/GameUtilities.h"

#include <algorithm>

namespace game
{
namespace
{

constexpr const char* kPairRoomId = "STORE04";

std::shared_ptr<DeptData> FetchDeptInfo(const std::string& deptId)
{
    return ApiSystem::Execute<std::shared_ptr<DeptData>>(UserInfo::CMD_GetDeptInfo, deptId);
}

} // namespace

// Takes nodes and components alike: a component is replaced by the node it sits on, and other
// objects are skipped, so the result can be shorter than the element's list. A null module or a
// missing element gives an empty vector.
std::vector<engine::Ref<engine::Node>> DeptBase::ElementNodes(const PrefabModule* module, const char* id)
{
    std::vector<engine::Ref<engine::Node>> nodes;
    const auto parts = module ? module->GetElementsT<engine::Object>(id, false) : std::nullopt;
    if (!parts)
    {
        return nodes;
    }
    for (engine::Object* part : *parts)
    {
        if (auto* node = dynamic_cast<engine::Node*>(part))
        {
            nodes.emplace_back(node);
        }
        else if (auto* component = dynamic_cast<engine::Component*>(part))
        {
            nodes.emplace_back(&component->GetNode());
        }
    }
    return nodes;
}

namespace
{

/// The product of a profit level; none past the tables.
const DsSKU* SkuAt(const DeptDetails& details, int levelProfit)
{
    DsDeptAsset* table = details.dsDept.Get();
    if (table == nullptr || levelProfit < 0)
    {
        return nullptr;
    }
    const auto& rows = table->GetList();
    if (!rows || levelProfit >= static_cast<int>(rows->size()))
    {
        return nullptr;
    }
    // The level selects a row, and the row's sku_coefficient then selects the product in the
    // second table.
    return DesignParse::GetSKU(
        table, details.dsDeptSKU.Get(), (*rows)[static_cast<size_t>(levelProfit)].sku_coefficient);
}

// An empty result means that the level has no tool; RelinkRefSlot and SlotLoad then turn the tool
// model off.
std::string ToolIdAt(const DeptDetails& details, int levelProfit)
{
    const DsSKU* sku = SkuAt(details, levelProfit);
    return sku ? sku->toolId : std::string();
}

int ClampLevel(int level, int max)
{
    // std::clamp needs an upper bound that is not below the lower one. A max of -1 is therefore
    // raised to 0, and every level becomes 0.
    return std::clamp(level, 0, std::max(max, 0));
}

} // namespace

// --- Set-up and levels ---

void DeptBase::Init(
    std::shared_ptr<DeptDetails> details, int indexDept, VEvent* actionShowTutorialArrow, VEvent* actionCameraFollow)
{
    // The hooks leave the old events before the two references are overwritten, because
    // ListenTutorial reaches the events only through them. The second call hooks up the new ones.
    ListenTutorial(false);
    _actionShowTutorialArrow = actionShowTutorialArrow;
    _actionCameraFollow = actionCameraFollow;
    ListenTutorial(true);

    deptDetails = std::move(details);
    // Odd indexes are on the right: 0 is left, 1 right, 2 left. This selects the positionRight or
    // positionLeft element for the waiting line.
    isDeptRight = indexDept % 2 == 1;
    deptIndexInDeptManager = indexDept;
    if (_refreshEvent)
    {
        _refreshEvent->RemoveListener(Action(this, &DeptBase::RefreshDept));
    }
    _refreshEvent = deptDetails ? deptDetails->eventRefreshStore : engine::Ref<VEvent>();
    const std::string id = deptDetails ? deptDetails->id : std::string();

    std::shared_ptr<DeptData> saved = FetchDeptInfo(id);
    // Without saved levels Init ends before the refresh listener is added, so later refresh events
    // do not reach this department.
    if (!saved)
    {
        engine::Log::Warning("DeptBase: no saved levels for department '" + id + "'; it stays empty");
        return;
    }
    UpdateInfoData(*saved);
    // The line is built only now, from the model the levels loaded.
    LoadInfo(indexDept, _momentData.lvlHireSlot + 1);
    // From here on a changed slot level updates the existing line instead of generating the wait
    // stands.
    _lineBuilt = true;

    if (VEvent* refresh = _refreshEvent.Get())
    {
        refresh->RemoveListener(Action(this, &DeptBase::RefreshDept));
        refresh->AddListener(Action(this, &DeptBase::RefreshDept));
    }
    GetNode().SetName("Dept." + id + "_" + std::to_string(indexDept));
    // Set after the first UpdateInfoData, so that during the first Init the update does not call
    // it.
    _callbackChangeNumberCusEnterDept = [this] { HandleCallBackChangeNumberCusEnterDept(); };
    _inited = true;
}

void DeptBase::RefreshDept()
{
    // A fetch that finds nothing leaves the shown levels as they are.
    if (std::shared_ptr<DeptData> saved = FetchDeptInfo(_momentData.id))
    {
        UpdateInfoData(*saved);
    }
}

// Works on a copy, so the saved levels stay unchanged. With a maximum profit level of 10, a saved
// 12 is shown as 10. A negative profit level returns all the levels untouched.
DeptData DeptBase::ClampToTables(const DeptData& data)
{
    DeptData shown = data;
    if (!deptDetails || data.lvlProfit < 0)
    {
        return shown;
    }
    shown.lvlProfit = ClampLevel(data.lvlProfit, deptDetails->maxLevelProfit);
    shown.lvlHireSlot = ClampLevel(data.lvlHireSlot, deptDetails->maxLevelSlot);
    shown.lvlProductivity = ClampLevel(data.lvlProductivity, deptDetails->maxLevelProductivity);
    const bool clamped = shown.lvlProfit != data.lvlProfit || shown.lvlHireSlot != data.lvlHireSlot ||
                         shown.lvlProductivity != data.lvlProductivity;
    // The flag stays set, so repeated refreshes with the same bad levels log one warning instead
    // of one each time.
    if (clamped && !_warnedClamp)
    {
        _warnedClamp = true;
        engine::Log::Warning(
            "DeptBase: the saved levels of " + deptDetails->id + " (profit " + std::to_string(data.lvlProfit) +
            ", slots " + std::to_string(data.lvlHireSlot) + ", productivity " + std::to_string(data.lvlProductivity) +
            ") lie outside its tables; it shows profit " + std::to_string(shown.lvlProfit) + ", slots " +
            std::to_string(shown.lvlHireSlot) + ", productivity " + std::to_string(shown.lvlProductivity));
    }
    return shown;
}

// Applies levels in a fixed order: profit first, then slots. A profit change may reload the room
// with the old slot level still in _momentData; the slot block then relinks tools and line for the
// new count, using the tool of the new profit level.
void DeptBase::UpdateInfoData(const DeptData& saved)
{
    if (!deptDetails)
    {
        return;
    }
    const DeptData data = ClampToTables(saved);
    DsDeptAsset* table = deptDetails->dsDept.Get();
    _momentData.id = data.id;
    // Read before lvlProfit is overwritten below, because the old model id is derived from the old
    // level.
    const std::string currentModel =
        _momentData.lvlProfit >= 0 ? DesignParse::GetPrefabId(table, _momentData.lvlProfit) : std::string();
    if (_momentData.lvlProductivity != data.lvlProductivity)
    {
        _momentData.lvlProductivity = data.lvlProductivity;
    }
    if (_momentData.lvlProfit != data.lvlProfit)
    {
        const std::string nextModel = DesignParse::GetPrefabId(table, data.lvlProfit);
        _momentData.lvlProfit = data.lvlProfit;
        // The room is reloaded when either its model or its tool differs. A level that changes
        // neither only updates the stored number.
        if (nextModel != currentModel || ToolIdAt(*deptDetails, data.lvlProfit) != deptDetails->slotPrefabId)
        {
            ReloadModelDept();
        }
    }
    if (_momentData.lvlHireSlot != data.lvlHireSlot)
    {
        deptDetails->slotPrefabId = ToolIdAt(*deptDetails, _momentData.lvlProfit);
        _momentData.lvlHireSlot = data.lvlHireSlot;
        // Slot levels count from zero: level 0 means one staff place, level 2 means three.
        const int staff = data.lvlHireSlot + 1;
        RelinkRefSlot(deptDetails->slotPrefabId, staff);
        if (_lineBuilt)
        {
            UpdateStatusArrWaitStand(staff);
            RelinkRefBuyStand(staff);
        }
        else
        {
            GenerateWaitStands(staff);
        }
        TimeCounterLoad();
    }
    _momentData.lvlResearch1 = data.lvlResearch1;
    _momentData.lvlResearch2 = data.lvlResearch2;
    // Runs last because the waiting count depends on m_nStaff, which the slot block may just have
    // changed.
    if (_callbackChangeNumberCusEnterDept)
    {
        _callbackChangeNumberCusEnterDept();
    }
}

// Replaces the room model, then rebuilds all that stands on it: waiting line, buy stands, tools,
// markers and timers. It reads the levels from _momentData, so the new profit level must be stored
// there before the call.
void DeptBase::ReloadModelDept()
{
    // Pooled tools and markers stand on the model's positions: they leave before it goes.
    ReturnTools();
    ReturnLocks();
    if (PrefabModule* old = m_dept.Get())
    {
        old->GetNode().SetActive(false);
        GetEngine().Destroy(&old->GetNode());
    }
    m_dept = nullptr;
    m_arrBuyStand.clear();
    m_arrBuyStandPosition.clear();
    const std::string modelId = DesignParse::GetPrefabId(deptDetails->dsDept.Get(), _momentData.lvlProfit);
    m_dept = PrefabModule::Load(modelId, &GetNode());
    _modelId = m_dept ? modelId : std::string();
    if (!m_dept)
    {
        engine::Log::Warning(
            "DeptBase: " + deptDetails->id + " has no room model '" + modelId + "'; add templates/" + modelId +
            ".json");
    }
    // If no model was loaded this is null, and the waiting line and buy stands simply come out
    // empty.
    PrefabModule* queue = QueueModule();
    // The lower bound of 1 keeps a line for one staff place even when the slot level is still -1.
    GenerateArrWaitStand(
        isDeptRight ? "positionRight" : "positionLeft", queue, std::max(_momentData.lvlHireSlot + 1, 1));
    m_arrBuyStand = ElementNodes(queue, kPositionBuy);
    for (const auto& stand : m_arrBuyStand)
    {
        m_arrBuyStandPosition.push_back(stand->GetPosition());
    }
    deptDetails->slotPrefabId = ToolIdAt(*deptDetails, _momentData.lvlProfit);
    if (_momentData.lvlHireSlot + 1 >= 0)
    {
        RelinkRefSlot(deptDetails->slotPrefabId, _momentData.lvlHireSlot + 1);
        TimeCounterLoad();
    }
}

PrefabModule* DeptBase::QueueModule() const
{
    return m_dept ? m_dept->GetElementT<PrefabModule>("customerQueueModule", false) : nullptr;
}

PrefabModule* DeptBase::SellerModule() const
{
    return m_dept ? m_dept->GetElementT<PrefabModule>("sellerQueueModule", false) : nullptr;
}

bool DeptBase::IsPairRoom() const
{
    return deptDetails && deptDetails->id == kPairRoomId;
}

// Only the first node found under the id is used as a position; the other places are calculated
// from it. If there is no such node the line stays empty.
void DeptBase::GenerateArrWaitStand(const std::string& customerStandId, PrefabModule* customerStandModule, int nStaff)
{
    m_arrWaitStandTransform = ElementNodes(customerStandModule, customerStandId.c_str());
    m_arrWaitStand.clear();
    if (m_arrWaitStandTransform.empty())
    {
        return;
    }
    // The pair room has two places for each staff place, other rooms have two extra in total:
    // three staff places give 6 places there and 5 elsewhere.
    const int count = IsPairRoom() ? 2 * nStaff : nStaff + 2;
    const engine::Vector3 first = m_arrWaitStandTransform.front()->GetPosition();
    for (int i = 0; i < count; ++i)
    {
        // Place 0 is on the node itself, and each further place moves kWaitSpacing along z.
        m_arrWaitStand.push_back(first + engine::Vector3(0.0f, 0.0f, kWaitSpacing * static_cast<float>(i)));
    }
}

void DeptBase::GenerateWaitStands(int nStaff)
{
    GenerateArrWaitStand(isDeptRight ? "positionRight" : "positionLeft", QueueModule(), nStaff);
}

// --- Tools and markers ---

void DeptBase::RelinkRefSlot(const std::string& slotPrefabId, int staff)
{
    _slotPrefabId = slotPrefabId;
    m_statusSlotModel = !slotPrefabId.empty();
    m_nStaff = staff;
    SlotLoad(slotPrefabId, staff);
}

// The stands and both staff counts must be set before the two loads at the end: LoadSlot fills the
// stands below m_nStaff, and LoadLockingSlot those from m_nStaff up to m_maxStaff.
void DeptBase::SlotLoad(const std::string& slotId, int nStaff)
{
    m_arrStaffStand = ElementNodes(SellerModule(), "position");
    _slotPrefabId = slotId;
    m_statusSlotModel = !slotId.empty();
    // With a tool and a maxLevelSlot of 3 there are at most 4 places, so a request for 6 becomes
    // 4. Without a tool the limit is 1.
    m_maxStaff = m_statusSlotModel && deptDetails ? deptDetails->maxLevelSlot + 1 : 1;
    m_nStaff = std::min(m_maxStaff, nStaff);
    LoadSlot();
    LoadLockingSlot();
}

PrefabModule* DeptBase::LoadModel(const std::string& idModel, engine::Node* parent)
{
    std::string error;
    // The module can be null; the error is only logged here, and callers check the result before
    // using it.
    PrefabModule* module = EasyPool::GetModule(idModel, parent, error);
    if (!error.empty())
    {
        engine::Log::Warning("DeptBase: " + error);
    }
    return module;
}

void DeptBase::ReturnModel(engine::Node& copy)
{
    // A pooled copy moves under the department's own node first, so it no longer hangs on a stand
    // of a room model that may be about to be destroyed.
    if (EasyPool::Map().contains(copy.GetInstanceID()))
    {
        copy.SetParent(&GetNode());
    }
    EasyPool::ReturnOrDestroy(copy);
}

void DeptBase::ReturnTools()
{
    // Returning before the clear below matters: ReloadModelDept returns the tools itself, and when
    // LoadSlot calls this again with no tools left, the timelines kept by the first call survive.
    if (arrSlot.empty())
    {
        return;
    }
    _keptTimelines.clear();
    for (SlotInterface& slot : arrSlot)
    {
        engine::PlayableDirector* director = slot.m_playableDirector.Get();
        // The track bindings and the time are copied while the tool still has them, before it is
        // stopped and handed back.
        if (slot.m_dynamicBindings && director != nullptr)
        {
            SlotTimelineComponentCollect kept;
            for (size_t track = 0; track < director->GetTrackCount(); ++track)
            {
                kept.lstComponent.emplace_back(director->GetGenericBinding(static_cast<int>(track)));
            }
            kept.timePlayableDirector = director->GetTime();
            _keptTimelines.push_back(std::move(kept));
        }
        slot.StopAnim();
        if (PrefabModule* module = slot.m_module.Get())
        {
            ReturnModel(module->GetNode());
        }
    }
    arrSlot.clear();
}

void DeptBase::LoadSlot()
{
    ReturnTools();
    // Moved out and cleared, so kept timelines serve one load only; with no tool model they are
    // dropped.
    std::vector<SlotTimelineComponentCollect> kept = std::move(_keptTimelines);
    _keptTimelines.clear();
    if (!m_statusSlotModel)
    {
        return;
    }
    engine::AnimatorController* controller = GetToolAnimator(deptDetails ? deptDetails->id : std::string());
    // Limited by the stands of the model too: 4 staff places on a model with 3 stands give 3
    // tools.
    const int count = std::min(m_nStaff, static_cast<int>(m_arrStaffStand.size()));
    for (int i = 0; i < count; ++i)
    {
        PrefabModule* module = LoadModel(_slotPrefabId, m_arrStaffStand[i].Get());
        if (module == nullptr)
        {
            return;
        }
        module->GetNode().SetActive(true);
        arrSlot.emplace_back(*module, controller);
        SlotInterface& slot = arrSlot.back();
        DynamicBindings* bindings = slot.m_dynamicBindings.Get();
        engine::PlayableDirector* director = slot.m_playableDirector.Get();
        // A tool that cannot play a timeline, or a place with no kept entry, stays as loaded.
        if (bindings == nullptr || director == nullptr || static_cast<size_t>(i) >= kept.size())
        {
            continue;
        }
        // A pair in training keeps its timeline through the reload.
        const SlotTimelineComponentCollect& entry = kept[static_cast<size_t>(i)];
        for (size_t track = 0; track < entry.lstComponent.size() && track < director->tracks.size(); ++track)
        {
            // Each kept component goes to the binding whose key equals the name of the track at
            // the same index, so the order of listTracks does not matter.
            for (DynamicBindings::TrackInfo& info : bindings->listTracks)
            {
                if (info.key == director->tracks[track].name)
                {
                    info.componentAttach = entry.lstComponent[track];
                }
            }
        }
        bindings->SwapOwner();
        // Only a timeline with more than one track is started again. The time is set after Play,
        // so one kept at 3.5 seconds goes on from 3.5.
        if (entry.lstComponent.size() > 1)
        {
            director->SetEnabled(true);
            director->Play();
            director->SetTime(entry.timePlayableDirector);
        }
    }
}

void DeptBase::ReturnLocks()
{
    for (const auto& lock : lstSlotLocking)
    {
        if (SlotLock* marker = lock.Get())
        {
            marker->DisableRenderer();
            ReturnModel(marker->GetNode());
        }
    }
    lstSlotLocking.clear();
}

// Puts a marker on each stand that is not open yet and shows only the first. With 2 open places, a
// maximum of 5 and enough stands, stands 2, 3 and 4 get markers and only the one on stand 2 is
// visible.
void DeptBase::LoadLockingSlot()
{
    ReturnLocks();
    const std::string lockId = GetStringPrefabToolLockId(deptDetails ? deptDetails->id : std::string());
    const int count = std::min(m_maxStaff, static_cast<int>(m_arrStaffStand.size()));
    for (int i = std::max(m_nStaff, 0); i < count; ++i)
    {
        PrefabModule* module = LoadModel(lockId, m_arrStaffStand[i].Get());
        if (module == nullptr)
        {
            return;
        }
        engine::Node& node = module->GetNode();
        SlotLock& lock = node.GetOrAddComponent<SlotLock>();
        lock.LoadInfo(*module);
        node.SetActive(true);
        if (i == m_nStaff)
        {
            lock.EnableRenderer();
        }
        else
        {
            lock.DisableRenderer();
        }
        lstSlotLocking.emplace_back(&lock);
    }
}

// Ids are compared in full, and one that is not in the table gets the general marker at the end.
const char* DeptBase::GetStringPrefabToolLockId(const std::string& deptId)
{
    static constexpr std::pair<const char*, const char*> kLocks[] = {
        {"STORE01", "vexa_skipping_tool_00"},
        {"STORE02", "vexa_treadmill_tool_00"},
        {"STORE03", "vexa_basic_punching_tool_00"},
        {"STORE04", "vexa_basic_defense_tool_00"},
        {"STORE05", "vexa_advance_punching_tool_00"},
        {"STORE06", "vexa_advance_defense_tool_00"},
    };
    for (const auto& [id, lock] : kLocks)
    {
        if (deptId == id)
        {
            return lock;
        }
    }
    return "vexa_tool_locked";
}

// Gives null until GlobalVA is initialised. The table holds the getters rather than their results,
// so a controller is fetched only for the matching department; an unknown id gets the one for
// STORE01.
engine::AnimatorController* DeptBase::GetToolAnimator(const std::string& deptId)
{
    if (!GlobalVA::isInited())
    {
        return nullptr;
    }
    using Getter = engine::AnimatorController* (*)();
    static constexpr std::pair<const char*, Getter> kControllers[] = {
        {"STORE01", &GlobalVA::toolR01RuntimeAnimator},
        {"STORE02", &GlobalVA::toolR02RuntimeAnimator},
        {"STORE03", &GlobalVA::toolR03RuntimeAnimator},
        {"STORE04", &GlobalVA::toolR04RuntimeAnimator},
        {"STORE05", &GlobalVA::toolR05RuntimeAnimator},
        {"STORE06", &GlobalVA::toolR06RuntimeAnimator},
    };
    for (const auto& [id, getter] : kControllers)
    {
        if (deptId == id)
        {
            return getter();
        }
    }
    return GlobalVA::toolR01RuntimeAnimator();
}

// --- Timers ---

void DeptBase::TimeCounterLoad()
{
    m_arrTimeCounter = ElementNodes(SellerModule(), "timeUI");
    if (m_arrTimeCounter.empty())
    {
        return;
    }
    // The array only grows here, so timers that already exist keep their entries when the model
    // changes, and each one is matched to the node with the same index.
    if (arrUICounter.size() < m_arrTimeCounter.size())
    {
        arrUICounter.resize(m_arrTimeCounter.size());
    }
    for (size_t i = 0; i < m_arrTimeCounter.size(); ++i)
    {
        arrUICounter[i].MatchRef(m_arrTimeCounter[i].Get());
    }
}

// Finds the customer's timer in two steps: first a timer that already shows this id, then the open
// service place whose master has it. An id found in neither draws nothing.
void DeptBase::TimeCounterRender(float percent, int id)
{
    int index = -1;
    for (size_t i = 0; i < arrUICounter.size(); ++i)
    {
        if (arrUICounter[i].idRender == id)
        {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0)
    {
        for (int i = 0; i < OpenServiceCount(); ++i)
        {
            if (arrIdServeCustomer[i].idMaster == id)
            {
                // Service place, timer and tool share one index: a customer at place 1 gets timer
                // 1 and sets tool 1 to work.
                index = i;
                break;
            }
        }
    }
    if (index < 0 || index >= static_cast<int>(arrUICounter.size()))
    {
        return;
    }
    arrUICounter[static_cast<size_t>(index)].RenderShow(percent, id);
    SetSlotWork(index);
}

void DeptBase::TimeCounterHide(int id)
{
    for (size_t i = 0; i < arrUICounter.size(); ++i)
    {
        if (arrUICounter[i].idRender == id)
        {
            arrUICounter[i].RenderHide();
            // The tool at the timer's index stops with it. An id that no timer shows changes
            // nothing.
            SetSlotIdle(static_cast<int>(i));
            return;
        }
    }
}

void DeptBase::SetSlotWork(int indexSlot)
{
    SlotInterface* slot = GetSlotInterface(indexSlot);
    // Without an animator that has a controller there is nothing to play, so the tool is left as
    // it is.
    if (slot == nullptr || !slot->animator || !slot->animator->HasController())
    {
        return;
    }
    const std::string poseId = deptDetails && deptDetails->deptUIInfo ? deptDetails->deptUIInfo->poseId : "";
    slot->PlayAnim(GlobalApi::GetHashIDToolYoga(poseId, deptDetails ? deptDetails->id : std::string()));
}

void DeptBase::SetSlotIdle(int indexSlot)
{
    if (SlotInterface* slot = GetSlotInterface(indexSlot))
    {
        slot->StopAnim();
    }
}

// --- Pair geometry ---

SlotInterface* DeptBase::GetSlotInterface(int slot)
{
    // An index out of range gives null, which the position and rotation getters below turn into a
    // default value.
    return slot >= 0 && slot < static_cast<int>(arrSlot.size()) ? &arrSlot[static_cast<size_t>(slot)] : nullptr;
}

// A missing tool gives the zero vector, so callers cannot tell that case from a real position at
// the origin.
engine::Vector3 DeptBase::GetPositionMaster(int slot)
{
    SlotInterface* tool = GetSlotInterface(slot);
    return tool ? tool->GetPositionOne() : engine::Vector3(0.0f);
}

engine::Vector3 DeptBase::GetPositionWaitMaster(int slot)
{
    SlotInterface* tool = GetSlotInterface(slot);
    return tool ? tool->GetPositionWaitOne() : engine::Vector3(0.0f);
}

engine::Vector3 DeptBase::GetPositionSlave(int slot)
{
    SlotInterface* tool = GetSlotInterface(slot);
    return tool ? tool->GetPositionTwo() : engine::Vector3(0.0f);
}

engine::Vector3 DeptBase::GetPositionWaitSlave(int slot)
{
    SlotInterface* tool = GetSlotInterface(slot);
    return tool ? tool->GetPositionWaitTwo() : engine::Vector3(0.0f);
}

// A missing tool gives the identity rotation.
engine::Quaternion DeptBase::GetRotationMaster(int slot)
{
    SlotInterface* tool = GetSlotInterface(slot);
    return tool ? tool->GetRotationOne() : engine::math::Identity();
}

engine::Quaternion DeptBase::GetRotationSlave(int slot)
{
    SlotInterface* tool = GetSlotInterface(slot);
    return tool ? tool->GetRotationTwo() : engine::math::Identity();
}

// --- Locked department ---

void DeptBase::LoadUnderConstruction(std::shared_ptr<DeptDetails> details, int indexDept, bool /*isFirst*/)
{
    deptDetails = std::move(details);
    deptIndexInDeptManager = indexDept;
    const std::string id = deptDetails ? deptDetails->id : std::string();
    if (std::shared_ptr<DeptData> saved = FetchDeptInfo(id))
    {
        // The levels are copied as saved, without ClampToTables, and no room, tools or line are
        // built from them.
        _momentData.id = saved->id;
        _momentData.lvlProfit = saved->lvlProfit;
        _momentData.lvlHireSlot = saved->lvlHireSlot;
        _momentData.lvlProductivity = saved->lvlProductivity;
    }
    // Runs before the site id is known, so an old site goes even when no new one follows.
    ClearUnderConstruction();
    std::string siteId;
    // Accepts STORE02 to STORE06 only: STORE04 looks up r04_under_construction, while STORE01 ends
    // with no site. An id that passes also proves that deptDetails is set, which the assignment
    // further down relies on.
    if (id.size() == 7 && id.starts_with("STORE0") && id[6] >= '2' && id[6] <= '6' && GlobalVA::isInited())
    {
        siteId = GlobalVA::dsMiscAsset()->GetValueString(std::string("r0") + id[6] + "_under_construction", "");
    }
    if (siteId.empty())
    {
        return;
    }
    deptDetails->underConstructionPrefabId = siteId;
    m_underConstruction = PrefabModule::Load(siteId, &GetNode());
    // These two resets make the next UpdateNotifyUnlockAvailable fetch the unlock price of the new
    // department.
    _counter_notifyUnlockAvailable = -1;
    _unlockMoneyFetched = false;
    PrefabModule* site = m_underConstruction.Get();
    if (site == nullptr)
    {
        return;
    }
    if (auto* price = site->GetElementT<engine::ui::WorldText>("txtPrice"))
    {
        const Money* unlock = DesignParse::GetPriceUnlockForDept(id);
        price->text = unlock ? SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(unlock->numberValue()) : "";
    }
}

void DeptBase::ClearUnderConstruction()
{
    if (PrefabModule* site = m_underConstruction.Get())
    {
        site->GetNode().SetActive(false);
        GetEngine().Destroy(&site->GetNode());
    }
    m_underConstruction = nullptr;
}

// Called from UpdateDept, but it compares the user's money with the price only once in
// _frequency_notifyUnlockAvailable calls. The price is kept in _unlockMoney between checks.
void DeptBase::UpdateNotifyUnlockAvailable()
{
    PrefabModule* site = m_underConstruction.Get();
    if (site == nullptr)
    {
        return;
    }
    if (_counter_notifyUnlockAvailable == -1 || !_unlockMoneyFetched)
    {
        const Money* price = DesignParse::GetPriceUnlockForDept(deptDetails ? deptDetails->id : std::string());
        _unlockMoney = price ? std::optional<Money>(*price) : std::nullopt;
        _unlockMoneyFetched = true;
    }
    // The counter starts at -1 and rises by one per call. With a frequency of 30 the first check
    // comes on call 32, then every 30 calls, because the reset to 0 is followed by the increment
    // below.
    if (_counter_notifyUnlockAvailable >= _frequency_notifyUnlockAvailable)
    {
        _counter_notifyUnlockAvailable = 0;
        if (auto* hint = site->GetElementT<engine::Animator>("animatorPlusUnlock", false))
        {
            const double money = ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney);
            // With no price for the department the hint stays off, however much money the user
            // has.
            hint->SetBool(AnimHash::_isShow, _unlockMoney && money >= _unlockMoney->numberValue());
        }
    }
    ++_counter_notifyUnlockAvailable;
}

// --- Per frame ---

void DeptBase::UpdateDept()
{
    if (deptDetails && deptDetails->deptUIInfo)
    {
        deptDetails->deptUIInfo->currentCustomerLineUp = GetNumberCustomerLineUp();
    }
    UpdateNotifyUnlockAvailable();
}

void DeptBase::HandleCallBackChangeNumberCusEnterDept()
{
    int waiting = 0;
    for (int i = m_nStaff + 1; i < static_cast<int>(arrIdServeCustomer.size()); ++i)
    {
        waiting += arrIdServeCustomer[static_cast<size_t>(i)].IsHeld() ? 1 : 0;
    }
    if (deptDetails && deptDetails->deptUIInfo)
    {
        deptDetails->deptUIInfo->currentCustomerWait = waiting;
    }
}

// Returns a reference to one copy that every call refills. Later level changes do not show in it
// until the next call, which also changes what earlier callers still refer to.
const DeptData& DeptBase::GetMomentData()
{
    _momentData.CloneData(_getMomentData);
    return _getMomentData;
}

// --- Panel and tutorial ---

void DeptBase::HandleShowUI()
{
    // The logged number starts at 1, so index 0 is sent as click_shop_1.
    GlobalApi::AnalyticSystemLogFirebaseUnity("click_shop_" + std::to_string(deptIndexInDeptManager + 1), {});
    const bool unlocked =
        ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, deptDetails ? deptDetails->id : _momentData.id);
    engine::ui::UiNavigation::Get().SendGameEvent(
        unlocked ? GEMessageName::GE_StoreUpgrade : GEMessageName::GE_StoreUnlock, this);
}

void DeptBase::SetTutorialArrowTransform()
{
    auto* target = m_dept ? m_dept->GetElementT<engine::Node>("tutorialClickTrans", false) : nullptr;
    // A room without this node leaves the arrow target unchanged.
    if (target != nullptr)
    {
        GlobalVA::refTutorialArrowTrans()->currentRef(target);
    }
}

void DeptBase::CameraFollowDept()
{
    auto* target = m_dept ? m_dept->GetElementT<engine::Node>("tutorialClickTrans", false) : nullptr;
    // The tutorial advances only if the camera has a target; otherwise the step stays where it is.
    if (target != nullptr)
    {
        GlobalVA::refTutorialCameraFollow()->currentRef(target);
        ApiSystem::Execute(GlobalApi::CMD_NextTutorialStep, ApiSystem::NO_PARAMS());
    }
}

// Adding and removing share one table, so both use the same object and method pair for each event.
// Events that were not given are skipped.
void DeptBase::ListenTutorial(bool listen)
{
    const std::pair<VEvent*, Action> hooks[] = {
        {_actionShowTutorialArrow.Get(), Action(this, &DeptBase::SetTutorialArrowTransform)},
        {_actionCameraFollow.Get(), Action(this, &DeptBase::CameraFollowDept)},
    };
    for (const auto& [event, hook] : hooks)
    {
        if (event == nullptr)
        {
            continue;
        }
        if (listen)
        {
            event->AddListener(hook);
        }
        else
        {
            event->RemoveListener(hook);
        }
    }
}

// Only the tutorial hooks are dropped here. The refresh listener stays until OnDestroy, so a
// disabled department still follows its saved levels.
void DeptBase::OnDisable()
{
    ListenTutorial(false);
}

void DeptBase::OnDestroy()
{
    // The event comes from the shared department details and can outlive this object, so a
    // listener left on it would call into a destroyed department.
    if (VEvent* refresh = _refreshEvent.Get())
    {
        refresh->RemoveListener(Action(this, &DeptBase::RefreshDept));
    }
}

void DeptBase::Describe(engine::TypeBuilder<DeptBase>& /*type*/) {}

} // namespace game
