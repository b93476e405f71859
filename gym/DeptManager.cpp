/*
 * Puts a DeptBase on the map's blocks, live or under construction, and routes calls by department
 * id to the right one. StartComponent gathers the blocks and the department details and must run
 * before LoadDeptCenterToMap, which pairs the two lists by index. LoadDept brings one department
 * live, at the start or later from its unlock event. UpdateControl then drives the departments in
 * lstDept, while the forwarding methods look one up there and pass the work on, answering a fixed
 * fallback when none matches. lstDept may hold empty references, so its loops test each one.
 */
#include "DeptManager.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/ManagementUIInfo.h"
#include "gamedata/UserInfo.h"

#include <algorithm>

namespace game
{
namespace
{

// The department whose room receives the arrow and camera events while the tutorial is unfinished.
constexpr const char* kTutorialRoom = "STORE01";

} // namespace

// --- Start and update ---

void DeptManager::StartComponent(PrefabModule* module)
{
    m_module = module;
    // Blocks and door of an earlier start are dropped, so two maps never mix.
    m_lst_block_dept_spawn.clear();
    m_transDoorMarket = nullptr;
    if (module != nullptr)
    {
        m_transDoorMarket = module->GetElementT<engine::Node>(kDoor, false);
        if (auto blocks = module->GetElementsT<engine::Object>(kBlocks, false))
        {
            for (engine::Object* block : *blocks)
            {
                auto* node = dynamic_cast<engine::Node*>(block);
                auto* component = dynamic_cast<engine::Component*>(block);
                // An entry that is neither a node nor a component stays in the list as an empty
                // reference. Dropping it would shift the blocks behind it, and department i is
                // placed on block i.
                m_lst_block_dept_spawn.emplace_back(node ? node : component ? &component->GetNode() : nullptr);
            }
        }
    }
    if (m_lst_block_dept_spawn.empty())
    {
        engine::Log::Warning(
            std::string("DeptManager: the map has no department blocks (element \"") + kBlocks +
            "\"); no department is shown");
    }
    // Without initialised global data the list stays empty, and LoadDeptCenterToMap then places no
    // department.
    InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    _listDeptDetails = studio ? studio->Value : std::vector<std::shared_ptr<DeptDetails>>();
}

void DeptManager::LoadDeptCenterToMap()
{
    for (size_t i = 0; i < _listDeptDetails.size(); ++i)
    {
        const std::shared_ptr<DeptDetails>& details = _listDeptDetails[i];
        const int index = static_cast<int>(i);
        if (VEvent* unlock = details->eventNotifyUnlockStore.Get())
        {
            // Clearing first leaves a single listener when the map is loaded again. It also
            // removes listeners that other code has put on this event.
            unlock->evt.Clear();
            engine::Ref<DeptManager> self = this;
            // The listener does not keep the details alive. If they or the manager are gone when
            // the event fires, it does nothing.
            std::weak_ptr<DeptDetails> weak = details;
            unlock->AddListener(Action([self, weak, index] {
                std::shared_ptr<DeptDetails> unlocked = weak.lock();
                if (self && unlocked)
                {
                    // The mesh is requested after the room is loaded, since the live room replaces
                    // the construction site on the block.
                    self->LoadDept(unlocked, index);
                    self->GenerateNavMesh();
                }
            }));
        }
        // False means the department is not unlocked or has no block; the first case gets a
        // construction site below.
        if (LoadDept(details, index))
        {
            continue;
        }
        if (i >= m_lst_block_dept_spawn.size() || !m_lst_block_dept_spawn[i])
        {
            break;
        }
        DeptBase& dept = m_lst_block_dept_spawn[i]->GetOrAddComponent<DeptBase>();
        dept.LoadUnderConstruction(details, index, true);
        // Each earlier pass has filled its own index, so appending puts this department at i. A
        // repeated load overwrites the entry instead.
        if (i < lstDept.size())
        {
            lstDept[i] = &dept;
        }
        else
        {
            lstDept.emplace_back(&dept);
        }
    }
    // One request once the blocks are filled, rather than one per department.
    GenerateNavMesh();
}

bool DeptManager::LoadDept(const std::shared_ptr<DeptDetails>& details, int index)
{
    if (!details)
    {
        return false;
    }
    const auto saved = ApiSystem::Execute<std::shared_ptr<DeptData>>(UserInfo::CMD_GetDeptInfo, details->id);
    // A missing record or a negative profit level means not unlocked: level 0 goes live, level -1
    // does not.
    if (!saved || saved->lvlProfit < 0)
    {
        return false;
    }
    // Tested before anything is changed, so a false answer leaves the block and lstDept as they
    // were.
    if (index < 0 || index >= static_cast<int>(m_lst_block_dept_spawn.size()) || !m_lst_block_dept_spawn[index])
    {
        return false;
    }
    engine::Node& block = *m_lst_block_dept_spawn[static_cast<size_t>(index)];
    // A block that showed a construction site, or was loaded before, already carries the
    // component. It is reused, and its site has to go before Init builds the live room.
    DeptBase* dept = block.GetComponent<DeptBase>();
    if (dept == nullptr)
    {
        dept = &block.AddComponent<DeptBase>();
    }
    else
    {
        dept->ClearUnderConstruction();
    }
    // The first room's tutorial hooks belong to the first room only: on every room, the last one loaded
    // would take the arrow.
    VEvent* arrow = nullptr;
    VEvent* follow = nullptr;
    // The id is compared first, so the tutorial state is asked for this room alone. Otherwise both
    // events stay null.
    if (details->id == kTutorialRoom && !ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial))
    {
        arrow = GlobalVA::actionShowTutorialArrowR01Room();
        follow = GlobalVA::actionCameraFollowR01Room();
    }
    // The department gets its own copy, so a function assigned to the manager later does not reach
    // departments already loaded.
    dept->setNewTempTicket = setNewTempTicket;
    dept->Init(details, index, arrow, follow);
    if (index < static_cast<int>(lstDept.size()))
    {
        lstDept[static_cast<size_t>(index)] = dept;
    }
    else
    {
        // Padding with empty references keeps the list index equal to the department index. With 2
        // entries and index 4, the list grows to 4 and the department becomes entry 4.
        lstDept.resize(static_cast<size_t>(index));
        lstDept.emplace_back(dept);
    }
    return true;
}

