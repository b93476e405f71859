#pragma once

#include "CheckInCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "gamedata/UserInfo.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Node;
}

namespace game
{

class PrefabModule;
class VEvent;
class VisualState;

/// The check-in counters by the door: one counter on each of the map's spots ("checkin_counter_spawn",
/// spot i carrying saved counter i), live when bought and a building site otherwise. A purchase opens
/// the next counter in place and lights the entrance ("vs_checkin" state i). Newcomers go to the
/// counter with the most free places; the customers' line operations are forwarded to their counter by
/// index. Every frame the waiting figures go into the income record and the counters' info models.
///
///     manager.StartComponent(map);   // stage 8
///     manager.LoadCheckInToMap();    // stage 9
///     manager.UpdateControl();       // every frame
class CheckInManager : public engine::Behaviour
{
public:
    static constexpr const char* kSpots = "checkin_counter_spawn";
    static constexpr const char* kEntrance = "vs_checkin";

    engine::Ref<PrefabModule> m_module;
    std::vector<engine::Ref<engine::Node>> m_check_in_spawn;
    /// The player state's counter event (authored: the same asset as the player state's).
    engine::Ref<VEvent> eventRefreshCheckIns;
    /// The open counters, in index order.
    std::vector<engine::Ref<CheckInCounter>> lstCheckIn;
    std::shared_ptr<std::vector<CheckInData>> arrCheckInData;
    std::vector<int> m_arrServeEmpty;
    engine::Ref<VisualState> m_vsEntrance;

    /// The map's navigation rebuild; skipped while unset.
    std::function<void()> generateNavMesh;
    /// Tells an overtaken customer its new ticket; handed to every counter it opens (skipped while unset).
    std::function<void(int customerId, TempTicket ticket)> setNewTempTicket;

    // --- Start and update ---
    void StartComponent(PrefabModule* module);
    void LoadCheckInToMap();
    /// Follows the saved counters: upgrades the open ones and opens those bought since.
    void RefreshManager();
    /// Holds every gate open while the express line runs, else closes them all.
    void UpdateAnimationCheckInCounter();
    void UpdateControl();

    // --- Counters, for the panels ---
    /// The counter on spot `index`, open or a site; none outside the spots.
    CheckInCounter* GetCounter(int index) const;

    int OpenCount() const { return static_cast<int>(lstCheckIn.size()); }

    // --- A newcomer ---
    /// Joins the counter with the most free places (the lowest index on a tie), else the next that
    /// accepts, in turn; false when none does.
    bool
    RegisterServeOnCheckIn(engine::Vector3& positionWait, int customerId, int& ticketOrdinalNumber, int& deptChoose);

    // --- Forwarding by counter index ---
    bool ReCheckTicketServe(int& ticket, engine::Vector3& newSitPosition, int deptIDChoose);
    bool CheckCanMakingProduct(int& ticket, engine::Vector3& newSitPosition, int deptIDChoose);
    bool SubmitCusEnterDept(int customerId, int deptChoose);
    void SetFreeCus(int customerId, int deptIDChoose);
    void RenderTimeCooldown(float percentFill, int customerId, int deptChoose);
    void HideTimeCooldown(int customerId, int deptChoose);
    engine::Vector3 GetPositionStandFromTicketCounter(int ticket, int deptChoose);

    /// The first open counter serving the customer: its level and true.
    bool CheckInIsCheckingBillForThisCustomer(int customerId, CheckInData& dataCounter) const;
    /// The first open counter serving the customer opens its gate.
    void AnimFinishCheckInCounter(int customerId);

    // --- Waiting figures ---
    /// Customers arrived at the counters per open counter; 0 without one.
    float GetAverageCheckoutWaitingLine() const;
    /// Seconds per check-in averaged over the open counters that serve anyone; 0 without one.
    float GetAverageCheckoutWaitingTime() const;
    int GetTotalCustomerWaitCheckOut() const;
    /// Each open counter's arrived count into its info model.
    void GetCheckoutWaitingLine();

    // --- Tutorial ---
    void SetTutorialArrowTransform();
    void CameraFollowDept();

    /// Per counter: open, level, model, customers in line.
    nlohmann::json DumpState() const;

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<CheckInManager>& type);

private:
    /// The open counter of index `index`.
    CheckInCounter* FindOpen(int index) const;
    bool Bought(int index) const;
    void OpenCounter(int index);
    void Listen(bool listen);
    void GenerateNavMesh();

    std::vector<engine::Ref<CheckInCounter>> _counters;
};

} // namespace game
