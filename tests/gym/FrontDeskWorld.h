#pragma once

#include "DeptWorld.h"
#include "engine/ui/Text.h"
#include "framework/BoolAsset.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gamedata/LockerRoomUIInfo.h"
#include "gym/CheckInManager.h"
#include "gym/LockerRoom.h"

#include <string>

namespace game::test
{

/// The department world's map with `spots` counter spots in a row and the entrance decoration, a
/// check-in manager wired to the player state's counter event (its navigation rebuilds counted), and
/// the locker room's `markers` row markers 5 m apart along x, three wait stands, its counter text and
/// collider, with a locker room wired to the player state's locker event and the authored info model.
/// One department block unless a test asks for more.
class FrontDeskWorld : public DeptWorld
{
public:
    explicit FrontDeskWorld(const std::string& save = "", int spots = 6, int markers = 2, int blocks = 1)
        : DeptWorld(save, blocks)
    {
        engine::Node& mapNode = map->GetNode();
        ElementInfo spotList{.id = CheckInManager::kSpots};
        for (int i = 0; i < spots; ++i)
        {
            engine::Node& spot = mapNode.CreateChild("counter_" + std::to_string(i));
            spot.SetLocalPosition({2.0f * static_cast<float>(i), 0.0f, -4.0f});
            spotList.component.emplace_back(&spot);
        }
        map->lstElement.push_back(spotList);
        engine::Node& decoration = mapNode.CreateChild("vs_checkin");
        entrance = &decoration.AddComponent<VisualState>();
        for (int i = 0; i < spots; ++i)
        {
            entrance->stateNames.push_back(std::to_string(i));
        }
        map->lstElement.push_back(
            ElementInfo{.id = CheckInManager::kEntrance, .component = {engine::Ref<engine::Object>(entrance)}});

        refreshCheckIn = library.Get<VEvent>("event_refresh_check_in");
        asset->eventRefreshCheckIn = refreshCheckIn;
        counters = &engine.GetScenes().GetActiveScene().CreateNode("CheckInManager").AddComponent<CheckInManager>();
        counters->eventRefreshCheckIns = refreshCheckIn;
        counters->generateNavMesh = [this] { ++counterNavBuilds; };

        ElementInfo rows{.id = "arrMarkerLockerSpawn"};
        for (int i = 0; i < markers; ++i)
        {
            engine::Node& row = mapNode.CreateChild("row_" + std::to_string(i));
            row.SetLocalPosition({-10.0f + 5.0f * static_cast<float>(i), 0.0f, -5.0f});
            rows.component.emplace_back(&row);
        }
        ElementInfo stands{.id = "lockerWaitStand"};
        for (int i = 0; i < 3; ++i)
        {
            engine::Node& stand = mapNode.CreateChild("stand_" + std::to_string(i));
            stand.SetLocalPosition({-2.0f, 0.0f, -5.0f + 0.8f * static_cast<float>(i)});
            stands.component.emplace_back(&stand);
        }
        auto& text = mapNode.CreateChild("lockerCounterTxt").AddComponent<engine::ui::WorldText>();
        engine::Node& collider = mapNode.CreateChild("lockerRoomColliderTriggerUI");
        map->lstElement.push_back(rows);
        map->lstElement.push_back(stands);
        map->lstElement.push_back(
            ElementInfo{.id = "lockerCounterTxt", .component = {engine::Ref<engine::Object>(&text)}});
        map->lstElement.push_back(
            ElementInfo{.id = LockerRoom::kCollider, .component = {engine::Ref<engine::Object>(&collider)}});
        refreshLockers = library.Get<VEvent>("event_refresh_locker_room");
        asset->eventRefreshLockerRoom = refreshLockers;
        lockers = &engine.GetScenes().GetActiveScene().CreateNode("LockerRoom").AddComponent<LockerRoom>();
        lockers->eventRefreshLockerRoom = refreshLockers;
        lockers->lockerRoomUIInfo = library.Get<LockerRoomUIInfoAsset>("locker_room_ui_info");
        Frame();
    }

    /// Stages 12 and 13 of the staged start.
    void StartLockers()
    {
        lockers->StartComponent(map);
        lockers->LoadLockerRoomToMap();
    }

    /// Lays the lockers out for `count` lockers of the current level.
    void LayOut(int count)
    {
        LockerInfo().maxLockers = count;
        lockers->LoadLockerRoomToMap();
    }

    LockerRoomUIInfo& LockerInfo() { return *lockers->lockerRoomUIInfo->Value(); }

    engine::Vector3 Row(int index) { return map->GetNode().Find("row_" + std::to_string(index))->GetPosition(); }

    /// Stages 8 and 9 of the staged start.
    void StartCounters()
    {
        counters->StartComponent(map);
        counters->LoadCheckInToMap();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    CheckInCounter& Counter(int index) { return *counters->GetCounter(index); }

    CheckInData& SavedCounter(int index)
    {
        return (*info().deptManagerInfo.arrCheckInData)[static_cast<size_t>(index)];
    }

    BoolAsset& ExpressLine() { return *GlobalVA::isActiveExpressLineAsset(); }

    /// Seats `count` customers (ids from `firstId`) in the counter's waiting places.
    void Queue(CheckInCounter& counter, int count, int firstId)
    {
        for (int i = 0; i < count; ++i)
        {
            engine::Vector3 wait;
            int ticket = -1;
            int choose = -1;
            ASSERT_TRUE(counter.RegisterServe(wait, firstId + i, ticket, choose));
        }
    }

    VisualState* entrance = nullptr;
    VEvent* refreshCheckIn = nullptr;
    CheckInManager* counters = nullptr;
    int counterNavBuilds = 0;
    VEvent* refreshLockers = nullptr;
    LockerRoom* lockers = nullptr;
};

} // namespace game::test
