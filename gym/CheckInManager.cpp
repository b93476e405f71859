/*
 * Runs the row of check-in counters from the saved records: builds them on the map's spots, opens
 * or upgrades them after purchases, places newcomers and publishes the waiting figures.
 * StartComponent must come before LoadCheckInToMap, because it fetches the spots and the record
 * list which the loading walks. Two lists share the counters: in _counters the position is the
 * counter index, bought or not, while lstCheckIn holds the open ones in the order they were
 * opened. Calls that forward by counter index therefore go through FindOpen. Purchases arrive by
 * eventRefreshCheckIns and lead to RefreshManager; the express line flag leads to
 * UpdateAnimationCheckInCounter.
 */
#include "CheckInManager.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/BoolAsset.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gamedata/CheckInUIInfo.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/ManagementUIInfo.h"

#include <algorithm>

namespace game
{
namespace
{

// Null while GlobalVA is not initialised or holds no such asset. Listen asks again on each call,
// so it gets the event that is current at that moment.
VEvent* ExpressLineChanged()
{
    BoolAsset* express = GlobalVA::isInited() ? GlobalVA::isActiveExpressLineAsset() : nullptr;
    return express ? express->onChange : nullptr;
}

} // namespace

// --- Start and update ---

void CheckInManager::StartComponent(PrefabModule* module)
{
    m_module = module;
    m_check_in_spawn = DeptBase::ElementNodes(module, kSpots);
    m_vsEntrance = module ? module->GetElementT<VisualState>(kEntrance, false) : nullptr;
    if (m_check_in_spawn.empty())
    {
        engine::Log::Warning(
            std::string("CheckInManager: the map has no counter spots (element \"") + kSpots +
            "\"); no counter is shown");
    }
    // Fetched once and kept through a shared pointer: RefreshManager reads the levels from this
    // same list later without asking for it again.
    arrCheckInData = ApiSystem::Execute<std::shared_ptr<std::vector<CheckInData>>>(UserInfo::CMD_GetAllCheckIn);
    // Removing before adding leaves one registration of each callback when StartComponent runs
    // again; otherwise one purchase would be handled twice.
    Listen(false);
    Listen(true);
}

// Adding and removing share one table, so a listener added here is also taken off by OnDestroy.
void CheckInManager::Listen(bool listen)
{
    const std::pair<VEvent*, Action> listeners[] = {
        {eventRefreshCheckIns.Get(), Action(this, &CheckInManager::RefreshManager)},
        {ExpressLineChanged(), Action(this, &CheckInManager::UpdateAnimationCheckInCounter)},
    };
    VEvent::Listen(listeners, listen);
}

// Asks the player state on each call and caches nothing, so RefreshManager sees a purchase as soon
// as the state reports it.
bool CheckInManager::Bought(int index) const
{
    return ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockCheckIn, index);
}

// Rebuilds both lists from the records and stops at the first one without a spot. With 3 spots and
// 5 records counters 0 to 2 are built; an empty spot 1 would leave counter 0 alone. Stopping
// instead of skipping keeps the position in _counters equal to the counter index.
void CheckInManager::LoadCheckInToMap()
{
    lstCheckIn.clear();
    _counters.clear();
    const int records = arrCheckInData ? static_cast<int>(arrCheckInData->size()) : 0;
    for (int i = 0; i < records; ++i)
    {
        if (i >= static_cast<int>(m_check_in_spawn.size()) || !m_check_in_spawn[static_cast<size_t>(i)])
        {
            engine::Log::Warning(
                "CheckInManager: the map has " + std::to_string(m_check_in_spawn.size()) + " counter spots for " +
                std::to_string(records) + " saved counters; the others are not shown");
            break;
        }
        // A spot that already carries a counter component keeps it, so loading twice does not
        // stack a second one on the node.
        CheckInCounter& counter = m_check_in_spawn[static_cast<size_t>(i)]->GetOrAddComponent<CheckInCounter>();
        // Has to be entered before OpenCounter, which finds the counter in this list and returns
        // without opening anything when it is not there.
        _counters.emplace_back(&counter);
        if (Bought(i))
        {
            OpenCounter(i);
        }
        else
        {
            counter.LoadUnderConstruction(i);
        }
    }
    // Called once after the loop, when the counters and building sites have been set up, instead
    // of once per counter.
    GenerateNavMesh();
}

