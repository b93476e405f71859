#pragma once

#include "DeptWorld.h"
#include "framework/BoolAsset.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gym/CheckInManager.h"

#include <string>

namespace game::test
{

/// The department world's map with `spots` counter spots in a row and the entrance decoration, a
/// check-in manager wired to the player state's counter event, and its navigation rebuilds counted.
class FrontDeskWorld : public DeptWorld
{
public:
    explicit FrontDeskWorld(const std::string& save = "", int spots = 6) : DeptWorld(save, 1)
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
        Frame();
    }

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
};

} // namespace game::test
