/*
 * Describes the loaded map in numbers and screen points. The first part reads names, counters,
 * polygon counts and path lengths from the map manager and needs no camera. The second part
 * projects sample nodes to the screen and runs only when both the map module and the main camera
 * exist. A reader of the dump therefore has to expect a map section without "screenPoints".
 */
#include "GymMapDump.h"

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "gym/MapManager.h"
#include "gym/Vexa_Controller.h"

#include <string>
#include <vector>

namespace app
{

namespace
{

// Counts the points of the first path only: lists of 5 and 8 points give 5, and an empty set of
// paths gives 0.
size_t FirstLength(const std::vector<game::WalkPath>& paths)
{
    return paths.empty() ? 0 : paths.front().path.size();
}

// The camera comes by reference because the caller has already checked it. Only the node may be
// null, and the result is then JSON null.
nlohmann::json ScreenPoint(const engine::Camera& camera, const engine::Node* node)
{
    if (node == nullptr)
    {
        return nullptr;
    }
    const engine::Vector3 point = camera.WorldToScreenPoint(node->GetPosition());
    return {point.x, point.y};
}

} // namespace

void GymMapDump::Write(nlohmann::json& dump)
{
    game::Vexa_Controller* root = game::Vexa_Controller::instance();
    game::MapManager* map = root ? root->mapManager.Get() : nullptr;
    if (map == nullptr)
    {
        return;
    }
    nlohmann::json& out = dump["gym"]["map"];
    game::PrefabModule* module = map->m_mapModule.Get();
    // A missing module gives an empty name here instead of ending the dump, so the figures below
    // are still written.
    out["mapId"] = module ? module->GetNode().GetName() : "";
    out["ringModel"] = map->_currentIdBoxingRing;
    out["navMeshBuilds"] = map->navMeshBuildCount();
    out["environmentWrites"] = map->environmentWrites();
    out["polygons"] = {
        {"navMesh", game::MapManager::PolygonCount(map->navMesh.Get())},
        {"navMeshMoveAround", game::MapManager::PolygonCount(map->navMeshMoveAround.Get())},
        {"navMeshPathChallenge", game::MapManager::PolygonCount(map->navMeshPathChallenge.Get())},
    };
    out["diagrams"] = {
        {"cusWalkInMallLeft", FirstLength(map->diagramCusWalkInMall.arrPathLeft)},
        {"cusWalkInMallRight", FirstLength(map->diagramCusWalkInMall.arrPathRight)},
        {"cusWalkOutMapLeft", FirstLength(map->diagramCusWalkOutMap.arrPathLeft)},
        {"cusWalkOutMapRight", FirstLength(map->diagramCusWalkOutMap.arrPathRight)},
        {"bossWalkInMall", FirstLength(map->diagramBossWalkInMall.arrPath)},
        {"bossWalkOutMall", FirstLength(map->diagramBossWalkOutMall.arrPath)},
        {"mobWalkInPrepareBattle", FirstLength(map->diagramMobWalkInPrepareBattle.arrPath)},
    };
    engine::Camera* camera = root->mainCamera.Get();
    if (module == nullptr || camera == nullptr)
    {
        return;
    }
    // The screenshot test reads the authored colours at these points.
    nlohmann::json& points = out["screenPoints"];
    engine::Node& mapNode = module->GetNode();
    // Plot names carry a fixed zero before one digit, so 3 becomes "Plots/Plot03/Sample". More
    // than nine plots would need different padding.
    for (int i = 1; i <= 6; ++i)
    {
        const std::string plot = "Plot0" + std::to_string(i);
        points[plot] = ScreenPoint(*camera, mapNode.Find("Plots/" + plot + "/Sample"));
    }
    engine::Node* ring = map->m_modelBoxingRingCurrent.Get();
    // The ring model is held apart from the map module, so its sample is searched from the ring's
    // own node.
    points["ring"] = ScreenPoint(*camera, ring ? ring->Find("Canvas/Sample") : nullptr);
    points["parkingLot"] = ScreenPoint(*camera, mapNode.Find("Ground/ParkingLot/Sample"));
}

} // namespace app
