/*
 * Brings up the studio's map and keeps a ring model in step with the player's progress.
 * StartComponent loads the map template once and resolves its named elements into the references
 * and walk paths that the other methods read, so those stay unset when an earlier check fails.
 * Progress is asked for through ApiSystem commands, and the id of the ring last spawned decides
 * whether a reload does anything. Requested surface builds and environment writes run as delayed
 * routines, where a newer request replaces one still waiting.
 */
#include "MapManager.h"

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ApiSystem.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/StudioConfigAsset.h"
#include "gamedata/UserInfo.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace game
{

namespace
{

/// The nodes of element `nodeId` of the first module of group `groupId`, in template order.
WalkPath LoadPath(PrefabModule* route, const char* groupId, const char* nodeId)
{
    // Stays empty when the route, the group or the node list is missing, so callers can pass on a
    // null route unchecked.
    WalkPath walk;
    if (route == nullptr)
    {
        return walk;
    }
    // Three cases are refused below: no such element, an element with no entries, and a null first
    // entry. Later modules of the group are ignored.
    auto group = route->GetElementsT<PrefabModule>(groupId);
    if (!group || group->empty() || group->front() == nullptr)
    {
        return walk;
    }
    if (auto nodes = group->front()->GetElementsT<engine::Node>(nodeId))
    {
        for (engine::Node* node : *nodes)
        {
            walk.path.emplace_back(node);
        }
    }
    return walk;
}

WalkDiagram LoadTwoSided(PrefabModule* route)
{
    WalkDiagram diagram;
    // Each side gets exactly one path, even for a null route; the entry is then an empty path and
    // not a missing one.
    diagram.arrPathLeft.push_back(LoadPath(route, "arrLeftNut", "Left"));
    diagram.arrPathRight.push_back(LoadPath(route, "arrRightNut", "Right"));
    return diagram;
}

WalkDiagramSingle LoadSingle(PrefabModule* route)
{
    WalkDiagramSingle diagram;
    diagram.arrPath.push_back(LoadPath(route, "arrNut", "Nut"));
    return diagram;
}

engine::Ref<engine::Node> NodeElement(const PrefabModule& module, std::string_view id)
{
    return engine::Ref<engine::Node>(module.GetElementT<engine::Node>(id));
}

} // namespace

// --- Commands ---

void MapManager::RegisterApi()
{
    // Held by the handlers as a Ref and resolved on each call, so a handler that finds no map
    // answers false instead of using a null pointer.
    engine::Ref<MapManager> self(this);
    ApiSystem::AddCommand(
        CMD_MapManager_ReloadBoxingRingModel,
        CommandHandler([self](ArgList) -> Dynamic {
            if (MapManager* map = self.Get())
            {
                map->BoxingRingLoadModel();
                // True means that the check was run, not that the model changed:
                // BoxingRingLoadModel returns nothing and may keep the current ring.
                return true;
            }
            return false;
        }),
        true);
    ApiSystem::AddCommand(
        CMD_MapManager_SetAndShowTutorialArrow,
        CommandHandler([self](ArgList) -> Dynamic {
            MapManager* map = self.Get();
            // The arrow is placed at the spawn node, which is unset until StartComponent has
            // resolved it; until then the command answers false.
            if (map == nullptr || !map->m_modelBoxingRingSpawn)
            {
                return false;
            }
            ApiSystem::Execute<bool>(
                CMD_TutorialControl_SetAndShowTutorialArrow, map->m_modelBoxingRingSpawn->GetPosition());
            return true;
        }),
        true);
}

// --- Loading the map ---

void MapManager::StartComponent()
{
    // The module is stored only after a successful load, so a start that failed on the
    // configuration or the template can be tried again.
    if (m_mapModule)
    {
        return;
    }
    StudioConfigAsset* config = nullptr;
    // The globals are asked for the asset only once they are initialised; otherwise the null falls
    // through to the error below.
    if (InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr)
    {
        config = studio->currentStudioConfig.Get();
    }
    if (config == nullptr)
    {
        engine::Log::Error("MapManager: the studio has no configuration, so no map was loaded");
        return;
    }
    // The configuration may come from remote values: an id that could leave the templates folder is refused.
    if (config->mapId.empty() || !engine::AssetStore::IsSafeId(config->mapId))
    {
        engine::Log::Error("MapManager: refused map id '" + config->mapId + "'");
        return;
    }
    PrefabModule* map = PrefabModule::Load(config->mapId, &GetNode());
    if (map == nullptr)
    {
        engine::Log::Error("MapManager: the map '" + config->mapId + "' did not load");
        return;
    }
    // From here on a further start returns early, so the elements below are resolved once.
    m_mapModule = map;

    m_envSystem = map->GetElementT<EnvSystem>("evnSystem");
    m_exitDestination = NodeElement(*map, "exitDestination");
    m_safeTransLocker = NodeElement(*map, "safeTransLocker");
    m_safeTransR01 = NodeElement(*map, "safeTransR01");
    m_safeTransR02 = NodeElement(*map, "safeTransR02");
    m_safeTransR03 = NodeElement(*map, "safeTransR03");
    m_safeTransR04 = NodeElement(*map, "safeTransR04");
    m_safeTransR05 = NodeElement(*map, "safeTransR05");
    m_safeTransR06 = NodeElement(*map, "safeTransR06");
    LoadWalkDiagrams(*map);
    // Runs last, because it spawns a model and may send the tutorial arrow command; by then the
    // references above are set.
    LoadRingReferences(*map);
}

void MapManager::LoadWalkDiagrams(PrefabModule& map)
{
    // A missing module or a missing route ends up as null in the loaders, which replace the
    // diagram with one holding empty paths.
    PrefabModule* extra = map.GetElementT<PrefabModule>("ExtraCustomer");
    diagramCusWalkInMall = LoadTwoSided(extra ? extra->GetElementT<PrefabModule>("MoveIn") : nullptr);
    diagramCusWalkOutMap = LoadTwoSided(extra ? extra->GetElementT<PrefabModule>("MoveOut") : nullptr);

    PrefabModule* boss = map.GetElementT<PrefabModule>("Boss");
    diagramBossWalkInMall = LoadSingle(boss ? boss->GetElementT<PrefabModule>("MoveIn") : nullptr);
    diagramBossWalkOutMall = LoadSingle(boss ? boss->GetElementT<PrefabModule>("MoveOut") : nullptr);
    // Without a "Boss" module both positions are cleared explicitly, since there is nothing to
    // look them up in.
    positionBoss = boss ? NodeElement(*boss, "positionBoss") : engine::Ref<engine::Node>();
    positionMain = boss ? NodeElement(*boss, "positionMain") : engine::Ref<engine::Node>();

    PrefabModule* mob = map.GetElementT<PrefabModule>("Mob");
    diagramMobWalkInPrepareBattle = LoadSingle(mob ? mob->GetElementT<PrefabModule>("PrepareJoinBattle") : nullptr);
}

void MapManager::LoadArrNut_Single(WalkDiagramSingle& diagram, PrefabModule* module)
{
    // Assigns a fresh diagram, so paths already in it are replaced and not added to.
    diagram = LoadSingle(module);
}

void MapManager::LoadRingReferences(PrefabModule& map)
{
    // Emptied so that the start always spawns a model, whatever the previous run showed.
    _currentIdBoxingRing.clear();
    // The three nodes must be resolved before the calls below: SetGroupDummyShow switches the
    // groups, and the ring model is spawned under the spawn node.
    m_modelBoxingRingSpawn = NodeElement(map, "modelBoxingRingSpawn");
    m_groupDummy = NodeElement(map, "groupDummy");
    m_groupAudience = NodeElement(map, "groupAudience");
    SetGroupDummyShow(true);
    BoxingRingLoadModel();
}

engine::Node* MapManager::SafeTransR(int index) const
{
    // The index counts from 0 while the names count from 1, so index 2 gives m_safeTransR03.
    const std::array<const engine::Ref<engine::Node>*, 6> points{
        &m_safeTransR01, &m_safeTransR02, &m_safeTransR03, &m_safeTransR04, &m_safeTransR05, &m_safeTransR06};
    // The range is tested before the cast, so -1 gives null and is not turned into a huge unsigned
    // index.
    return index >= 0 && index < static_cast<int>(points.size()) ? points[static_cast<size_t>(index)]->Get() : nullptr;
}

void MapManager::SetGroupDummyShow(bool value)
{
    // The two groups are tested separately, so a map with just one of them still has that one
    // switched.
    if (engine::Node* dummy = m_groupDummy.Get())
    {
        dummy->SetActive(value);
    }
    if (engine::Node* audience = m_groupAudience.Get())
    {
        audience->SetActive(!value);
    }
}

// --- The ring model ---

const char* MapManager::ChooseBoxingRingId(int unlockedDepts, int bossId, bool introTutorial)
{
    // No unlocked department counts like one: both give the first ring.
    if (unlockedDepts <= 1)
    {
        return kBoxingRingIds[0];
    }
    if (unlockedDepts == 2)
    {
        return kBoxingRingIds[1];
    }
    if (unlockedDepts == 3)
    {
        return kBoxingRingIds[2];
    }
    // Reached with four or more departments, and the `||` binds before the `?:`. Boss 4 outside
    // the opening tutorial gives "vexa_boxing_ring_04"; boss 5, or any boss during that tutorial,
    // gives "vexa_boxing_ring_05". With fewer departments neither the boss nor the tutorial
    // matters.
    return bossId > 4 || introTutorial ? kBoxingRingIds[4] : kBoxingRingIds[3];
}

bool MapManager::CheckCurrentTutorialMatch(std::string_view id, std::string_view type)
{
    // The type is asked for only when the id already matches.
    return ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialId) == id &&
           ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialType) == type;
}

