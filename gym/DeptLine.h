#pragma once

#include "CustomerGroup.h"
#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace game
{

/// The line of a department or check-in counter: first the service places (entries 0..B-1, B being the
/// number of service positions; open below the hired count, locked above it), then the waiting places.
/// A ticket is an entry index. Customers join behind the last one waiting, step forward one place at a
/// time (overtaking one ahead that has not arrived yet), and enter a free service place only from the
/// head of the waiting area (entry B).
///
///     line.LoadInfo(index, hired);                      // once the model's places are known
///     line.RegisterServe(wait, customer, ticket, dept); // walk to `wait`, then SubmitCusToArrIdEnterDept
///     line.ReCheckTicketOrdinalNumber(ticket, place);   // each step forward
///     line.CheckDeptCanMakingProductForThisCustomer(ticket, place);
///     line.SetFreeCus(customer);                        // when the training ends
///
/// Every operation refuses tickets outside the line (negative ones too) and answers false, -1, 0 or the
/// zero vector; out parameters are set to those before any test.
class DeptLine
{
public:
    virtual ~DeptLine() = default;

    // --- The line ---
    std::vector<CustomerGroup> arrIdServeCustomer;
    /// Customers in service, in the order they entered it.
    std::vector<int> arrIdCustomerBuying;
    /// Customers who have arrived at their place, each once, in arrival order.
    std::vector<int> arrIdCustomerEnterDept;
    /// Hired slots in use.
    int m_nStaff = 0;
    int deptIndexInDeptManager = -1;
    /// World positions of the service places; its length is B.
    std::vector<engine::Vector3> m_arrBuyStandPosition;
    /// World positions of the waiting places.
    std::vector<engine::Vector3> m_arrWaitStand;

    /// Tells an overtaken customer its new ticket (the customer manager's lookup); skipped while unset.
    std::function<void(int customerId, TempTicket ticket)> setNewTempTicket;
    /// Runs after each change of the arrived list.
    std::function<void()> _callbackChangeNumberCusEnterDept;

    // --- Building ---
    /// Rebuilds the line: B service places (free below `nStaff`, else locked), then one free entry per
    /// waiting place.
    void LoadInfo(int indexDept, int nStaff);
    /// Regenerates the waiting places for `nStaff` and appends free entries for any new ones; the line
    /// never shrinks.
    void UpdateStatusArrWaitStand(int nStaff);
    /// Unlocks the service places below min(nStaff, B); held entries stay.
    void RelinkRefBuyStand(int nStaff);

    // --- Queries ---
    int BuyStandCount() const { return static_cast<int>(m_arrBuyStandPosition.size()); }

    bool CheckServeIsFull() const;
    int GetServeIsFree() const;
    int GetServeIsUsing() const;
    bool CheckCanCommitServe() const;
    bool CheckCustomerIdExist(int customerId) const;
    bool CheckCanServe(int customerId) const;
    bool CheckIdCustomerIsBuying(int customerId, int& indexGet) const;
    int GetSlotUseBuyCustomer(int customerId, engine::Vector3& sitPosition) const;
    int GetTicketCustomerIsBuying(int customerId, engine::Vector3& sitPosition) const;
    int GetNumberCustomerLineUp() const;
    /// The place of a ticket; the zero vector outside the line.
    engine::Vector3 GetPositionStand(int index) const;

    // --- Joining, moving, leaving ---
    /// False when the line is full, its last place is held, the customer is already in it or no waiting
    /// place could be handed out.
    bool RegisterServe(engine::Vector3& positionWait, int customerId, int& ticketOrdinalNumber, int& deptChoose);
    /// The waiting place a newcomer takes (right behind the last one waiting), or -1.
    int CommitServe(int customerId);
    bool SubmitCusToArrIdEnterDept(int customerId);
    bool CusAlreadyRegisterEnterDept(int customerId) const;
    void SetRejectCusEnterDept(int customerId);
    /// One step forward inside the waiting area.
    bool ReCheckTicketOrdinalNumber(int& ticket, engine::Vector3& newSitPosition);
    /// From the head of the waiting area into the first free service place.
    bool CheckDeptCanMakingProductForThisCustomer(int& ticket, engine::Vector3& newSitPosition);
    void SetFreeCus(int customerId);
    void SetFreeServe(int customerId);

    // --- Pairs ---
    bool RegisterCustomerWaitForPair(int customerId);
    bool DeptCustomerAddToPairGroup(int customerId);
    int GetCurrentCustomerWaitForPair() const;
    bool CheckCustomerIsMasterInPair(int customerId, int ticket) const;
    bool CheckCustomerIsSlaveInPair(int customerId, int ticket) const;
    int GetCustomerIdMasterInPair(int ticket) const;
    void SetCustomerMasterReadyInPair(int customerId, int ticket);
    void SetCustomerSlaveReadyInPair(int customerId, int ticket);
    bool CheckCustomerMasterCanBeginTrain(int customerId) const;
    bool CheckCustomerSlaveCanBeginTrain(int customerId) const;

protected:
    /// Rebuilds `m_arrWaitStand` for `nStaff` hired slots; the plain line keeps its places.
    virtual void GenerateWaitStands(int /*nStaff*/) {}

    bool InLine(int ticket) const { return ticket >= 0 && ticket < static_cast<int>(arrIdServeCustomer.size()); }

    /// Service places that can hold a customer: below the hired count and inside the line.
    int OpenServiceCount() const;
    void NotifyEnterDeptChanged();

private:
    /// The entry whose holder waits for a partner, -1 for none. An index rather than a copy, so the
    /// partner is written into the line's own entry.
    int _waitForPair = -1;
};

} // namespace game
