#pragma once

#include "RootDriven.h"
#include "WalkDiagram.h"
#include "WalkDiagramSingle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshSurface.h"
#include "framework/EnvSystem.h"
#include "framework/PrefabModule.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game
{

/// The gym's map: loads the current studio's map template, exposes its reference points and walk
/// paths, shows the boxing-ring model that matches the player's progress, switches the dummies and
/// the audience, writes the map's render environment and rebuilds the walking surfaces.
///
///     map.StartComponent();        // once: the map, its paths, the dummies and a ring model
///     map.GenerateNavMesh();       // after anything moved onto the map; builds two frames later
class MapManager : public engine::Behaviour, public RootDriven
{
public:
    static constexpr const char* CMD_MapManager_ReloadBoxingRingModel = "CMD_MapManager_ReloadBoxingRingModel";
    static constexpr const char* CMD_MapManager_SetAndShowTutorialArrow = "CMD_MapManager_SetAndShowTutorialArrow";
    static constexpr const char* CMD_TutorialControl_SetAndShowTutorialArrow =
        "CMD_TutorialControl_SetAndShowTutorialArrow";
    /// The ring models, from the first gym's to the champion's.
    static constexpr std::array<const char*, 5> kBoxingRingIds{
        "vexa_boxing_ring_01",
        "vexa_boxing_ring_02",
        "vexa_boxing_ring_03",
        "vexa_boxing_ring_04",
        "vexa_boxing_ring_05"};
    /// Frames between the last rebuild request and the build.
    static constexpr int kNavMeshBuildDelayFrames = 2;

    WalkDiagramSingle diagramBossWalkInMall;
    WalkDiagramSingle diagramBossWalkOutMall;
    engine::Ref<engine::Node> positionBoss;
    engine::Ref<engine::Node> positionMain;
    engine::Ref<engine::Node> m_modelBoxingRingSpawn;
    engine::Ref<engine::Node> m_modelBoxingRingCurrent;
    engine::Ref<engine::Node> m_groupDummy;
    engine::Ref<engine::Node> m_groupAudience;
    std::string _currentIdBoxingRing;
    engine::Ref<PrefabModule> m_mapModule;
    engine::Ref<engine::NavMeshSurface> navMesh;
    engine::Ref<engine::NavMeshSurface> navMeshMoveAround;
    engine::Ref<engine::NavMeshSurface> navMeshPathChallenge;
    /// The ring battle's surface; built by the ring, never here.
    engine::Ref<engine::NavMeshSurface> navMeshBattle;
    engine::Ref<EnvSystem> m_envSystem;
    engine::Ref<engine::Node> m_exitDestination;
    engine::Ref<engine::Node> m_safeTransLocker;
    engine::Ref<engine::Node> m_safeTransR01;
    engine::Ref<engine::Node> m_safeTransR02;
    engine::Ref<engine::Node> m_safeTransR03;
    engine::Ref<engine::Node> m_safeTransR04;
    engine::Ref<engine::Node> m_safeTransR05;
    engine::Ref<engine::Node> m_safeTransR06;
    WalkDiagram diagramCusWalkInMall;
    WalkDiagram diagramCusWalkOutMap;
    WalkDiagramSingle diagramMobWalkInPrepareBattle;

    /// Registers the two map commands (replacing earlier handlers); they answer through this map.
    void RegisterApi() override;
    /// Loads the map once; a second call does nothing.
    void StartComponent() override;

    /// The root's rebuild step.
    void LoadToMap() override { GenerateNavMesh(); }

    /// Rebuilds the three walking surfaces two frames after the last call.
    void GenerateNavMesh();
    /// Writes the map's render environment one frame later.
    void ApplyEvnConfig();
    /// True shows the dummies and hides the audience; false the reverse.
    void SetGroupDummyShow(bool value);
    /// Shows the ring model for the current progress when it differs from the one shown.
    void BoxingRingLoadModel();
    /// Replaces the ring model by template `nameAsset`; a refused or broken id keeps the old model.
    bool CoreSpawnBoxingRingModel(const std::string& nameAsset);
    /// Builds the three surfaces at once (a developer operation).
    void TestNavMesh();

    /// One walk path from the "Nut" nodes under `module`'s first "arrNut" element; an empty path for none.
    static void LoadArrNut_Single(WalkDiagramSingle& diagram, PrefabModule* module);
    /// The ring model for the number of unlocked departments, the current boss and the opening tutorial.
    static const char* ChooseBoxingRingId(int unlockedDepts, int bossId, bool introTutorial);
    /// True while the tutorial is unfinished and at step "INTRO" "A100" or "A99".
    static bool InjectLogicTutorial();
    /// Both current tutorial fields equal the arguments.
    static bool CheckCurrentTutorialMatch(std::string_view id, std::string_view type);

    /// The safe point beside training room `index` (0..5), none outside.
    engine::Node* SafeTransR(int index) const;

    /// Polygons of a built surface; 0 for none or an unbuilt one.
    static int PolygonCount(const engine::NavMeshSurface* surface);

    /// Rebuild passes run so far (each builds the three surfaces) and the frame of the last one.
    int navMeshBuildCount() const { return _navMeshBuildCount; }

    int64_t lastNavMeshBuildFrame() const { return _lastNavMeshBuildFrame; }

    /// Environment writes done so far.
    int environmentWrites() const { return _environmentWrites; }

    static void Describe(engine::TypeBuilder<MapManager>& type);

private:
    void LoadWalkDiagrams(PrefabModule& map);
    void LoadRingReferences(PrefabModule& map);
    void BuildSurfaces();
    engine::Routine ProcessGenerateNavMesh();
    engine::Routine ProcessApplyEvnConfig();
    void ShowTutorialArrowIfDue();

    engine::RoutineHandle _routineApplyEvnConfig;
    engine::RoutineHandle _routineNavMesh;
    int _navMeshBuildCount = 0;
    int64_t _lastNavMeshBuildFrame = -1;
    int _environmentWrites = 0;
};

} // namespace game