void DeptManager::GenerateNavMesh()
{
    if (generateNavMesh)
    {
        generateNavMesh();
    }
}

void DeptManager::UpdateControl()
{
    const int buying = totalCusShopping ? totalCusShopping() : 0;
    // A setter takes precedence, and the shared record is written only without one. With neither,
    // the count is dropped.
    if (setCustomerBuying)
    {
        setCustomerBuying(buying);
    }
    else if (ManagementUIInfoAsset* income = GlobalVA::isInited() ? GlobalVA::managementUIInfoAsset() : nullptr)
    {
        // In place, without a change event: the statistics panel reads the record every frame.
        income->Value()->customerBuying = buying;
    }
    for (const auto& dept : lstDept)
    {
        // Departments under construction are in this list as well, so UpdateDept runs for them
        // too.
        if (DeptBase* live = dept.Get())
        {
            live->UpdateDept();
        }
    }
}

// The listeners refer to this manager, while the events are reached through details that may
// outlive it. Emptying them on destruction keeps a later unlock from running them.
void DeptManager::ForgetUnlockListeners()
{
    for (const auto& details : _listDeptDetails)
    {
        if (VEvent* unlock = details ? details->eventNotifyUnlockStore.Get() : nullptr)
        {
            unlock->evt.Clear();
        }
    }
}

void DeptManager::OnDestroy()
{
    ForgetUnlockListeners();
}

// --- Queries ---