// Does nothing for an index without a counter or a record, which RefreshManager passes when there
// are more records than spots. It does not check whether the counter is open already; the callers
// do, LoadCheckInToMap by clearing the lists and RefreshManager through FindOpen.
void CheckInManager::OpenCounter(int index)
{
    if (index < 0 || index >= static_cast<int>(_counters.size()) || !arrCheckInData ||
        index >= static_cast<int>(arrCheckInData->size()))
    {
        return;
    }
    CheckInCounter* counter = _counters[static_cast<size_t>(index)].Get();
    if (counter == nullptr)
    {
        return;
    }
    if (VisualState* entrance = m_vsEntrance.Get())
    {
        // Each opening overwrites the state, so the entrance ends on the counter opened last:
        // after loading with 0, 1 and 2 bought, that is state 2.
        entrance->SetState(index, true);
    }
    // Handed over at opening and nowhere else, so the manager's callback has to be set before the
    // counters open.
    counter->setNewTempTicket = setNewTempTicket;
    counter->Init(index, (*arrCheckInData)[static_cast<size_t>(index)], index);
    // Appending follows the order of opening. With 0 and 2 open, buying 1 gives the order 0, 2, 1.
    lstCheckIn.emplace_back(counter);
}

void CheckInManager::RefreshManager()
{
    const int records = arrCheckInData ? static_cast<int>(arrCheckInData->size()) : 0;
    // Remembered to tell a purchase from a level change: the comparison at the end rebuilds the
    // navigation only when a counter was added.
    const size_t openBefore = lstCheckIn.size();
    for (int i = 0; i < records; ++i)
    {
        if (!Bought(i))
        {
            continue;
        }
        // Looked up by index rather than list place: a save whose counters were not bought in order
        // would otherwise open a counter twice.
        if (CheckInCounter* counter = FindOpen(i))
        {
            counter->UpdateInfoDataCheckIn((*arrCheckInData)[static_cast<size_t>(i)]);
        }
        else
        {
            OpenCounter(i);
        }
    }
    // The counters' figures follow the purchase, so the income model sees the new counter at once.
    if (ListCheckInUIInfoAsset* figures = GlobalVA::isInited() ? GlobalVA::listCheckInUIInfoAsset() : nullptr)
    {
        figures->RefreshData();
    }
    if (lstCheckIn.size() != openBefore)
    {
        GenerateNavMesh();
    }
}

void CheckInManager::UpdateAnimationCheckInCounter()
{
    BoolAsset* express = GlobalVA::isInited() ? GlobalVA::isActiveExpressLineAsset() : nullptr;
    // A missing asset counts as a stopped express line, so the gates are closed.
    const bool active = express != nullptr && express->Value();
    for (const auto& entry : lstCheckIn)
    {
        if (CheckInCounter* counter = entry.Get())
        {
            if (active)
            {
                counter->PlayOpenAnimation();
            }
            else
            {
                // The delayed close is dropped first, or it would still fire after the gate has
                // been closed here.
                counter->ClearRoutinePlayCloseAnimation();
                counter->PlayCloseAnimation();
            }
        }
    }
}

// Feeds two readers: the averages go into the income record, the count of each counter into the
// info models. Either half is skipped on its own when its asset is missing.
void CheckInManager::UpdateControl()
{
    if (ManagementUIInfoAsset* income = GlobalVA::isInited() ? GlobalVA::managementUIInfoAsset() : nullptr)
    {
        // In place, without a change event: the statistics panel reads the record every frame.
        income->Value()->averageCheckoutWaitingLine = GetAverageCheckoutWaitingLine();
        income->Value()->averageCheckoutWaitingTime = GetAverageCheckoutWaitingTime();
    }
    GetCheckoutWaitingLine();
}

void CheckInManager::GenerateNavMesh()
{
    if (generateNavMesh)
    {
        generateNavMesh();
    }
}

void CheckInManager::OnDestroy()
{
    // The registered callbacks point at this manager, so they must be gone before it is.
    Listen(false);
}

// --- Counters ---

CheckInCounter* CheckInManager::GetCounter(int index) const
{
    return index >= 0 && index < static_cast<int>(_counters.size()) ? _counters[static_cast<size_t>(index)].Get()
                                                                    : nullptr;
}

// Compares the counter's own index, since positions in lstCheckIn are no counter indexes. Building
// sites are not in that list and so are not found.
CheckInCounter* CheckInManager::FindOpen(int index) const
{
    for (const auto& entry : lstCheckIn)
    {
        if (CheckInCounter* counter = entry.Get(); counter && counter->deptIndexInDeptManager == index)
        {
            return counter;
        }
    }
    return nullptr;
}

// --- A newcomer ---

