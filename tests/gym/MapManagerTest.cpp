/*
 * Checks how the map manager loads a studio's map, chooses and swaps the boxing ring model, builds
 * its three navigation surfaces and applies the environment light. Tests on a manager call
 * StartComponent first, since the map module, the walking paths and the first ring come from it.
 * The global gProgress steers the ring choice and collects the tutorial arrows, so a test changes
 * it and then reloads the ring by command or by BoxingRingLoadModel. Rebuild requests and
 * environment writes take effect in later frames, which the tests step through the world;
 * TestNavMesh gives built surfaces without stepping.
 */
#include "MapWorld.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RenderSettings.h"
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

// The three inputs of the ring choice, and the template id expected for them.
struct RingCase
{
    int unlocked;
    int bossId;
    bool introTutorial;
    const char* expected;
};

// Up to three departments the count alone decides, with ring 01 for zero as well as one; boss 9
// and a running tutorial change nothing there. From four on, boss 5 or the opening tutorial gives
// ring 05, otherwise it is ring 04. So four departments with boss 4 give 04, and the same with the
// tutorial running give 05.
TEST(MapManagerRingChoiceTest, FollowsUnlockedDepartmentsBossAndOpeningTutorial)
{
    for (const RingCase& c : {
             RingCase{0, 1, false, "vexa_boxing_ring_01"},
             RingCase{1, 9, true, "vexa_boxing_ring_01"},
             RingCase{2, 9, true, "vexa_boxing_ring_02"},
             RingCase{3, 9, true, "vexa_boxing_ring_03"},
             RingCase{4, 4, false, "vexa_boxing_ring_04"},
             RingCase{6, 1, false, "vexa_boxing_ring_04"},
             RingCase{4, 5, false, "vexa_boxing_ring_05"},
             RingCase{4, 4, true, "vexa_boxing_ring_05"},
             RingCase{6, 0, true, "vexa_boxing_ring_05"},
         })
    {
        // Compares the text of the ids, as comparing two character pointers would compare
        // addresses.
        EXPECT_STREQ(MapManager::ChooseBoxingRingId(c.unlocked, c.bossId, c.introTutorial), c.expected)
            << c.unlocked << " departments, boss " << c.bossId << ", tutorial " << c.introTutorial;
    }
}

// GoogleTest builds a new fixture for each test, so no map or world object is carried from one to
// the next.
class MapManagerTest : public ::testing::Test
{
protected:
    MapWorld world;

    // Turns a path into its node names in walking order. An empty entry becomes "(none)", so a
    // missing point shows up in the failure text instead of being dereferenced.
    std::vector<std::string> Names(const WalkPath& walk)
    {
        std::vector<std::string> names;
        for (const auto& node : walk.path)
        {
            names.push_back(node ? node->GetName() : "(none)");
        }
        return names;
    }
};