DeptBase* DeptManager::GetDept(const std::string& deptId) const
{
    if (deptId.empty())
    {
        return nullptr;
    }
    // Matches the id in the levels a department shows, whereas FindByDetailsId matches the id in
    // its details.
    for (const auto& dept : lstDept)
    {
        if (DeptBase* found = dept.Get(); found && found->GetMomentData().id == deptId)
        {
            return found;
        }
    }
    return nullptr;
}

DeptBase* DeptManager::GetDept(int exceptIndex) const
{
    const int count = static_cast<int>(lstDept.size());
    if (count < 1)
    {
        engine::Log::Warning("Count dept < 1");
        return nullptr;
    }
    // With one department the only draw is the excluded one.
    if (count == 1 && exceptIndex == 0)
    {
        return nullptr;
    }
    int draw = engine::Random::Get().Range(0, count);
    // The excluded index moves on to its neighbour, wrapping at the end, without a second draw:
    // with 4 departments and exceptIndex 3, a draw of 3 becomes 0. An index outside the list, such
    // as -1, excludes nothing.
    if (draw == exceptIndex)
    {
        draw = (exceptIndex + 1) % count;
    }
    // An empty reference in the list comes back as null, so callers must test the result.
    return lstDept[static_cast<size_t>(draw)].Get();
}

// x is drawn anew on each call, so a caller that needs the same point twice must keep the result.
// Without a door the answer is the zero vector.
engine::Vector3 DeptManager::GetDoorMarket() const
{
    engine::Node* door = m_transDoorMarket.Get();
    if (door == nullptr)
    {
        return engine::Vector3(0.0f);
    }
    const engine::Vector3 position = door->GetPosition();
    // The door stands at x = 0 on every map; customers spread across its width.
    return {engine::Random::Get().Range(-1.0f, 2.0f), position.y, position.z};
}

float DeptManager::GetCurrentTimeShoppingAllow() const
{
    float sum = 0.0f;
    for (const auto& dept : lstDept)
    {
        DeptBase* live = dept.Get();
        if (live == nullptr || !live->deptDetails)
        {
            continue;
        }
        const DeptData& levels = live->GetMomentData();
        // A negative level has no processing time to look up, so the department adds nothing.
        if (levels.lvlProfit < 0 || levels.lvlProductivity < 0)
        {
            continue;
        }
        const DeptDetails& details = *live->deptDetails;
        const float seconds =
            DesignParse::GetProcessing(details.maxLevelProductivity, details.dsDept.Get(), levels.lvlProductivity);
        // A missing row answers -1: no time, not a negative budget.
        if (seconds > 0.0f)
        {
            sum += seconds;
        }
    }
    return sum * std::clamp(engine::Random::Get().Value(), 0.1f, 0.15f);
}

// The pointer is borrowed: the department's shared_ptr owns the details, so it should not be kept
// beyond the department.
DeptDetails* DeptManager::GetDeptFollowDeptId(const std::string& deptId) const
{
    DeptBase* dept = FindByDetailsId(deptId);
    return dept ? dept->deptDetails.get() : nullptr;
}

bool DeptManager::DeptIsMakingProductForThisCustomer(const std::string& deptId, int customerId) const
{
    DeptBase* dept = FindByDetailsId(deptId);
    // The call needs somewhere to put the position in the service list; only its yes or no is
    // used.
    int index = -1;
    return dept != nullptr && dept->CheckIdCustomerIsBuying(customerId, index);
}

// The lookup behind the forwarding methods. Departments without details are skipped, the first
// match wins, and an empty id is refused before the scan.
DeptBase* DeptManager::FindByDetailsId(const std::string& deptId) const
{
    if (deptId.empty())
    {
        return nullptr;
    }
    for (const auto& dept : lstDept)
    {
        if (DeptBase* found = dept.Get(); found && found->deptDetails && found->deptDetails->id == deptId)
        {
            return found;
        }
    }
    return nullptr;
}

