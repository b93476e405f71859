#pragma once

#include "DeptBase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Node;
}

namespace game
{

struct DeptDetails;
class PrefabModule;

/// Owns the gym's departments: it finds the department blocks of the map ("lst_block_shop_spawn",
/// block i carrying department i) and makes each department live or a construction site; an unlock
/// makes the same department live in place and has the navigation rebuilt. Every frame each department
/// publishes its line figures. It answers the customers' questions that span departments and forwards
/// their line operations to the department named by id.
///
///     manager.StartComponent(map);     // stage 10: the blocks, the door, the studio's departments
///     manager.LoadDeptCenterToMap();   // stage 11
///     manager.UpdateControl();         // every frame
class DeptManager : public engine::Behaviour
{
public:
    static constexpr const char* kBlocks = "lst_block_shop_spawn";
    static constexpr const char* kDoor = "trans_door_market";

    engine::Ref<PrefabModule> m_module;
    std::vector<engine::Ref<engine::Node>> m_lst_block_dept_spawn;
    engine::Ref<engine::Node> m_transDoorMarket;
    std::vector<engine::Ref<DeptBase>> lstDept;

    /// The map's navigation rebuild; skipped while unset.
    std::function<void()> generateNavMesh;
    /// The customer manager's count of customers training; 0 while unset.
    std::function<int()> totalCusShopping;
    /// Tells an overtaken customer its new ticket; handed to every room it loads (skipped while unset).
    std::function<void(int customerId, TempTicket ticket)> setNewTempTicket;
    /// Overrides where the count of customers training goes; unset, it is written into the registry's
    /// income record.
    std::function<void(int)> setCustomerBuying;

    // --- Start and update ---
    /// Takes the blocks and the door from `module` (the map) and the studio's departments.
    void StartComponent(PrefabModule* module);
    void LoadDeptCenterToMap();
    /// Makes department `index` live; false when it is locked or has no block.
    bool LoadDept(const std::shared_ptr<DeptDetails>& details, int index);
    void UpdateControl();

    // --- Queries ---
    DeptBase* GetDept(const std::string& deptId) const;
    /// A random department other than the one at `exceptIndex`; none when there is no other.
    DeptBase* GetDept(int exceptIndex) const;
    engine::Vector3 GetDoorMarket() const;
    /// A new customer's training-time budget in seconds.
    float GetCurrentTimeShoppingAllow() const;
    DeptDetails* GetDeptFollowDeptId(const std::string& deptId) const;
    bool DeptIsMakingProductForThisCustomer(const std::string& deptId, int customerId) const;

    // --- Forwarding by department id ---
    bool RegisterServeOnDept(
        const std::string& deptId,
        engine::Vector3& positionWait,
        int customerId,
        int& ticketOrdinalNumber,
        int& deptChoose);
    bool CheckServeDept(const std::string& deptId, int customerId);
    bool ReCheckTicketServeDept(const std::string& deptId, int& ticket, engine::Vector3& newSitPosition);
    bool CheckCanMakingProduct(const std::string& deptId, int& ticket, engine::Vector3& newSitPosition);
    bool SubmitCusEnterDept(const std::string& deptId, int customerId);
    void SetFreeServe(const std::string& deptId, int customerId);
    engine::Vector3 GetPositionStandFromTicketDept(const std::string& deptId, int ticket);
    void RenderTimeCooldownDept(const std::string& deptId, float percentFill, int customerId);
    void HideTimeCooldownDept(const std::string& deptId, int customerId);
    int GetTicketCustomerIsBuying(const std::string& deptId, int customerId, engine::Vector3& sitPosition);
    SlotInterface* DeptGetSlotInterface(const std::string& deptId, int ticket);
    bool DeptRegisterThisCustomerWaitForPair(const std::string& deptId, int customerId);
    bool DeptCustomerAddToPairGroup(const std::string& deptId, int customerId);
    int DeptGetCurrentCustomerWaitForPair(const std::string& deptId);
    bool CheckCustomerIsSlaveInPair(const std::string& deptId, int customerId, int ticket);
    bool CheckCustomerIsMasterInPair(const std::string& deptId, int customerId, int ticket);
    int GetCustomerIdMasterInPair(const std::string& deptId, int ticket);
    engine::Vector3 DeptGetPositionMasterInPair(const std::string& deptId, int ticket);
    engine::Quaternion DeptGetRotationMasterInPair(const std::string& deptId, int ticket);
    engine::Vector3 DeptGetPositionWaitMasterInPair(const std::string& deptId, int ticket);
    engine::Vector3 DeptGetPositionSlaveInPair(const std::string& deptId, int ticket);
    engine::Quaternion DeptGetRotationSlaveInPair(const std::string& deptId, int ticket);
    engine::Vector3 DeptGetPositionWaitSlaveInPair(const std::string& deptId, int ticket);
    void SetCustomerMasterReadyInPair(const std::string& deptId, int customerId, int ticket);
    void SetCustomerSlaveReadyInPair(const std::string& deptId, int customerId, int ticket);
    bool CheckCustomerMasterCanBeginTrain(const std::string& deptId, int customerId);
    bool CheckCustomerSlaveCanBeginTrain(const std::string& deptId, int customerId);
    /// By department index: frees the customer's place and forgets its arrival.
    void SetFreeCus(int customerId, int deptChoose);

    /// Per department id: unlocked, levels, model, places, tools, markers, customers in line and in service.
    nlohmann::json DumpState() const;

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<DeptManager>& type);

private:
    /// The live or locked department whose details carry `deptId`.
    DeptBase* FindByDetailsId(const std::string& deptId) const;
    void GenerateNavMesh();
    void ForgetUnlockListeners();

    std::vector<std::shared_ptr<DeptDetails>> _listDeptDetails;
};

} // namespace game