TEST_F(MapManagerTest, StartLoadsTheStudioMapItsPointsAndItsPathsInTemplateOrder)
{
    MapManager& map = world.MakeMap();
    // Opened before the start so that it sees each warning and error the loading raises; the
    // counts are checked once the map has been inspected.
    engine::LogCapture log;
    map.StartComponent();
    ASSERT_NE(map.m_mapModule.Get(), nullptr);
    EXPECT_EQ(map.m_mapModule->GetNode().GetName(), "map_test_studio");
    EXPECT_EQ(map.m_mapModule->GetNode().GetParent(), &map.GetNode());
    EXPECT_NE(map.m_envSystem.Get(), nullptr);
    EXPECT_NE(map.m_exitDestination.Get(), nullptr);
    EXPECT_NE(map.m_safeTransLocker.Get(), nullptr);
    // Six safe points, 0 to 5; an index past the end gives null.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NE(map.SafeTransR(i), nullptr) << i;
    }
    EXPECT_EQ(map.SafeTransR(6), nullptr);

    const std::vector<std::string> left{"Left00", "Left01", "Left02"};
    const std::vector<std::string> right{"Right00", "Right01", "Right02"};
    // The sizes are asserted because the lines below index the first path of each side.
    ASSERT_EQ(map.diagramCusWalkInMall.arrPathLeft.size(), 1u);
    ASSERT_EQ(map.diagramCusWalkInMall.arrPathRight.size(), 1u);
    EXPECT_EQ(Names(map.diagramCusWalkInMall.arrPathLeft[0]), left);
    EXPECT_EQ(Names(map.diagramCusWalkInMall.arrPathRight[0]), right);
    // Customers leave by points in the same order as they enter by; the order is not reversed.
    EXPECT_EQ(Names(map.diagramCusWalkOutMap.arrPathLeft[0]), left);
    EXPECT_EQ(map.diagramCusWalkInMall.arrPathLeft[0].path[0]->GetPosition().x, 6.0f);
    EXPECT_EQ(Names(map.diagramBossWalkInMall.arrPath.at(0)), (std::vector<std::string>{"Nut00", "Nut01", "Nut02"}));
    EXPECT_EQ(Names(map.diagramBossWalkOutMall.arrPath.at(0)).size(), 3u);
    // The formation: four groups of slots.
    EXPECT_EQ(
        Names(map.diagramMobWalkInPrepareBattle.arrPath.at(0)),
        (std::vector<std::string>{"Nut00", "Nut01", "Nut02", "Nut03"}));
    EXPECT_NE(map.positionBoss.Get(), nullptr);
    EXPECT_NE(map.positionMain.Get(), nullptr);

    // Dummies shown, audience hidden, and a first ring model under its spawn point.
    ASSERT_NE(map.m_groupDummy.Get(), nullptr);
    // IsActiveSelf reads the node's own switch, whatever its parents are set to.
    EXPECT_TRUE(map.m_groupDummy->IsActiveSelf());
    EXPECT_FALSE(map.m_groupAudience->IsActiveSelf());
    EXPECT_EQ(map._currentIdBoxingRing, "vexa_boxing_ring_01");
    ASSERT_NE(map.m_modelBoxingRingCurrent.Get(), nullptr);
    // As a child of the spawn point with a zero local position, the model stands exactly where the
    // spawn point does.
    EXPECT_EQ(map.m_modelBoxingRingCurrent->GetParent(), map.m_modelBoxingRingSpawn.Get());
    EXPECT_EQ(map.m_modelBoxingRingCurrent->GetLocalPosition(), engine::Vector3(0.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0)
        << "every element the map code asks for is authored";

    // One call flips both groups in opposite directions: hiding the dummies shows the audience.
    map.SetGroupDummyShow(false);
    EXPECT_FALSE(map.m_groupDummy->IsActiveSelf());
    EXPECT_TRUE(map.m_groupAudience->IsActiveSelf());

    // A second start does nothing.
    PrefabModule* first = map.m_mapModule.Get();
    map.StartComponent();
    EXPECT_EQ(map.m_mapModule.Get(), first);
    // A map loaded twice would make this five.
    EXPECT_EQ(map.GetNode().GetChildCount(), 4u) << "three surfaces and one map";
}

// Runs the same checks on both studios' maps. The names asked for here are keys in the map's
// module, so a renamed or forgotten element fails this test.
TEST(MapManagerStudiosTest, BothStudiosMapsCarryEveryAnchorTheGymReads)
{
    for (const char* studio : {"map_urban_gym", "map_beach_arena"})
    {
        MapWorld world(studio);
        EXPECT_EQ(world.library.Get<StudioConfigAsset>("studio_config_beach")->mapId, "map_beach_arena");
        MapManager& map = world.MakeMap();
        engine::LogCapture log;
        map.StartComponent();
        ASSERT_NE(map.m_mapModule.Get(), nullptr) << studio;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0) << studio;
        PrefabModule& module = *map.m_mapModule;
        EXPECT_EQ(module.GetElementsT<engine::Node>("lst_block_shop_spawn")->size(), 6u) << studio;
        EXPECT_EQ(module.GetElementT<engine::Node>("trans_door_market")->GetPosition().x, 0.0f) << studio;
        EXPECT_EQ(module.GetElementsT<PrefabModule>("checkin_counter_spawn")->size(), 6u) << studio;
        // The parking lot is a module of its own inside the map's module, so its signs are looked
        // up in it and not in the map.
        PrefabModule* parking = module.GetElementT<PrefabModule>("parkingLotSpawn");
        ASSERT_NE(parking, nullptr);
        EXPECT_EQ(parking->GetElementsT<PrefabModule>("arrParkSign")->size(), 24u) << studio;
        // These maps have four points on the customers' path, where the test studio's map has
        // three.
        EXPECT_EQ(map.diagramCusWalkInMall.arrPathRight.at(0).path.size(), 4u) << studio;
        map.TestNavMesh();
        // Each surface needs at least one polygon; a count of zero would mean that its build found
        // nothing to walk on.
        for (const auto* surface : {&map.navMesh, &map.navMeshMoveAround, &map.navMeshPathChallenge})
        {
            EXPECT_GT(MapManager::PolygonCount(surface->Get()), 0) << studio;
        }
    }
}