bool MapManager::InjectLogicTutorial()
{
    // A finished tutorial answers at once, whatever step is still recorded as current.
    if (ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial))
    {
        return false;
    }
    return CheckCurrentTutorialMatch("INTRO", "A100") || CheckCurrentTutorialMatch("INTRO", "A99");
}

void MapManager::BoxingRingLoadModel()
{
    int unlocked = 0;
    // What counts is how many are unlocked, not which: STORE01 with STORE04 gives 2, the same as
    // STORE01 with STORE02.
    for (const char* dept : {"STORE01", "STORE02", "STORE03", "STORE04", "STORE05", "STORE06"})
    {
        unlocked += ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, std::string(dept)) ? 1 : 0;
    }
    const int bossId = ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossId);
    const std::string chosen = ChooseBoxingRingId(unlocked, bossId, InjectLogicTutorial());
    // Without this test each reload would destroy the shown model and spawn the same one again.
    if (chosen == _currentIdBoxingRing)
    {
        return;
    }
    // The result can be dropped: a refused id leaves the current id as it was, so the next reload
    // sees the difference and tries again.
    CoreSpawnBoxingRingModel(chosen);
}

void MapManager::ShowTutorialArrowIfDue()
{
    // Compares the id that CoreSpawnBoxingRingModel has just stored; the first ring gets no arrow.
    if (!ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial) || _currentIdBoxingRing == kBoxingRingIds[0])
    {
        return;
    }
    const int bossId = ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossId);
    const int userTry = ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossCurrentUserTry);
    // Boss 3 with a try value of 3 shows no arrow. Boss 3 with a try value of 2 does, provided the
    // ring tutorial is finished or the current step is not "INTRO" "A98".
    if (bossId != userTry && (ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutBoxingRing) ||
                              !CheckCurrentTutorialMatch("INTRO", "A98")))
    {
        // Without a spawn node the arrow command gets the origin.
        engine::Vector3 where = m_modelBoxingRingSpawn ? m_modelBoxingRingSpawn->GetPosition() : engine::Vector3(0.0f);
        ApiSystem::Execute<bool>(CMD_TutorialControl_SetAndShowTutorialArrow, where);
    }
}