bool CheckInManager::RegisterServeOnCheckIn(
    engine::Vector3& positionWait, int customerId, int& ticketOrdinalNumber, int& deptChoose)
{
    m_arrServeEmpty.clear();
    for (const auto& entry : lstCheckIn)
    {
        // A counter that is gone counts as 0 free places rather than being left out, so positions
        // here keep matching those in lstCheckIn.
        m_arrServeEmpty.push_back(entry ? entry->GetServeIsFree() : 0);
    }
    // The outputs get defined values before the first return: without an open counter the caller
    // reads ticket -1 and counter -1.
    positionWait = engine::Vector3(0.0f);
    ticketOrdinalNumber = -1;
    deptChoose = -1;
    const int count = static_cast<int>(m_arrServeEmpty.size());
    if (count == 0)
    {
        return false;
    }
    // max_element keeps the first of equal counts: the lowest index wins a tie.
    const int best =
        static_cast<int>(std::max_element(m_arrServeEmpty.begin(), m_arrServeEmpty.end()) - m_arrServeEmpty.begin());
    // Starts at the best counter and wraps around. Free places 1, 3, 2 make position 1 the best,
    // and the tries go 1, 2, 0: after the first, list order decides and not the number of free
    // places.
    for (int k = 0; k < count; ++k)
    {
        CheckInCounter* counter = lstCheckIn[static_cast<size_t>((best + k) % count)].Get();
        if (counter != nullptr && counter->RegisterServe(positionWait, customerId, ticketOrdinalNumber, deptChoose))
        {
            return true;
        }
    }
    return false;
}

// --- Forwarding ---

bool CheckInManager::ReCheckTicketServe(int& ticket, engine::Vector3& newSitPosition, int deptIDChoose)
{
    // Zeroed first, so the caller has a defined position even when no open counter carries the
    // index.
    newSitPosition = engine::Vector3(0.0f);
    CheckInCounter* counter = FindOpen(deptIDChoose);
    return counter != nullptr && counter->ReCheckTicketOrdinalNumber(ticket, newSitPosition);
}

bool CheckInManager::CheckCanMakingProduct(int& ticket, engine::Vector3& newSitPosition, int deptIDChoose)
{
    newSitPosition = engine::Vector3(0.0f);
    CheckInCounter* counter = FindOpen(deptIDChoose);
    return counter != nullptr && counter->CheckDeptCanMakingProductForThisCustomer(ticket, newSitPosition);
}

bool CheckInManager::SubmitCusEnterDept(int customerId, int deptChoose)
{
    CheckInCounter* counter = FindOpen(deptChoose);
    return counter != nullptr && counter->SubmitCusToArrIdEnterDept(customerId);
}

void CheckInManager::SetFreeCus(int customerId, int deptIDChoose)
{
    if (CheckInCounter* counter = FindOpen(deptIDChoose))
    {
        counter->SetFreeCus(customerId);
        counter->SetRejectCusEnterDept(customerId);
    }
}

void CheckInManager::RenderTimeCooldown(float percentFill, int customerId, int deptChoose)
{
    if (CheckInCounter* counter = FindOpen(deptChoose))
    {
        counter->TimeCounterRender(percentFill, customerId);
    }
}

void CheckInManager::HideTimeCooldown(int customerId, int deptChoose)
{
    if (CheckInCounter* counter = FindOpen(deptChoose))
    {
        counter->TimeCounterHide(customerId);
    }
}

engine::Vector3 CheckInManager::GetPositionStandFromTicketCounter(int ticket, int deptChoose)
{
    CheckInCounter* counter = FindOpen(deptChoose);
    return counter ? counter->GetPositionStand(ticket) : engine::Vector3(0.0f);
}

// Searches by customer alone, so no counter index is needed; the place index that the check fills
// in is not used. When nobody serves the customer the level is set to -1, the same value a counter
// has before its first model.
bool CheckInManager::CheckInIsCheckingBillForThisCustomer(int customerId, CheckInData& dataCounter) const
{
    for (const auto& entry : lstCheckIn)
    {
        int index = -1;
        if (CheckInCounter* counter = entry.Get(); counter && counter->CheckIdCustomerIsBuying(customerId, index))
        {
            dataCounter = counter->currentData;
            return true;
        }
    }
    dataCounter = CheckInData{-1};
    return false;
}

void CheckInManager::AnimFinishCheckInCounter(int customerId)
{
    for (const auto& entry : lstCheckIn)
    {
        int index = -1;
        if (CheckInCounter* counter = entry.Get(); counter && counter->CheckIdCustomerIsBuying(customerId, index))
        {
            counter->PlayOpenAnimation();
            return;
        }
    }
}