TEST_F(MapManagerTest, TheReloadCommandSwitchesModelsOnlyWhenTheChoiceChanges)
{
    MapManager& map = world.MakeMap();
    map.StartComponent();
    engine::Node* first = map.m_modelBoxingRingCurrent.Get();

    // Nothing changed: the same model stays, nothing is spawned.
    Dynamic answer = ApiSystem::Execute(MapManager::CMD_MapManager_ReloadBoxingRingModel, ApiSystem::NO_PARAMS());
    EXPECT_TRUE(answer.Cast<bool>());
    EXPECT_EQ(map.m_modelBoxingRingCurrent.Get(), first);
    EXPECT_EQ(map.m_modelBoxingRingSpawn->GetChildCount(), 1u);

    // Three departments pick ring 03 by count alone. The fourth one brings the boss into play:
    // boss 4 gives ring 04, boss 5 ring 05.
    gProgress.unlockedDepts = {"STORE01", "STORE02", "STORE03"};
    ApiSystem::Execute(MapManager::CMD_MapManager_ReloadBoxingRingModel, ApiSystem::NO_PARAMS());
    EXPECT_EQ(map._currentIdBoxingRing, "vexa_boxing_ring_03");
    gProgress.unlockedDepts.insert("STORE04");
    gProgress.bossId = 4;
    ApiSystem::Execute(MapManager::CMD_MapManager_ReloadBoxingRingModel, ApiSystem::NO_PARAMS());
    EXPECT_EQ(map._currentIdBoxingRing, "vexa_boxing_ring_04");
    gProgress.bossId = 5;
    ApiSystem::Execute(MapManager::CMD_MapManager_ReloadBoxingRingModel, ApiSystem::NO_PARAMS());
    EXPECT_EQ(map._currentIdBoxingRing, "vexa_boxing_ring_05");
    engine::Node* fifth = map.m_modelBoxingRingCurrent.Get();
    EXPECT_EQ(fifth->GetName(), "vexa_boxing_ring_05");
    // The choice is still ring 05, so the node has to be the very same one, not a new copy of it.
    ApiSystem::Execute(MapManager::CMD_MapManager_ReloadBoxingRingModel, ApiSystem::NO_PARAMS());
    EXPECT_EQ(map.m_modelBoxingRingCurrent.Get(), fifth);
    // The spawn point's children are counted after a full frame, by which time the replaced models
    // must have gone.
    world.Frame();
    EXPECT_EQ(map.m_modelBoxingRingSpawn->GetChildCount(), 1u) << "the old models are gone";

    // During the opening tutorial four departments show the champion's ring whatever the boss.
    gProgress.bossId = 1;
    gProgress.tutorialFinished = false;
    for (const char* type : {"A100", "A99", "A98"})
    {
        gProgress.tutorialId = "INTRO";
        gProgress.tutorialType = type;
        map.BoxingRingLoadModel();
        EXPECT_EQ(map._currentIdBoxingRing, std::string(type) == "A98" ? "vexa_boxing_ring_04" : "vexa_boxing_ring_05")
            << type;
    }
}

TEST_F(MapManagerTest, TheTutorialArrowPointsAtTheRingOnlyOnceTheTutorialIsDone)
{
    MapManager& map = world.MakeMap();
    // This boss stays for the whole test; further down it is compared with the boss the user has
    // tried.
    gProgress.bossId = 2;
    map.StartComponent();
    EXPECT_TRUE(gProgress.arrows.empty()) << "never for the first ring";

    gProgress.tutorialFinished = false;
    // Two departments change the ring from 01 to 02, so the missing arrow is due to the unfinished
    // tutorial and not to an unchanged ring.
    gProgress.unlockedDepts = {"STORE01", "STORE02"};
    map.BoxingRingLoadModel();
    EXPECT_EQ(map._currentIdBoxingRing, "vexa_boxing_ring_02");
    EXPECT_TRUE(gProgress.arrows.empty()) << "never during the tutorial";

    gProgress.tutorialFinished = true;
    // A third department changes the ring again, now with the tutorial done: one arrow, at the
    // ring's spawn point.
    gProgress.unlockedDepts.insert("STORE03");
    map.BoxingRingLoadModel();
    ASSERT_EQ(gProgress.arrows.size(), 1u);
    EXPECT_EQ(gProgress.arrows[0], map.m_modelBoxingRingSpawn->GetPosition());

    // The boss already tried: no arrow.
    gProgress.bossUserTry = 2;
    // The fourth department changes the ring from 03 to 04, so only the tried boss, equal to
    // bossId, can hold the arrow back.
    gProgress.unlockedDepts.insert("STORE04");
    map.BoxingRingLoadModel();
    EXPECT_EQ(gProgress.arrows.size(), 1u);

    // The second command points at the ring whatever the progress.
    EXPECT_TRUE(
        ApiSystem::Execute(MapManager::CMD_MapManager_SetAndShowTutorialArrow, ApiSystem::NO_PARAMS()).Cast<bool>());
    EXPECT_EQ(gProgress.arrows.size(), 2u);
}

