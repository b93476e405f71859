/*
 * Keeps one list of entries in which a customer's index is its ticket, service places first and
 * waiting places behind them. RegisterServe puts a newcomer behind the last one waiting,
 * ReCheckTicketOrdinalNumber moves it up, CheckDeptCanMakingProductForThisCustomer seats it, and
 * SetFreeCus gives the place back. Two side lists of customer ids, arrived and in service, decide
 * which of these moves are allowed. The pair methods write a partner and ready flags into the
 * entry of a seated customer. The position lists must be filled before LoadInfo, which sizes the
 * line from them.
 */
#include "DeptLine.h"

#include <algorithm>

namespace game
{
namespace
{

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Tells a customer id from the two marker values an entry carries while it is free or locked.
// Without this test, a search for a marker would match an empty or locked place.
bool IsCustomer(int customerId)
{
    return customerId != CustomerGroup::kFree && customerId != CustomerGroup::kLocked;
}

} // namespace

// --- Building ---

void DeptLine::LoadInfo(int indexDept, int nStaff)
{
    arrIdServeCustomer.clear();
    // The index points into the old entries, so it is dropped with them.
    _waitForPair = -1;
    // With three positions and nStaff 2, entries 0 and 1 start free and entry 2 locked. m_nStaff,
    // which OpenServiceCount reads, is not set here.
    for (int i = 0; i < BuyStandCount(); ++i)
    {
        arrIdServeCustomer.emplace_back(i < nStaff ? CustomerGroup::kFree : CustomerGroup::kLocked);
    }
    arrIdServeCustomer.resize(arrIdServeCustomer.size() + m_arrWaitStand.size());
    deptIndexInDeptManager = indexDept;
}

// Entries are only appended at the back, so tickets already handed out keep their index. Going
// from 4 waiting places to 6 adds two entries; going from 6 to 4 adds none, and GetPositionStand
// then answers the zero vector for tickets past the new end.
void DeptLine::UpdateStatusArrWaitStand(int nStaff)
{
    const size_t before = m_arrWaitStand.size();
    GenerateWaitStands(nStaff);
    if (m_arrWaitStand.size() > before)
    {
        arrIdServeCustomer.resize(arrIdServeCustomer.size() + (m_arrWaitStand.size() - before));
    }
}

void DeptLine::RelinkRefBuyStand(int nStaff)
{
    // The smallest bound keeps the loop off the waiting entries: nStaff 5 with three service
    // places touches entries 0 to 2.
    const int count = std::min({nStaff, BuyStandCount(), static_cast<int>(arrIdServeCustomer.size())});
    for (int i = 0; i < count; ++i)
    {
        if (arrIdServeCustomer[i].IsLocked())
        {
            arrIdServeCustomer[i] = CustomerGroup();
        }
    }
}

// --- Queries ---

bool DeptLine::CheckServeIsFull() const
{
    return GetServeIsFree() == 0;
}

// Counts over the whole line, service and waiting places alike.
int DeptLine::GetServeIsFree() const
{
    return static_cast<int>(
        std::count_if(arrIdServeCustomer.begin(), arrIdServeCustomer.end(), [](const CustomerGroup& entry) {
            return entry.IsFree();
        }));
}

int DeptLine::GetServeIsUsing() const
{
    return static_cast<int>(
        std::count_if(arrIdServeCustomer.begin(), arrIdServeCustomer.end(), [](const CustomerGroup& entry) {
            return entry.IsHeld();
        }));
}

// CommitServe places newcomers behind the last holder, so once the last entry is held, gaps
// further forward cannot be given out.
bool DeptLine::CheckCanCommitServe() const
{
    return !arrIdServeCustomer.empty() && arrIdServeCustomer.back().IsFree();
}

// Compares idMaster only; a customer stored just as the partner of a pair is not found.
bool DeptLine::CheckCustomerIdExist(int customerId) const
{
    return std::any_of(arrIdServeCustomer.begin(), arrIdServeCustomer.end(), [customerId](const CustomerGroup& entry) {
        return entry.idMaster == customerId;
    });
}

bool DeptLine::CheckCanServe(int customerId) const
{
    return !CheckServeIsFull() && CheckCanCommitServe() && !CheckCustomerIdExist(customerId);
}

bool DeptLine::CheckIdCustomerIsBuying(int customerId, int& indexGet) const
{
    const auto found = std::find(arrIdCustomerBuying.begin(), arrIdCustomerBuying.end(), customerId);
    indexGet = found == arrIdCustomerBuying.end() ? -1 : static_cast<int>(found - arrIdCustomerBuying.begin());
    return indexGet >= 0;
}

int DeptLine::OpenServiceCount() const
{
    // A model with fewer service places than hired slots must not seat customers in the waiting area.
    return std::clamp(m_nStaff, 0, std::min(BuyStandCount(), static_cast<int>(arrIdServeCustomer.size())));
}

int DeptLine::GetSlotUseBuyCustomer(int customerId, engine::Vector3& sitPosition) const
{
    sitPosition = engine::Vector3(0.0f);
    if (!IsCustomer(customerId))
    {
        return -1;
    }
    // The search ends at the open service places, so a customer still waiting answers -1.
    for (int i = 0; i < OpenServiceCount(); ++i)
    {
        if (arrIdServeCustomer[i].idMaster == customerId)
        {
            sitPosition = GetPositionStand(i);
            return i;
        }
    }
    return -1;
}

int DeptLine::GetTicketCustomerIsBuying(int customerId, engine::Vector3& sitPosition) const
{
    sitPosition = engine::Vector3(0.0f);
    if (arrIdCustomerEnterDept.empty() || !Contains(arrIdCustomerEnterDept, customerId) ||
        !Contains(arrIdCustomerBuying, customerId))
    {
        return -1;
    }
    return GetSlotUseBuyCustomer(customerId, sitPosition);
}

int DeptLine::GetNumberCustomerLineUp() const
{
    // Five held entries with two customers in service leave 3 waiting. SetFreeServe can empty an
    // entry while its id stays in the service list, so the floor of 0 keeps the count from going
    // negative.
    return std::max(0, GetServeIsUsing() - static_cast<int>(arrIdCustomerBuying.size()));
}

engine::Vector3 DeptLine::GetPositionStand(int index) const
{
    if (index < 0)
    {
        return engine::Vector3(0.0f);
    }
    if (index < BuyStandCount())
    {
        return m_arrBuyStandPosition[index];
    }
    // Waiting places count from B: with three service places, ticket 4 is waiting place 1.
    const size_t wait = static_cast<size_t>(index - BuyStandCount());
    return wait < m_arrWaitStand.size() ? m_arrWaitStand[wait] : engine::Vector3(0.0f);
}

// --- Joining, moving, leaving ---

bool DeptLine::RegisterServe(engine::Vector3& positionWait, int customerId, int& ticketOrdinalNumber, int& deptChoose)
{
    positionWait = engine::Vector3(0.0f);
    ticketOrdinalNumber = -1;
    deptChoose = -1;
    if (!IsCustomer(customerId) || !CheckCanServe(customerId))
    {
        return false;
    }
    const int ticket = CommitServe(customerId);
    // A line without waiting places hands out nothing: that is a refusal, not a walk to nowhere.
    if (ticket < 0)
    {
        return false;
    }
    ticketOrdinalNumber = ticket;
    positionWait = GetPositionStand(ticket);
    deptChoose = deptIndexInDeptManager;
    return true;
}

// Scans from the back for the last entry that is not free and takes the one behind it; gaps ahead
// are left for those waiting to step into. With B = 2 and waiting entries 2 to 5, holders at 2 and
// 4 give ticket 5, and an empty waiting area gives 2.
int DeptLine::CommitServe(int customerId)
{
    const int first = BuyStandCount();
    const int last = static_cast<int>(arrIdServeCustomer.size()) - 1;
    if (last < first)
    {
        return -1;
    }
    int take = -1;
    for (int i = last; i >= first; --i)
    {
        if (!arrIdServeCustomer[i].IsFree())
        {
            take = i + 1 <= last ? i + 1 : -1;
            break;
        }
        if (i == first)
        {
            take = first;
        }
    }
    if (take >= 0)
    {
        arrIdServeCustomer[take] = CustomerGroup(customerId);
    }
    return take;
}

bool DeptLine::SubmitCusToArrIdEnterDept(int customerId)
{
    if (Contains(arrIdCustomerEnterDept, customerId))
    {
        return false;
    }
    arrIdCustomerEnterDept.push_back(customerId);
    NotifyEnterDeptChanged();
    return true;
}

bool DeptLine::CusAlreadyRegisterEnterDept(int customerId) const
{
    return Contains(arrIdCustomerEnterDept, customerId);
}

// The callback runs even when the id was not in the list, so a listener cannot take it as proof of
// a change.
void DeptLine::SetRejectCusEnterDept(int customerId)
{
    std::erase(arrIdCustomerEnterDept, customerId);
    NotifyEnterDeptChanged();
}

void DeptLine::NotifyEnterDeptChanged()
{
    if (_callbackChangeNumberCusEnterDept)
    {
        _callbackChangeNumberCusEnterDept();
    }
}

bool DeptLine::ReCheckTicketOrdinalNumber(int& ticket, engine::Vector3& newSitPosition)
{
    newSitPosition = engine::Vector3(0.0f);
    if (!InLine(ticket))
    {
        return false;
    }
    const int holder = arrIdServeCustomer[ticket].idMaster;
    if (!IsCustomer(holder) || Contains(arrIdCustomerBuying, holder))
    {
        return false;
    }
    // The hired count, not B: the waiting area starts behind the open service places.
    if (ticket <= m_nStaff || arrIdServeCustomer[ticket - 1].IsLocked())
    {
        return false;
    }
    CustomerGroup& ahead = arrIdServeCustomer[ticket - 1];
    CustomerGroup& mine = arrIdServeCustomer[ticket];
    if (ahead.IsFree())
    {
        ahead = mine;
        mine = CustomerGroup();
    }
    else
    {
        // Overtaking needs the one behind to have arrived and the one ahead not; two customers who
        // have both arrived keep their order.
        if (!Contains(arrIdCustomerEnterDept, holder) || Contains(arrIdCustomerEnterDept, ahead.idMaster))
        {
            return false;
        }
        std::swap(ahead, mine);
        // After the swap `mine` still refers to the entry at `ticket`, which now holds the
        // overtaken customer. With ticket 5, the caller goes on to 4 and the other customer is
        // told 5.
        if (setNewTempTicket)
        {
            setNewTempTicket(mine.idMaster, TempTicket{ticket});
        }
    }
    ticket -= 1;
    newSitPosition = GetPositionStand(ticket);
    return true;
}

bool DeptLine::CheckDeptCanMakingProductForThisCustomer(int& ticket, engine::Vector3& newSitPosition)
{
    newSitPosition = engine::Vector3(0.0f);
    // Only the head of the waiting area may enter, which keeps service in queue order. `ticket`
    // changes on success alone.
    if (!InLine(ticket) || ticket != BuyStandCount() || arrIdCustomerEnterDept.empty())
    {
        return false;
    }
    const int holder = arrIdServeCustomer[ticket].idMaster;
    if (!IsCustomer(holder) || !Contains(arrIdCustomerEnterDept, holder) || Contains(arrIdCustomerBuying, holder))
    {
        return false;
    }
    for (int i = 0; i < OpenServiceCount(); ++i)
    {
        if (arrIdServeCustomer[i].IsFree())
        {
            // The entry is copied before the old one is reset, which frees the head for the next
            // step forward. With B = 3 and service place 1 free, ticket 3 becomes 1.
            arrIdServeCustomer[i] = arrIdServeCustomer[ticket];
            arrIdServeCustomer[ticket] = CustomerGroup();
            arrIdCustomerBuying.push_back(holder);
            ticket = i;
            newSitPosition = GetPositionStand(i);
            return true;
        }
    }
    return false;
}

// The arrived list is left alone; SetRejectCusEnterDept takes the customer off it.
void DeptLine::SetFreeCus(int customerId)
{
    std::erase(arrIdCustomerBuying, customerId);
    SetFreeServe(customerId);
}

void DeptLine::SetFreeServe(int customerId)
{
    // The sentinels name no customer: freeing "1000000" would unlock a slot nobody hired.
    if (!IsCustomer(customerId))
    {
        return;
    }
    for (CustomerGroup& entry : arrIdServeCustomer)
    {
        // Resetting the entry drops the partner and the ready flags too. A partner's id matches
        // nothing here.
        if (entry.idMaster == customerId)
        {
            entry = CustomerGroup();
            return;
        }
    }
}

// --- Pairs ---

int DeptLine::GetCurrentCustomerWaitForPair() const
{
    // The index can outlive its customer, since SetFreeServe empties the entry without touching
    // it. The entry is therefore checked, and an empty one counts as nobody waiting.
    if (!InLine(_waitForPair))
    {
        return -1;
    }
    const CustomerGroup& entry = arrIdServeCustomer[_waitForPair];
    return entry.IsHeld() ? entry.idMaster : -1;
}

bool DeptLine::RegisterCustomerWaitForPair(int customerId)
{
    if (GetCurrentCustomerWaitForPair() != -1 || !IsCustomer(customerId))
    {
        return false;
    }
    for (int i = 0; i < OpenServiceCount(); ++i)
    {
        if (arrIdServeCustomer[i].idMaster == customerId)
        {
            _waitForPair = i;
            return true;
        }
    }
    return false;
}

// The partner goes into the waiting holder's entry, so both share one ticket. Clearing the index
// lets the next customer register.
bool DeptLine::DeptCustomerAddToPairGroup(int customerId)
{
    if (GetCurrentCustomerWaitForPair() == -1)
    {
        return false;
    }
    arrIdServeCustomer[_waitForPair].idSlave = customerId;
    _waitForPair = -1;
    return true;
}

bool DeptLine::CheckCustomerIsMasterInPair(int customerId, int ticket) const
{
    return InLine(ticket) && arrIdServeCustomer[ticket].idMaster == customerId;
}

bool DeptLine::CheckCustomerIsSlaveInPair(int customerId, int ticket) const
{
    return InLine(ticket) && arrIdServeCustomer[ticket].idSlave == customerId;
}

// A free or locked place answers its marker value, which is not a customer id.
int DeptLine::GetCustomerIdMasterInPair(int ticket) const
{
    return InLine(ticket) ? arrIdServeCustomer[ticket].idMaster : -1;
}

void DeptLine::SetCustomerMasterReadyInPair(int customerId, int ticket)
{
    if (CheckCustomerIsMasterInPair(customerId, ticket))
    {
        arrIdServeCustomer[ticket].masterReady = true;
    }
}

void DeptLine::SetCustomerSlaveReadyInPair(int customerId, int ticket)
{
    if (CheckCustomerIsSlaveInPair(customerId, ticket))
    {
        arrIdServeCustomer[ticket].slaveReady = true;
    }
}

// Finds the pair by its holder's id, the method below by the partner's. False means either a pair
// that is not ready or a customer at no open service place.
bool DeptLine::CheckCustomerMasterCanBeginTrain(int customerId) const
{
    for (int i = 0; i < OpenServiceCount(); ++i)
    {
        if (arrIdServeCustomer[i].idMaster == customerId)
        {
            return arrIdServeCustomer[i].CheckPairReady();
        }
    }
    return false;
}

bool DeptLine::CheckCustomerSlaveCanBeginTrain(int customerId) const
{
    for (int i = 0; i < OpenServiceCount(); ++i)
    {
        if (arrIdServeCustomer[i].idSlave == customerId)
        {
            return arrIdServeCustomer[i].CheckPairReady();
        }
    }
    return false;
}

} // namespace game