// --- Forwarding ---

namespace
{

/// Runs `operation` on the department when there is one, else answers `fallback`.
template <class R, class F>
R OnDept(DeptBase* dept, R fallback, F&& operation)
{
    // R is deduced from the fallback alone, so the fallback must have the exact result type. The
    // operation runs before this returns, which is why callers may capture their locals by
    // reference.
    return dept ? operation(*dept) : fallback;
}

} // namespace

bool DeptManager::RegisterServeOnDept(
    const std::string& deptId, engine::Vector3& positionWait, int customerId, int& ticketOrdinalNumber, int& deptChoose)
{
    // RegisterServe sets these too, but it does not run when no department matches.
    positionWait = engine::Vector3(0.0f);
    ticketOrdinalNumber = -1;
    deptChoose = -1;
    return OnDept(FindByDetailsId(deptId), false, [&](DeptBase& d) {
        return d.RegisterServe(positionWait, customerId, ticketOrdinalNumber, deptChoose);
    });
}

bool DeptManager::CheckServeDept(const std::string& deptId, int customerId)
{
    return OnDept(FindByDetailsId(deptId), false, [&](DeptBase& d) { return d.CheckCanServe(customerId); });
}

// `ticket` goes in and out, so unlike the position it is not reset: on false the caller keeps the
// ticket it came with.
bool DeptManager::ReCheckTicketServeDept(const std::string& deptId, int& ticket, engine::Vector3& newSitPosition)
{
    newSitPosition = engine::Vector3(0.0f);
    return OnDept(FindByDetailsId(deptId), false, [&](DeptBase& d) {
        return d.ReCheckTicketOrdinalNumber(ticket, newSitPosition);
    });
}

// On success `ticket` changes from the head of the waiting area to the service place taken, and
// later calls must use the new value.
bool DeptManager::CheckCanMakingProduct(const std::string& deptId, int& ticket, engine::Vector3& newSitPosition)
{
    newSitPosition = engine::Vector3(0.0f);
    return OnDept(FindByDetailsId(deptId), false, [&](DeptBase& d) {
        return d.CheckDeptCanMakingProductForThisCustomer(ticket, newSitPosition);
    });
}

bool DeptManager::SubmitCusEnterDept(const std::string& deptId, int customerId)
{
    return OnDept(FindByDetailsId(deptId), false, [&](DeptBase& d) { return d.SubmitCusToArrIdEnterDept(customerId); });
}

// Gives back the place in the line only. The customer stays in the arrived and in-service lists,
// which SetFreeCus clears as well.
void DeptManager::SetFreeServe(const std::string& deptId, int customerId)
{
    if (DeptBase* dept = FindByDetailsId(deptId))
    {
        dept->SetFreeServe(customerId);
    }
}

engine::Vector3 DeptManager::GetPositionStandFromTicketDept(const std::string& deptId, int ticket)
{
    return OnDept(
        FindByDetailsId(deptId), engine::Vector3(0.0f), [&](DeptBase& d) { return d.GetPositionStand(ticket); });
}

void DeptManager::RenderTimeCooldownDept(const std::string& deptId, float percentFill, int customerId)
{
    if (DeptBase* dept = FindByDetailsId(deptId))
    {
        dept->TimeCounterRender(percentFill, customerId);
    }
}

void DeptManager::HideTimeCooldownDept(const std::string& deptId, int customerId)
{
    if (DeptBase* dept = FindByDetailsId(deptId))
    {
        dept->TimeCounterHide(customerId);
    }
}

int DeptManager::GetTicketCustomerIsBuying(const std::string& deptId, int customerId, engine::Vector3& sitPosition)
{
    sitPosition = engine::Vector3(0.0f);
    return OnDept(
        FindByDetailsId(deptId), -1, [&](DeptBase& d) { return d.GetTicketCustomerIsBuying(customerId, sitPosition); });
}