TEST_F(MapManagerTest, RefusedIdsSayWhichAndKeepWhatIsShown)
{
    MapManager& map = world.MakeMap();
    map.StartComponent();
    engine::Node* shown = map.m_modelBoxingRingCurrent.Get();
    // Two ids contain path separators; the third is well formed but names no template. All are
    // refused with one error that quotes the id.
    for (const char* bad : {"../templates/vexa_boxing_ring_02", "vexa/boxing", "vexa_boxing_ring_99"})
    {
        // A new capture for each id, so the count of one error belongs to that id alone.
        engine::LogCapture log;
        EXPECT_FALSE(map.CoreSpawnBoxingRingModel(bad));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << bad;
        EXPECT_TRUE(log.ContainsText(bad)) << bad;
        // The old model and its id must both survive, so a failed switch never leaves the ring
        // empty.
        EXPECT_EQ(map.m_modelBoxingRingCurrent.Get(), shown);
        EXPECT_EQ(map._currentIdBoxingRing, "vexa_boxing_ring_01");
    }

    // A second world, whose map id is a path: the start must leave the module empty and log a
    // single error.
    MapWorld other("../assets/templates/map_test_studio");
    MapManager& refused = other.MakeMap();
    engine::LogCapture log;
    refused.StartComponent();
    EXPECT_EQ(refused.m_mapModule.Get(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsText("refused map id '../assets/templates/map_test_studio'"));
}

// Each request restarts the wait. With requests in frames f, f + 1 and f + 2 and a delay of two,
// the only build comes in frame f + 4; without the restart the first request would already build
// in f + 2.
TEST_F(MapManagerTest, RebuildRequestsOnConsecutiveFramesMakeOneBuildTwoFramesAfterTheLast)
{
    MapManager& map = world.MakeMap();
    map.StartComponent();
    int64_t last = 0;
    for (int call = 0; call < 3; ++call)
    {
        map.GenerateNavMesh();
        // Read before the frame advances, so it holds the frame the request was made in.
        last = world.FrameCount();
        world.Frame();
    }
    EXPECT_EQ(map.navMeshBuildCount(), 0);
    world.Frame();
    EXPECT_EQ(map.navMeshBuildCount(), 1);
    EXPECT_EQ(map.lastNavMeshBuildFrame(), last + MapManager::kNavMeshBuildDelayFrames);
    // More frames show that the two earlier requests left no build waiting.
    world.Frames(5);
    EXPECT_EQ(map.navMeshBuildCount(), 1);
    for (const auto* surface : {&map.navMesh, &map.navMeshMoveAround, &map.navMeshPathChallenge})
    {
        EXPECT_GT(MapManager::PolygonCount(surface->Get()), 0) << (*surface)->GetNode().GetName();
    }
}

TEST_F(MapManagerTest, AFailedRebuildSaysWhyAndKeepsThePreviousSurface)
{
    MapManager& map = world.MakeMap();
    map.StartComponent();
    map.TestNavMesh();
    const int polygons = MapManager::PolygonCount(map.navMesh.Get());
    // Needs a built surface to start from; otherwise the last comparison would only find zero
    // equal to zero.
    ASSERT_GT(polygons, 0);
    // Without the map's geometry nothing can be built.
    map.m_mapModule->GetNode().SetActive(false);
    engine::LogCapture log;
    map.GenerateNavMesh();
    // One frame more than the build delay of two, so the failed build has run by the time the log
    // is checked.
    world.Frames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3) << "one per surface";
    EXPECT_TRUE(log.ContainsText("'NavMesh' was not rebuilt: " + map.navMesh->LastBuildError()));
    // An empty reason would let the text check above pass on the surface's name alone.
    EXPECT_FALSE(map.navMesh->LastBuildError().empty());
    EXPECT_EQ(MapManager::PolygonCount(map.navMesh.Get()), polygons);
}