bool MapManager::CoreSpawnBoxingRingModel(const std::string& nameAsset)
{
    // Checked before anything changes, so a refused id leaves the shown model and its id alone.
    std::string error;
    const engine::NodeTemplate* model = nullptr;
    if (!engine::AssetStore::IsSafeId(nameAsset))
    {
        error = "the id is not a plain asset name";
    }
    else
    {
        model = GetEngine().GetAssets().LoadTemplate(nameAsset, &error);
    }
    if (model == nullptr)
    {
        engine::Log::Error("MapManager: refused ring model '" + nameAsset + "': " + error);
        return false;
    }
    // Stored before the arrow check, which reads it to tell whether the new ring is the first one.
    _currentIdBoxingRing = nameAsset;
    ShowTutorialArrowIfDue();
    // The old model goes only once the new template is loaded. The reference is reset too, so a
    // failed instantiation below does not leave it on a destroyed node.
    if (engine::Node* old = m_modelBoxingRingCurrent.Get())
    {
        GetEngine().Destroy(old);
        m_modelBoxingRingCurrent.Reset();
    }
    engine::Node* spawned = GetEngine().Instantiate(*model, m_modelBoxingRingSpawn.Get());
    if (spawned == nullptr)
    {
        // The instantiation logged its own error; nothing is shown now.
        _currentIdBoxingRing.clear();
        return false;
    }
    m_modelBoxingRingCurrent = spawned;
    return true;
}