SlotInterface* DeptManager::DeptGetSlotInterface(const std::string& deptId, int ticket)
{
    // The cast gives OnDept a pointer type to deduce; a bare nullptr would make the result
    // std::nullptr_t.
    return OnDept(FindByDetailsId(deptId), static_cast<SlotInterface*>(nullptr), [&](DeptBase& d) {
        return d.GetSlotInterface(ticket);
    });
}

// Pairing starts here with a customer already seated. DeptCustomerAddToPairGroup then adds the
// partner, both report ready through the two setters, and the CanBeginTrain checks tell when
// training may start.
bool DeptManager::DeptRegisterThisCustomerWaitForPair(const std::string& deptId, int customerId)
{
    return OnDept(
        FindByDetailsId(deptId), false, [&](DeptBase& d) { return d.RegisterCustomerWaitForPair(customerId); });
}

bool DeptManager::DeptCustomerAddToPairGroup(const std::string& deptId, int customerId)
{
    return OnDept(
        FindByDetailsId(deptId), false, [&](DeptBase& d) { return d.DeptCustomerAddToPairGroup(customerId); });
}

// -1 stands for nobody waiting and for an unknown department alike.
int DeptManager::DeptGetCurrentCustomerWaitForPair(const std::string& deptId)
{
    return OnDept(FindByDetailsId(deptId), -1, [](DeptBase& d) { return d.GetCurrentCustomerWaitForPair(); });
}

bool DeptManager::CheckCustomerIsSlaveInPair(const std::string& deptId, int customerId, int ticket)
{
    return OnDept(
        FindByDetailsId(deptId), false, [&](DeptBase& d) { return d.CheckCustomerIsSlaveInPair(customerId, ticket); });
}

bool DeptManager::CheckCustomerIsMasterInPair(const std::string& deptId, int customerId, int ticket)
{
    return OnDept(
        FindByDetailsId(deptId), false, [&](DeptBase& d) { return d.CheckCustomerIsMasterInPair(customerId, ticket); });
}

int DeptManager::GetCustomerIdMasterInPair(const std::string& deptId, int ticket)
{
    return OnDept(FindByDetailsId(deptId), -1, [&](DeptBase& d) { return d.GetCustomerIdMasterInPair(ticket); });
}

// An unknown department answers the zero vector, which a caller cannot tell from a real position
// at the origin.
engine::Vector3 DeptManager::DeptGetPositionMasterInPair(const std::string& deptId, int ticket)
{
    return OnDept(
        FindByDetailsId(deptId), engine::Vector3(0.0f), [&](DeptBase& d) { return d.GetPositionMaster(ticket); });
}

// Falls back to the identity, which is a valid rotation that turns nothing.
engine::Quaternion DeptManager::DeptGetRotationMasterInPair(const std::string& deptId, int ticket)
{
    return OnDept(
        FindByDetailsId(deptId), engine::math::Identity(), [&](DeptBase& d) { return d.GetRotationMaster(ticket); });
}

engine::Vector3 DeptManager::DeptGetPositionWaitMasterInPair(const std::string& deptId, int ticket)
{
    return OnDept(
        FindByDetailsId(deptId), engine::Vector3(0.0f), [&](DeptBase& d) { return d.GetPositionWaitMaster(ticket); });
}

engine::Vector3 DeptManager::DeptGetPositionSlaveInPair(const std::string& deptId, int ticket)
{
    return OnDept(
        FindByDetailsId(deptId), engine::Vector3(0.0f), [&](DeptBase& d) { return d.GetPositionSlave(ticket); });
}

engine::Quaternion DeptManager::DeptGetRotationSlaveInPair(const std::string& deptId, int ticket)
{
    return OnDept(
        FindByDetailsId(deptId), engine::math::Identity(), [&](DeptBase& d) { return d.GetRotationSlave(ticket); });
}