TEST_F(MapManagerTest, TheSurfacesLetWalkersInThroughTheDoorAndKeepTheAreasApart)
{
    MapManager& map = world.MakeMap();
    map.StartComponent();
    map.TestNavMesh();
    // Areas are known by index, while the queries take a mask with one bit per area, hence the
    // shifts.
    const int walkable = 1 << engine::NavMesh::GetAreaFromName("Walkable");
    const int moveAround = 1 << engine::NavMesh::GetAreaFromName("MoveAround");
    const int challenge = 1 << engine::NavMesh::GetAreaFromName("PathChallenge");
    ASSERT_GT(walkable, 0);

    // From the parking lot into the gym: the path passes the door gap at x = 0.
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({-5, 0, -6.5f}, {-3.5f, 0, 3.5f}, walkable, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    // The wall with the door lies along z = -4. The loop looks for path segments that cross that
    // line and checks where along x they do so.
    bool throughDoor = false;
    for (size_t i = 1; i < path.corners.size(); ++i)
    {
        const engine::Vector3 a = path.corners[i - 1];
        const engine::Vector3 b = path.corners[i];
        // The product is zero or negative when the two corners lie on different sides of the line
        // or one lies on it. Segments with equal z are left out, since the next step divides by
        // the difference.
        if ((a.z - -4.0f) * (b.z - -4.0f) <= 0.0f && a.z != b.z)
        {
            // Interpolates x at z = -4. From (-3, -6) to (1, -2), given as x and z, the line is
            // met halfway, at x = -1, which is inside the gap from -1.5 to 1.5.
            const float x = a.x + (b.x - a.x) * (-4.0f - a.z) / (b.z - a.z);
            throughDoor = x > -1.5f && x < 1.5f;
        }
    }
    EXPECT_TRUE(throughDoor);

    // Walls and the ring are not walkable.
    engine::NavMeshHit hit;
    // The small search radius matters: a larger one could find the floor beside the obstacle and
    // report a hit.
    EXPECT_FALSE(engine::NavMesh::SamplePosition({9, 0, 5.2f}, hit, 0.2f, walkable));
    // The wandering zone carries its own area, on the wanderers' surface only; the challenge path too.
    EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 0, -1}, hit, 0.2f, moveAround));
    // The hit carries the area's index, not its mask.
    EXPECT_EQ(hit.area, engine::NavMesh::GetAreaFromName("MoveAround"));
    // The path above started at this same point with the walkable mask, so the miss comes from the
    // area and not from a lack of ground.
    EXPECT_FALSE(engine::NavMesh::SamplePosition({-5, 0, -6.5f}, hit, 0.2f, moveAround)) << "outside the gym";
    // A customer starts wandering where its last station left it: every safe point is in the zone, or
    // its wandering agent cannot be placed and its walk never ends.
    for (const engine::Node* safe :
         {map.m_safeTransLocker.Get(), map.SafeTransR(0), map.SafeTransR(1), map.SafeTransR(5)})
    {
        ASSERT_NE(safe, nullptr);
        EXPECT_TRUE(engine::NavMesh::SamplePosition(safe->GetPosition(), hit, 0.3f, moveAround)) << safe->GetName();
    }
    EXPECT_TRUE(engine::NavMesh::SamplePosition({9, 0, 2.2f}, hit, 0.3f, challenge));
    // A surface serves the agent type it was built for, so the customers' normal and wandering
    // agents each need the matching id.
    EXPECT_EQ(map.navMesh->agentTypeID, engine::NavMesh::GetAgentTypeIDByName("AgentNormal"));
    EXPECT_EQ(map.navMeshMoveAround->agentTypeID, engine::NavMesh::GetAgentTypeIDByName("AgentMoveRandom"));
}

TEST_F(MapManagerTest, TheEnvironmentIsWrittenOneFrameLater)
{
    MapManager& map = world.MakeMap();
    map.StartComponent();
    ASSERT_NE(map.m_envSystem.Get(), nullptr);
    auto& settings = world.engine.GetService<engine::RenderSettings>();
    // Black stands for "not written yet". It is set after the start, so nothing the start wrote
    // can be taken for the result of the calls below.
    settings.ambientLight = engine::Color(0, 0, 0, 1);
    map.ApplyEvnConfig();
    map.ApplyEvnConfig();
    // Even two requests in one frame leave the settings alone until the next frame.
    EXPECT_EQ(settings.ambientLight, engine::Color(0, 0, 0, 1));
    world.Frame();
    EXPECT_EQ(settings.ambientLight, map.m_envSystem->lightInfo.ambientLight);
    // Proves that the map's own light is not black, without which the check before the frame would
    // tell nothing.
    EXPECT_NE(settings.ambientLight, engine::Color(0, 0, 0, 1));
}

} // namespace
} // namespace game::test