// --- Surfaces and environment ---

void MapManager::GenerateNavMesh()
{
    // Stopping the waiting routine starts the delay over, so requests in frames 10 and 11 lead to
    // a single build in frame 13.
    StopRoutine(_routineNavMesh);
    _routineNavMesh = StartRoutine(ProcessGenerateNavMesh());
}

engine::Routine MapManager::ProcessGenerateNavMesh()
{
    for (int frame = 0; frame < kNavMeshBuildDelayFrames; ++frame)
    {
        co_await engine::NextFrame{};
    }
    BuildSurfaces();
}

void MapManager::TestNavMesh()
{
    BuildSurfaces();
}

void MapManager::BuildSurfaces()
{
    for (const engine::Ref<engine::NavMeshSurface>* surface : {&navMesh, &navMeshMoveAround, &navMeshPathChallenge})
    {
        engine::NavMeshSurface* target = surface->Get();
        // An unset surface is skipped and a failed one is logged; neither keeps the remaining
        // surfaces from being built.
        if (target != nullptr && !target->BuildNavMesh())
        {
            engine::Log::Error(
                "MapManager: the surface '" + target->GetNode().GetName() +
                "' was not rebuilt: " + target->LastBuildError());
        }
    }
    // Counts passes and not successes: it goes up even when a surface was unset or failed.
    ++_navMeshBuildCount;
    _lastNavMeshBuildFrame = GetEngine().GetTime().FrameCount();
}

int MapManager::PolygonCount(const engine::NavMeshSurface* surface)
{
    // The mesh is reached through the query, so a surface without data or without a query counts
    // as having no polygons.
    const dtNavMeshQuery* query = surface != nullptr && surface->HasData() ? surface->GetQuery() : nullptr;
    const dtNavMesh* mesh = query != nullptr ? query->getAttachedNavMesh() : nullptr;
    if (mesh == nullptr)
    {
        return 0;
    }
    int polygons = 0;
    // getMaxTiles is the capacity of the mesh, so unused slots are visited as well; these have no
    // header and add 0. Two tiles of 12 and 30 polygons beside an empty slot give 42.
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
    {
        const dtMeshTile* tile = mesh->getTile(i);
        polygons += tile != nullptr && tile->header != nullptr ? tile->header->polyCount : 0;
    }
    return polygons;
}

void MapManager::ApplyEvnConfig()
{
    // Drops a write that is still waiting, so two calls in the same frame lead to one write.
    StopRoutine(_routineApplyEvnConfig);
    _routineApplyEvnConfig = StartRoutine(ProcessApplyEvnConfig());
}

engine::Routine MapManager::ProcessApplyEvnConfig()
{
    co_await engine::NextFrame{};
    // Looked up after the wait and not before it, since the reference may have changed meanwhile.
    // The counter rises only when a write was made.
    if (EnvSystem* env = m_envSystem.Get())
    {
        env->Write();
        ++_environmentWrites;
    }
}

void MapManager::Describe(engine::TypeBuilder<MapManager>& type)
{
    // No method here assigns these four references, so they have to be set from outside;
    // BuildSurfaces passes over those it finds empty.
    type.Field("navMesh", &MapManager::navMesh)
        .Field("navMeshMoveAround", &MapManager::navMeshMoveAround)
        .Field("navMeshPathChallenge", &MapManager::navMeshPathChallenge)
        .Field("navMeshBattle", &MapManager::navMeshBattle);
}

} // namespace game