// --- Waiting figures ---

int CheckInManager::GetTotalCustomerWaitCheckOut() const
{
    int total = 0;
    for (const auto& entry : lstCheckIn)
    {
        total += entry ? static_cast<int>(entry->arrIdCustomerEnterDept.size()) : 0;
    }
    return total;
}

float CheckInManager::GetAverageCheckoutWaitingLine() const
{
    if (lstCheckIn.empty())
    {
        return 0.0f;
    }
    // The casts keep the fraction: 5 arrived customers at 2 counters give 2.5. The early return
    // above prevents a division by zero.
    return static_cast<float>(GetTotalCustomerWaitCheckOut()) / static_cast<float>(lstCheckIn.size());
}

// Turns each rate into seconds before averaging. Rates of 4 and 6 give 15 and 10 seconds, so 12.5;
// averaging the rates first would give 12.
float CheckInManager::GetAverageCheckoutWaitingTime() const
{
    float total = 0.0f;
    int counted = 0;
    for (const auto& entry : lstCheckIn)
    {
        const CheckInCounter* counter = entry.Get();
        // A counter that is gone gets rate 0 and drops out at the test below, so it does not lower
        // the average.
        const float served = counter ? DesignParse::CheckInGetCustomerServed(counter->currentData.lvl) : 0.0f;
        // A counter serving nobody has no time per customer; the statistics never hold infinity.
        if (served > 0.0f)
        {
            total += 60.0f / served;
            ++counted;
        }
    }
    return counted > 0 ? total / static_cast<float>(counted) : 0.0f;
}

void CheckInManager::GetCheckoutWaitingLine()
{
    ListCheckInUIInfoAsset* figures = GlobalVA::isInited() ? GlobalVA::listCheckInUIInfoAsset() : nullptr;
    const auto list = figures ? figures->GetList() : nullptr;
    if (!list)
    {
        return;
    }
    for (const auto& entry : lstCheckIn)
    {
        const CheckInCounter* counter = entry.Get();
        // The -1 for a missing counter fails the range test, so the counter is read below only
        // when it exists.
        const int index = counter ? counter->deptIndexInDeptManager : -1;
        if (index >= 0 && index < static_cast<int>(list->size()))
        {
            (*list)[static_cast<size_t>(index)].totalCustomerCheckIn =
                static_cast<int>(counter->arrIdCustomerEnterDept.size());
        }
    }
}

// --- Tutorial ---

void CheckInManager::SetTutorialArrowTransform()
{
    // The first entry is the counter opened first, which after loading is the lowest index bought.
    if (!lstCheckIn.empty() && lstCheckIn.front())
    {
        lstCheckIn.front()->SetTutorialArrowTransform();
    }
}

void CheckInManager::CameraFollowDept()
{
    if (!lstCheckIn.empty() && lstCheckIn.front())
    {
        lstCheckIn.front()->CameraFollowDept();
    }
}

// --- State dump ---

nlohmann::json CheckInManager::DumpState() const
{
    // Walks _counters, so building sites are included. Entries whose counter is gone are left out,
    // so a reader should go by "index" and not by array position.
    nlohmann::json counters = nlohmann::json::array();
    for (const auto& entry : _counters)
    {
        const CheckInCounter* counter = entry.Get();
        if (counter == nullptr)
        {
            continue;
        }
        const auto* label = counter->labelCheckInCounter.Get();
        counters.push_back({
            {"index", counter->deptIndexInDeptManager},
            {"open", counter->IsLive()},
            {"level", counter->currentData.lvl},
            {"model", counter->GetModelId()},
            {"site", counter->m_underConstruction ? CheckInCounter::kUnderConstructionId : ""},
            {"label", label ? label->text : ""},
            {"gateOpen", counter->IsGateOpen()},
            {"waiting", static_cast<int>(counter->m_arrWaitStand.size())},
            {"inLine", counter->GetNumberCustomerLineUp()},
            {"arrived", static_cast<int>(counter->arrIdCustomerEnterDept.size())},
        });
    }
    // An entrance state of -1 means that no entrance element is bound.
    return {
        {"counters", counters},
        {"open", OpenCount()},
        {"entranceState", m_vsEntrance ? m_vsEntrance->State() : -1},
    };
}

void CheckInManager::Describe(engine::TypeBuilder<CheckInManager>& type)
{
    type.Field("eventRefreshCheckIns", &CheckInManager::eventRefreshCheckIns);
}

} // namespace game