engine::Vector3 DeptManager::DeptGetPositionWaitSlaveInPair(const std::string& deptId, int ticket)
{
    return OnDept(
        FindByDetailsId(deptId), engine::Vector3(0.0f), [&](DeptBase& d) { return d.GetPositionWaitSlave(ticket); });
}

// The department compares the customer with the holder of that ticket, so an outdated ticket sets
// no flag.
void DeptManager::SetCustomerMasterReadyInPair(const std::string& deptId, int customerId, int ticket)
{
    if (DeptBase* dept = FindByDetailsId(deptId))
    {
        dept->SetCustomerMasterReadyInPair(customerId, ticket);
    }
}

void DeptManager::SetCustomerSlaveReadyInPair(const std::string& deptId, int customerId, int ticket)
{
    if (DeptBase* dept = FindByDetailsId(deptId))
    {
        dept->SetCustomerSlaveReadyInPair(customerId, ticket);
    }
}

bool DeptManager::CheckCustomerMasterCanBeginTrain(const std::string& deptId, int customerId)
{
    return OnDept(
        FindByDetailsId(deptId), false, [&](DeptBase& d) { return d.CheckCustomerMasterCanBeginTrain(customerId); });
}

bool DeptManager::CheckCustomerSlaveCanBeginTrain(const std::string& deptId, int customerId)
{
    return OnDept(
        FindByDetailsId(deptId), false, [&](DeptBase& d) { return d.CheckCustomerSlaveCanBeginTrain(customerId); });
}

// Finds the department by the number RegisterServe handed out in deptChoose, not by id or by
// position in the list. An unknown number changes nothing.
void DeptManager::SetFreeCus(int customerId, int deptChoose)
{
    for (const auto& dept : lstDept)
    {
        if (DeptBase* found = dept.Get(); found && found->deptIndexInDeptManager == deptChoose)
        {
            // The place is freed before the arrived list is changed, because the second call ends
            // in the department's callback. A listener then finds the place already free.
            found->SetFreeCus(customerId);
            found->SetRejectCusEnterDept(customerId);
            return;
        }
    }
}

// --- State dump ---

nlohmann::json DeptManager::DumpState() const
{
    nlohmann::json departments = nlohmann::json::object();
    for (const auto& entry : lstDept)
    {
        DeptBase* dept = entry.Get();
        // The details supply the key of the entry, so a department without them cannot be listed.
        if (dept == nullptr || !dept->deptDetails)
        {
            continue;
        }
        const DeptData& levels = dept->GetMomentData();
        int locks = 0;
        for (const auto& lock : dept->lstSlotLocking)
        {
            // An emptied lock reference counts as not shown.
            locks += lock && lock->IsShown() ? 1 : 0;
        }
        // `entries` can exceed `service` plus `waiting`, since the line keeps its length when
        // fewer waiting places are generated. `open` is the hired count as stored, not limited to
        // the service places of the model.
        departments[dept->deptDetails->id] = {
            {"unlocked", dept->IsLive()},
            {"level",
             {{"profit", levels.lvlProfit}, {"slots", levels.lvlHireSlot}, {"productivity", levels.lvlProductivity}}},
            {"model", dept->GetModelId()},
            {"site", dept->m_underConstruction ? dept->deptDetails->underConstructionPrefabId : ""},
            {"places",
             {{"service", dept->BuyStandCount()},
              {"open", dept->m_nStaff},
              {"waiting", static_cast<int>(dept->m_arrWaitStand.size())},
              {"entries", static_cast<int>(dept->arrIdServeCustomer.size())}}},
            {"tools", static_cast<int>(dept->arrSlot.size())},
            {"lockShown", locks},
            {"inLine", dept->GetNumberCustomerLineUp()},
            {"inService", static_cast<int>(dept->arrIdCustomerBuying.size())},
        };
    }
    return departments;
}

void DeptManager::Describe(engine::TypeBuilder<DeptManager>& /*type*/) {}

} // namespace game
