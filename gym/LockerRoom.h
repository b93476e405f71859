#pragma once

#include "Locker.h"
#include "SlotLock.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "gamedata/UserInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine
{
class Node;

namespace ui
{
class WorldText;
}
} // namespace engine

namespace game
{

class LockerRoomUIInfoAsset;
struct LockerRoomUIInfo;
class PrefabModule;
class VEvent;

/// The locker room: lockers laid out in two tiers along the map's row markers as the level allows, a
/// padlock on the next place to buy, the tag table (which customer holds which locker), a wait line by
/// its stands, and the counter of free lockers over the room.
///
///     room.StartComponent(map);       // stage 12
///     room.LoadLockerRoomToMap();     // stage 13
///     room.UpdateControl();           // every frame
///     room.CheckDeptCanMakingProductForThisCustomer_SkipTicket(ticket, tag, id, place);   // a newcomer
///     room.CustomerSetFreeLockerTag(id);                                                  // leaving
class LockerRoom : public engine::Behaviour
{
public:
    static constexpr const char* kLockedPrefabId = "vexa_tool_locked";
    static constexpr const char* kCollider = "lockerRoomColliderTriggerUI";
    static constexpr int kFree = -1;

    LockerRoomData lockerRoomData{-1};
    engine::Ref<PrefabModule> m_module;
    std::string arrMakerLockerSpawnId = "arrMarkerLockerSpawn";
    std::string lockerCounterTxtId = "lockerCounterTxt";
    std::string lockerWaitStandId = "lockerWaitStand";
    std::vector<engine::Ref<engine::Node>> m_arrMarkerLockerSpawn;
    engine::Ref<engine::ui::WorldText> m_lockerCounterTxt;
    float lockerWidth = 0.3f;
    float lockerHeight = 0.78f;
    std::string lockerPrefabId = "Locker";
    /// One entry per locker: -1 free, else the customer holding its tag.
    std::vector<int> arrTagLocker;
    std::vector<engine::Ref<Locker>> lstLocker;
    /// One entry per wait stand: -1 free, else a customer; 0 is the head.
    std::vector<int> arrIdServeCustomer;
    std::vector<int> arrIdCustomerEnterDept;
    std::vector<engine::Ref<engine::Node>> m_arrWaitStand;
    engine::Ref<VEvent> eventRefreshLockerRoom;
    engine::Ref<LockerRoomUIInfoAsset> lockerRoomUIInfo;
    engine::Ref<SlotLock> m_slotLock;
    /// The customer manager (an `ICustomerLookup`), told of overtaken customers; none while unset.
    engine::Ref<engine::Component> customers;

    // --- Start and update ---
    void StartComponent(PrefabModule* module);
    void LoadLockerRoomToMap();
    void RefreshLockerRoom();
    void UpdateControl();

    // --- Tags ---
    /// A customer past check-in takes a random free locker: its place, its tag and ticket -1; false when
    /// every locker is taken. A ticket of 0 first frees the line's head when the customer holds it.
    bool CheckDeptCanMakingProductForThisCustomer_SkipTicket(
        int& ticket, int& tagNumber, int customerId, engine::Vector3& newSitPosition);
    bool CheckCustomerHasTagInLocker(int customerId) const;
    void CustomerSetFreeLockerTag(int customerId);
    /// A random free tag; -1 when none is free.
    int GetTagLockerIsFree() const;
    /// The place in front of the locker; the zero vector outside the table.
    engine::Vector3 GetPositionLocker(int tagId) const;
    bool CheckTagLockerIsFull() const;
    void PlayAnimLockerOpen(int tagId);
    void PlayAnimLockerClose(int tagId);

    // --- The wait line ---
    bool GetServe(engine::Vector3& positionWait, int customerId, int& ticketOrdinalNumber, int& deptChoose);
    bool ReCheckTicketOrdinalNumber(int& ticket, engine::Vector3& newSitPosition);
    bool CheckDeptCanMakingProductForThisCustomer(int& ticket, int& tagNumber, engine::Vector3& newSitPosition);
    bool SubmitCusToArrIdEnterDept(int customerId);
    bool CusAlreadyRegisterEnterDept(int customerId) const;
    void SetRejectCusEnterDept(int customerId);
    bool CheckServeIsFull() const;
    /// A free place lies behind the last one held.
    bool CheckCanCommitServe() const;
    bool CheckCustomerIdExist(int customerId) const;
    /// The place taken behind the last one held; -1 when none.
    int CommitServe(int customerId);
    engine::Vector3 GetPositionStand(int index) const;
    int GetNumberLockerUsing() const;
    int GetNumberLockerFree() const;
    int GetNumberServeCurrent() const;
    int GetNumberServeFreeCurrent() const;

    // --- Tutorial and panel ---
    void SetTutorialArrowTransform();
    void CameraFollowLockerRoom();
    void HandleShowUI();

    /// Where the padlock stands; none shown gives false.
    bool LockShown(engine::Vector3& position) const;

    /// Lockers (total, in use, free, tiers), the padlock and the line.
    nlohmann::json DumpState() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<LockerRoom>& type);

private:
    LockerRoomUIInfo* Info() const;
    /// The locker count of the level, the table's last when the level lies beyond it (warned once).
    int MaxLockers();
    void CoreRefreshListLocker();
    void RemoveLock();
    void ShowLock(const engine::Vector3& position);
    int TakeFreeTag(int customerId);
    engine::Node* Collider() const;
    void ListenTutorial(bool listen);
    void ListenRefresh(bool listen);

    bool _warnedClamp = false;
};

} // namespace game
