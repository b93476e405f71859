/*
 * Sends preview and clear commands for a department and checks what the camera, customer,
 * equipment, dummies, hammer and room look like afterwards. The fixture builds the stage by hand:
 * equipment templates for six departments, a room with its figures, and a preview component wired
 * to them. A typical test writes a pose id into the department's data, runs the preview command
 * with the department's id, then reads nodes, animators or the timeline directly. Results carry
 * over from one preview to the next within a test, so where no clear stands between two previews,
 * the second must replace what the first left behind.
 */
#include "presentation/CameraPreviewPoseControl.h"

#include "CameraControlTestScene.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Random.h"
#include "framework/EasyPool.h"
#include "framework/FrameworkComponents.h"
#include "gamedata/AnimHash.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/UserInfo.h"
#include "presentation/CameraControlTypes.h"
#include "presentation/PresentationFxTypes.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace game::testing
{
namespace
{

using engine::Vector3;
using nlohmann::json;

/// Stands in for a mesh or sprite renderer: only its switch matters here.
class TestRenderer : public engine::Behaviour
{};

// The array is spelled out with json::array because a brace list holding a single json value may
// collapse into a copy of that value instead of an array around it.
json Element(const std::string& id, json reference)
{
    return {{"id", id}, {"component", json::array({std::move(reference)})}};
}

// An empty node refers to the root of the template itself, while a name such as "Sprite" refers to
// the child called that.
json ComponentRef(const std::string& node, const std::string& component)
{
    return {{"node", node}, {"component", component}};
}

/// Equipment with an animator, a sprite to hide, a part to re-centre and a look switch.
json PlainTool()
{
    // The Rotate child starts off-centre at x 0.3. A test can therefore tell a preview that moves
    // it to zero from one that leaves it alone.
    return {
        {"name", "Tool"},
        {"components",
         {{{"type", "PrefabModule"},
           {"fields",
            {{"lstElement",
              {Element("animator", ComponentRef("", "Animator")),
               Element("spriteRenderer", ComponentRef("Sprite", "TestRenderer")),
               Element("rotate", {{"node", "Rotate"}}),
               Element("vsStateTool", ComponentRef("", "VisualState"))}}}}},
          {{"type", "Animator"}},
          {{"type", "VisualState"}, {"fields", {{"stateNames", {"off", "on"}}}}}}},
        {"children",
         {{{"name", "Sprite"}, {"components", {{{"type", "TestRenderer"}}}}},
          {{"name", "Rotate"}, {"position", {0.3, 0.0, 0.0}}}}}};
}

/// The pair-training equipment: a timeline of two tracks that its bindings give to the dummies.
json PairTool()
{
    // The track names have to match the keys in listTracks below, since the keys tie a binding to
    // its track. The clips can stay empty because the tests look at the bindings and the clock,
    // not at any motion.
    json tracks = {{{"name", "One"}, {"clips", json::array()}}, {{"name", "Two"}, {"clips", json::array()}}};
    return {
        {"name", "PairTool"},
        {"components",
         {{{"type", "PrefabModule"},
           {"fields",
            {{"lstElement",
              {Element("playableDirector", ComponentRef("", "PlayableDirector")),
               Element("dynamicBindings", ComponentRef("", "DynamicBindings")),
               Element("positionOne", {{"node", "PositionOne"}}),
               Element("positionTwo", {{"node", "PositionTwo"}})}}}}},
          {{"type", "PlayableDirector"}, {"fields", {{"duration", 10.0}, {"tracks", tracks}}}},
          {{"type", "DynamicBindings"},
           {"fields",
            {{"playableDirector", ComponentRef("", "PlayableDirector")},
             {"listTracks", {{{"key", "One"}}, {{"key", "Two"}}}}}}}}},
        {"children",
         {{{"name", "PositionOne"}, {"position", {1.0, 0.0, 0.0}}},
          {{"name", "PositionTwo"}, {"position", {-1.0, 0.0, 0.0}}}}}};
}

// Both numbers are padded to two digits, so Pose(4, 7) gives "pose_r04_07". That is 11 characters;
// the buffer holds 15 and the terminator, and snprintf would cut off anything longer.
std::string Pose(int dept, int number)
{
    char text[16];
    std::snprintf(text, sizeof(text), "pose_r%02d_%02d", dept, number);
    return text;
}

// Sets the stage in its constructor, after the base class has started the engine and loaded the
// registry. A test body thus begins with the commands registered and no preview running.
class CameraPreviewPoseControlTest : public CameraControlTestScene
{
protected:
    CameraPreviewPoseControlTest()
    {
        // The equipment templates name their components by string, so these types must be known
        // before a preview builds a copy from a template.
        engine::RegisterAnimationTypes(engine);
        RegisterFrameworkComponents(engine);
        RegisterPresentationFxTypes(engine.GetTypes());
        engine.GetTypes().Register<TestRenderer>("TestRenderer");
        // A fixed seed makes the random choice of skin come out the same on each run.
        engine::Random::Get().Seed(11);
        DesignParse::Init();

        // The studio's six departments, each with its equipment template; "STORE04" trains in pairs.
        FakeCommand(
            UserInfo::CMD_GetNumberStudioCanSpawn, [](ArgList) {}, Dynamic(6));
        studio = GlobalVA::infoStudioAsset();
        // Fatal assertions cannot be used in a constructor. A missing studio is therefore reported
        // here, and the steps that need it are guarded by a check.
        EXPECT_NE(studio, nullptr);
        if (studio)
        {
            studio->InitValue();
        }
        for (int dept = 1; dept <= 6; ++dept)
        {
            const std::string tool = "tool_r0" + std::to_string(dept) + "_01";
            // The same id is given to the template and to slotPrefabId, which is how a department
            // leads to its equipment. Department 4 gets "tool_r04_01" with the pair tool, the
            // other five the plain one.
            engine.GetAssets().AddTemplate(tool, dept == 4 ? PairTool() : PlainTool());
            if (DeptDetails* details = Details(dept))
            {
                details->slotPrefabId = tool;
            }
            SetPose(dept, Pose(dept, 1));
        }

        MakeNode("Pools").AddComponent<EasyPool>();
        engine::Node& cameraNode = MakeNode("PreviewCamera");
        camera = &cameraNode.AddComponent<engine::Camera>();
        // The camera starts switched off, so a test that finds it on knows that a preview did it.
        camera->SetEnabled(false);
        auto& projector = MakeNode("Projector").AddComponent<CameraProjectorControl>();
        projector.cameraPreview = engine::Ref<engine::Camera>(camera);
        projector.cameraPreviewTransform = engine::Ref<engine::Node>(&cameraNode);

        room = &MakeNode("Room");
        holder = &room->CreateChild("Holder");
        holder->SetLocalPosition(kHolderStart);
        customer = &holder->CreateChild("Customer");
        customerAnimator = &customer->AddComponent<engine::Animator>();
        toolSpawn = &room->CreateChild("ToolSpawn");
        dummyGroup = &room->CreateChild("Dummies");
        // Each dummy hangs under a holder of its own, because placing a dummy moves its parent.
        // The pair test compares the parent's position with the marker on the equipment.
        dummyOne = &dummyGroup->CreateChild("DummyOneHolder").CreateChild("DummyOne").AddComponent<engine::Animator>();
        dummyTwo = &dummyGroup->CreateChild("DummyTwoHolder").CreateChild("DummyTwo").AddComponent<engine::Animator>();
        hammer = &room->CreateChild("Hammer").AddComponent<VisualState>();

        preview = &MakeNode("Preview").AddComponent<CameraPreviewPoseControl>();
        preview->cameraProjectorControl = engine::Ref<CameraProjectorControl>(&projector);
        preview->customTransform = engine::Ref<engine::Node>(holder);
        preview->transSpawnTool = engine::Ref<engine::Node>(toolSpawn);
        preview->cusAnimator = engine::Ref<engine::Animator>(customerAnimator);
        preview->cusTransform = engine::Ref<engine::Node>(customer);
        preview->transVirtualRoom = engine::Ref<engine::Node>(room);
        preview->dummyOne = engine::Ref<engine::Animator>(dummyOne);
        preview->dummyTwo = engine::Ref<engine::Animator>(dummyTwo);
        preview->groupDummy = engine::Ref<engine::Node>(dummyGroup);
        preview->hammerVS = engine::Ref<VisualState>(hammer);
        // Each renderer is kept twice: as a plain pointer for the checks and as a reference in the
        // component's list. The two must hold the same objects for the counts to mean anything.
        for (int i = 0; i < 3; ++i)
        {
            skins.push_back(&customer->CreateChild("Skin" + std::to_string(i)).AddComponent<TestRenderer>());
            preview->lstCusRenderers.emplace_back(skins.back());
        }
        for (int i = 0; i < 2; ++i)
        {
            scenery.push_back(&room->CreateChild("Scenery" + std::to_string(i)).AddComponent<TestRenderer>());
            preview->lstEnvironmentRenderers.emplace_back(scenery.back());
        }
        Step();
        // Registering comes last, when the references and renderer lists are filled, since the
        // first test expects the listed renderers to be off right after it. From here on the
        // preview and clear commands can be run.
        preview->RegisterApi();
    }

    DeptDetails* Details(int dept) const
    {
        // The id is put together for one-digit departments: 4 gives "STORE04", whereas 10 would
        // give "STORE010". The result is null when the registry has no studio.
        return studio ? studio->GetDeptDetail("STORE0" + std::to_string(dept)) : nullptr;
    }

    void SetPose(int dept, const std::string& poseId)
    {
        // A failed assertion leaves this helper and not the test that called it, so the caller
        // runs on with the old pose id.
        DeptDetails* details = Details(dept);
        ASSERT_NE(details, nullptr);
        ASSERT_NE(details->deptUIInfo, nullptr);
        details->deptUIInfo->poseId = poseId;
    }

    bool Preview(const std::string& deptId, bool randomCustomer = false)
    {
        // Goes through the command bus instead of calling the component, so false can also mean
        // that the bus refused the call.
        return ApiSystem::Execute<bool>(CameraPreviewPoseControl::CMD_PreviewCharacterYoga, deptId, randomCustomer);
    }

    bool Clear() { return ApiSystem::Execute<bool>(CameraPreviewPoseControl::CMD_PreviewCharacterClear); }

    int SkinsOn() const
    {
        int on = 0;
        for (const TestRenderer* skin : skins)
        {
            on += skin->IsEnabled() ? 1 : 0;
        }
        return on;
    }

    // Stops at the first skin that is on. It does not show that the others are off, so tests pair
    // it with SkinsOn.
    const TestRenderer* SkinShown() const
    {
        for (const TestRenderer* skin : skins)
        {
            if (skin->IsEnabled())
            {
                return skin;
            }
        }
        return nullptr;
    }

    // Gives null when no equipment is out, and also for the pair tool, which lists a timeline and
    // no animator. Code that loops over departments has to check the result before using it.
    engine::Animator* ToolAnimator() const
    {
        PrefabModule* module = preview->ToolModule();
        return module ? module->GetElementT<engine::Animator>("animator", false) : nullptr;
    }

    engine::PlayableDirector* Director() const
    {
        PrefabModule* module = preview->ToolModule();
        return module ? module->GetElementT<engine::PlayableDirector>("playableDirector", false) : nullptr;
    }

    static constexpr float kHalfSecond = 0.5f;
    // The start position differs from zero, so a holder put back to its start can be told from one
    // that was merely zeroed.
    const Vector3 kHolderStart{0.1f, 0.0f, 0.2f};

    // These pointers are borrowed: the objects belong to the scene inside the base class's engine,
    // which is destroyed after the members of this class.
    InfoStudioAsset* studio = nullptr;
    engine::Camera* camera = nullptr;
    engine::Node* room = nullptr;
    engine::Node* holder = nullptr;
    engine::Node* customer = nullptr;
    engine::Animator* customerAnimator = nullptr;
    engine::Node* toolSpawn = nullptr;
    engine::Node* dummyGroup = nullptr;
    engine::Animator* dummyOne = nullptr;
    engine::Animator* dummyTwo = nullptr;
    VisualState* hammer = nullptr;
    CameraPreviewPoseControl* preview = nullptr;
    std::vector<TestRenderer*> skins;
    std::vector<TestRenderer*> scenery;
};

TEST_F(CameraPreviewPoseControlTest, RegisteringSwitchesEveryRendererOff)
{
    for (const TestRenderer* renderer : skins)
    {
        EXPECT_FALSE(renderer->IsEnabled());
    }
    for (const TestRenderer* renderer : scenery)
    {
        EXPECT_FALSE(renderer->IsEnabled());
    }
    EXPECT_FALSE(preview->IsRunning());
}

TEST_F(CameraPreviewPoseControlTest, APreviewFilmsTheRoomWithOneSkinAndTheEquipmentShown)
{
    EXPECT_TRUE(Preview("STORE01"));

    EXPECT_TRUE(preview->IsRunning());
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_TRUE(scenery[0]->IsEnabled() && scenery[1]->IsEnabled());
    EXPECT_EQ(SkinsOn(), 1);
    PrefabModule* module = preview->ToolModule();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->GetNode().IsActiveSelf());
    EXPECT_EQ(module->GetNode().GetParent(), toolSpawn);
    EXPECT_FALSE(module->GetElementT<TestRenderer>("spriteRenderer")->IsEnabled());
    EXPECT_EQ(module->GetElementT<engine::Node>("rotate")->GetLocalPosition(), Vector3(0.0f));
    // The equipment's look is read one frame after the preview, unlike the checks above. State 1
    // is the second name in the template's list, "on".
    Step();
    EXPECT_EQ(module->GetElementT<VisualState>("vsStateTool")->State(), 1);
    EXPECT_TRUE(customer->IsActiveSelf());
    EXPECT_FALSE(dummyGroup->IsActiveSelf());
}

TEST_F(CameraPreviewPoseControlTest, ClearTurnsEverythingOffAndGivesTheEquipmentBack)
{
    ASSERT_TRUE(Preview("STORE03"));
    // The node is noted before the clear because ToolModule gives null afterwards. The pointer
    // stays usable, as the copy is switched off and returned to the pool, not destroyed.
    engine::Node* tool = &preview->ToolModule()->GetNode();

    EXPECT_TRUE(Clear());

    EXPECT_FALSE(preview->IsRunning());
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_EQ(SkinsOn(), 0);
    EXPECT_FALSE(scenery[0]->IsEnabled() || scenery[1]->IsEnabled());
    EXPECT_FALSE(customerAnimator->HasController());
    EXPECT_EQ(preview->ToolModule(), nullptr);
    EXPECT_FALSE(tool->IsActiveSelf());
    EXPECT_TRUE(EasyPool::CheckExistPoolId("tool_r03_01"));
    // A clear does not restore the rotations found at the start: it leaves the holder turned by 90
    // degrees and the room by -180.
    EXPECT_EQ(holder->GetLocalPosition(), kHolderStart);
    EXPECT_TRUE(engine::math::Approximately(holder->GetLocalRotation(), engine::math::FromEulerDegrees({0, 90, 0})));
    EXPECT_TRUE(engine::math::Approximately(room->GetLocalRotation(), engine::math::FromEulerDegrees({0, -180, 0})));

    // The next preview takes the same copy from the pool.
    ASSERT_TRUE(Preview("STORE03"));
    EXPECT_EQ(&preview->ToolModule()->GetNode(), tool);
}

TEST_F(CameraPreviewPoseControlTest, ClearBeforeAnyPreviewIsHarmless)
{
    EXPECT_TRUE(Clear());
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_EQ(holder->GetLocalPosition(), kHolderStart);
}

TEST_F(CameraPreviewPoseControlTest, EachDepartmentGetsItsRoomsControllersAndOtherIdsTheFifthRooms)
{
    // The match is exact and case-sensitive: "store01" is not taken for "STORE01" but falls to the
    // fifth room, as "STORE07" does.
    const struct
    {
        const char* deptId;
        const char* customerController;
        const char* toolController;
    } cases[] = {
        {"STORE01", "cus_r01_runtime_animator", "tool_r01_runtime_animator"},
        {"STORE02", "cus_r02_runtime_animator", "tool_r02_runtime_animator"},
        {"STORE03", "cus_r03_runtime_animator", "tool_r03_runtime_animator"},
        {"STORE04", "cus_r04_runtime_animator", "tool_r04_runtime_animator"},
        {"STORE05", "cus_r05_runtime_animator", "tool_r05_runtime_animator"},
        {"STORE06", "cus_r06_runtime_animator", "tool_r06_runtime_animator"},
        {"STORE07", "cus_r05_runtime_animator", "tool_r05_runtime_animator"},
        {"store01", "cus_r05_runtime_animator", "tool_r05_runtime_animator"},
        {"", "cus_r05_runtime_animator", "tool_r05_runtime_animator"},
    };

    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.deptId);
        engine::AnimatorController* cus = CameraPreviewPoseControl::FilterAnimatorCusFollowDeptId(expected.deptId);
        engine::AnimatorController* tool = CameraPreviewPoseControl::FilterAnimatorToolFollowDeptId(expected.deptId);
        ASSERT_NE(cus, nullptr);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(cus->GetName(), expected.customerController);
        EXPECT_EQ(tool->GetName(), expected.toolController);

        EXPECT_TRUE(Preview(expected.deptId));
        // Comparing pointers works because the filter gives the same controller object for the
        // same id on each call. No clear comes between the cases, so a preview must also replace
        // the controller of the one before.
        EXPECT_EQ(customerAnimator->GetController(), cus);
        // Department 4 has equipment without an animator, and an id unknown to the studio brings
        // out no equipment at all. The controller is checked just where there is an animator to
        // hold it.
        if (engine::Animator* toolAnimator = ToolAnimator())
        {
            EXPECT_EQ(toolAnimator->GetController(), tool);
        }
    }
}

TEST_F(CameraPreviewPoseControlTest, EveryAuthoredPoseIsAStateOfItsRoomsControllers)
{
    for (int dept = 1; dept <= 6; ++dept)
    {
        const std::string deptId = "STORE0" + std::to_string(dept);
        const engine::AnimatorController* cus = CameraPreviewPoseControl::FilterAnimatorCusFollowDeptId(deptId);
        const engine::AnimatorController* tool = CameraPreviewPoseControl::FilterAnimatorToolFollowDeptId(deptId);
        ASSERT_NE(cus, nullptr);
        ASSERT_NE(tool, nullptr);
        // Idle must be the default state, because the customer stands in it when a pose is not
        // part of the room's controller. The next test counts on this.
        EXPECT_EQ(cus->GetDefaultStateIndex(), cus->FindState(engine::Animator::StringToHash("Idle")));
        for (int number = 1; number <= 10; ++number)
        {
            // Each of the 60 poses, ten for each of six departments, is looked up in both
            // controllers. FindState gives an index, and a negative one means the state is absent,
            // so a pose missing from either side is named in the failure message.
            const int hash = GlobalApi::GetHashIDToolYoga(Pose(dept, number), deptId);
            EXPECT_GE(cus->FindState(hash), 0) << deptId << " " << number;
            EXPECT_GE(tool->FindState(hash), 0) << deptId << " " << number;
        }
    }
}

TEST_F(CameraPreviewPoseControlTest, ThePoseIdPicksTheStateAndPoseIdsOutOfRangeTakeTheLastPose)
{
    // Leading spaces are skipped, so "  pose_r03_07" still gives pose 7. The numbers 00 and 11 lie
    // outside 1 to 10 and end at pose 10, as does "pose_r05", which has no pose number. An id of
    // another room, "pose_r02_03" in department 1, keeps its own hash and is not turned into pose
    // 10.
    const struct
    {
        int dept;
        const char* poseId;
        int expectedHash;
    } cases[] = {
        {1, "pose_r01_03", AnimHash::pose_r01_03},
        {1, "pose_r01_10 ", AnimHash::pose_r01_10},
        {1, "pose_r01_11", AnimHash::pose_r01_10},
        {1, "pose_r01_00", AnimHash::pose_r01_10},
        {1, "pose_r02_03", AnimHash::pose_r02_03},
        {2, "", AnimHash::pose_r02_10},
        {3, "  pose_r03_07", AnimHash::pose_r03_07},
        {5, "pose_r05", AnimHash::pose_r05_10},
        {6, "pose_r06_07", AnimHash::pose_r06_07},
    };

    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.poseId);
        SetPose(expected.dept, expected.poseId);
        const std::string deptId = "STORE0" + std::to_string(expected.dept);
        // A pose of another room is not in this room's controller: the animator keeps its state.
        const engine::AnimatorController* cus = CameraPreviewPoseControl::FilterAnimatorCusFollowDeptId(deptId);
        // For "pose_r02_03" in department 1 the lookup is negative, so Idle is expected on
        // customer and equipment alike.
        const bool known = cus->FindState(expected.expectedHash) >= 0;
        ASSERT_TRUE(Preview(deptId));
        const int shown = known ? expected.expectedHash : engine::Animator::StringToHash("Idle");
        EXPECT_EQ(customerAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash, shown);
        EXPECT_EQ(ToolAnimator()->GetCurrentAnimatorStateInfo(0).shortNameHash, shown);
        // Clearing takes the controller off the customer, so the next case starts from the default
        // state. Without it, the foreign pose in department 1 would find the animator still in
        // pose 10 of the case before, not in Idle.
        Clear();
    }
}

TEST_F(CameraPreviewPoseControlTest, ADepartmentWithoutFiguresOrUnknownToTheStudioStillPreviews)
{
    // Without its figures the department has no pose id to offer, and the last pose, 10, is shown.
    Details(3)->deptUIInfo = nullptr;
    ASSERT_TRUE(Preview("STORE03"));
    EXPECT_EQ(customerAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash, AnimHash::pose_r03_10);

    // State 4 serves as a marker. A known department sets the hammer, for instance to 0 in the
    // placement test below, while an unknown one has to leave it as it was.
    hammer->SetState(4, true);
    ASSERT_TRUE(Preview("STORE09"));
    EXPECT_EQ(preview->ToolModule(), nullptr);
    EXPECT_EQ(hammer->State(), 4);
    EXPECT_EQ(holder->GetLocalPosition(), kHolderStart);
    EXPECT_TRUE(engine::math::Approximately(room->GetLocalRotation(), engine::math::FromEulerDegrees({0, 90, 0})));
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_EQ(SkinsOn(), 1);
}

TEST_F(CameraPreviewPoseControlTest, ThePlacementFollowsTheDepartmentAndPose)
{
    // The first row is the plain case, with the holder at its start and the tool at zero; the
    // others carry offsets or turn the room. Pose 7 of department 6 alone expects the hammer in
    // state 7. The trailing space in "pose_r01_10 " must not stop the pose from getting its
    // offsets.
    const struct
    {
        int dept;
        const char* poseId;
        Vector3 holderPosition;
        Vector3 toolPosition;
        Vector3 roomRotation;
        int hammerState;
    } cases[] = {
        {1, "pose_r01_02", {0.1f, 0.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, {0, 90, 0}, 0},
        {1, "pose_r01_10 ", {0.653f, -0.017f, 0.086f}, {-0.071f, -0.155f, 0.071f}, {0, 90, 0}, 0},
        {2, "pose_r02_03", {0.0f, 0.195f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0, 90, 0}, 0},
        {3, "pose_r03_08", {-0.28f, 0.0f, -0.02f}, {-0.04f, 0.0f, 0.33f}, {0, -90, 0}, 0},
        {5, "pose_r05_04", {0.53f, 0.0f, 0.64f}, {0.5f, 0.0f, 0.67f}, {0, 0, 0}, 0},
        {6, "pose_r06_07", {0.61f, 0.0f, 1.04f}, {0.6f, 0.0f, 0.93f}, {0, 0, 0}, 7},
        {6, "pose_r06_11", {0.134f, 0.0f, 0.117f}, {0.0f, 0.0f, 0.0f}, {0, 0, 0}, 0},
    };

    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.poseId);
        // State 9 appears in no row, so an expected 0 must have been written by the preview and
        // cannot be left from earlier. The positions are not reset in the same way: a row with
        // zeros also proves that the offsets of the row before are gone.
        hammer->SetState(9, true);
        SetPose(expected.dept, expected.poseId);
        ASSERT_TRUE(Preview("STORE0" + std::to_string(expected.dept)));
        EXPECT_TRUE(engine::math::Approximately(holder->GetLocalPosition(), expected.holderPosition));
        EXPECT_TRUE(engine::math::Approximately(toolSpawn->GetLocalPosition(), expected.toolPosition));
        EXPECT_TRUE(engine::math::Approximately(
            room->GetLocalRotation(), engine::math::FromEulerDegrees(expected.roomRotation)));
        EXPECT_EQ(hammer->State(), expected.hammerState);
    }
}

TEST_F(CameraPreviewPoseControlTest, TheSamePoseIsNotRestartedAndANewPoseIs)
{
    SetPose(2, "pose_r02_04");
    ASSERT_TRUE(Preview("STORE02"));
    PrefabModule* module = preview->ToolModule();
    // Thirty frames of 1/60 second move the clocks on by half a second. The assertion on toolTime
    // makes sure that time has really passed, as equal times would prove nothing if both were
    // zero.
    Step(30);
    const float customerTime = customerAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float toolTime = ToolAnimator()->GetCurrentAnimatorStateInfo(0).normalizedTime;
    ASSERT_GT(toolTime, 0.4f);

    // The panel refreshes: same equipment, nothing starts over.
    ASSERT_TRUE(Preview("STORE02"));
    EXPECT_EQ(preview->ToolModule(), module);
    EXPECT_FLOAT_EQ(customerAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, customerTime);
    EXPECT_FLOAT_EQ(ToolAnimator()->GetCurrentAnimatorStateInfo(0).normalizedTime, toolTime);

    // The next level's pose starts from its beginning on both.
    SetPose(2, "pose_r02_05");
    ASSERT_TRUE(Preview("STORE02"));
    // The equipment stays the same copy even though the pose changes, since both poses belong to
    // one department.
    EXPECT_EQ(preview->ToolModule(), module);
    EXPECT_EQ(ToolAnimator()->GetCurrentAnimatorStateInfo(0).shortNameHash, AnimHash::pose_r02_05);
    EXPECT_FLOAT_EQ(ToolAnimator()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(customerAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash, AnimHash::pose_r02_05);
    EXPECT_FLOAT_EQ(customerAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(CameraPreviewPoseControlTest, PairTrainingShowsTheDummiesAndResumesTheirTimeline)
{
    ASSERT_TRUE(Preview("STORE04"));
    engine::PlayableDirector* director = Director();
    ASSERT_NE(director, nullptr);
    EXPECT_FALSE(customer->IsActiveSelf());
    EXPECT_TRUE(dummyGroup->IsActiveSelf());
    // Track 0 is "One" and track 1 is "Two", so this also checks that the dummies are not swapped.
    EXPECT_EQ(director->GetGenericBinding(0), dummyOne);
    EXPECT_EQ(director->GetGenericBinding(1), dummyTwo);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_TRUE(engine::math::Approximately(
        dummyOne->GetNode().GetParent()->GetPosition(),
        preview->ToolModule()->GetElementT<engine::Node>("positionOne")->GetPosition()));
    EXPECT_TRUE(engine::math::Approximately(
        dummyTwo->GetNode().GetParent()->GetPosition(),
        preview->ToolModule()->GetElementT<engine::Node>("positionTwo")->GetPosition()));
    Step(30);
    // About half a second has played by now. This time is what the second preview of the pair has
    // to bring back.
    const double reached = director->GetTime();
    ASSERT_GT(reached, 0.4);

    ASSERT_TRUE(Preview("STORE01"));
    EXPECT_TRUE(customer->IsActiveSelf());
    EXPECT_FALSE(dummyGroup->IsActiveSelf());
    // The pointer still refers to the pair tool, which waits in the pool switched off while
    // department 1 is shown.
    EXPECT_FALSE(director->IsEnabled());
    // The copy waiting in the pool forgets its clock; the preview remembered it.
    director->Stop();

    ASSERT_TRUE(Preview("STORE04"));
    ASSERT_NE(Director(), nullptr);
    // No frame is stepped between the preview and this check, so the restored time must equal the
    // noted one but for rounding.
    EXPECT_NEAR(Director()->GetTime(), reached, 1e-6);
    EXPECT_FALSE(customer->IsActiveSelf());
}

TEST_F(CameraPreviewPoseControlTest, TheFirstPreviewPicksASkinAndLaterOnesKeepItUnlessAskedForRandom)
{
    ASSERT_TRUE(Preview("STORE01", false));
    const TestRenderer* first = SkinShown();
    ASSERT_NE(first, nullptr);
    // Department 2 follows department 1 here, which shows that a change of department does not
    // change the skin either.
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(Preview("STORE02", false));
        EXPECT_EQ(SkinShown(), first);
        EXPECT_EQ(SkinsOn(), 1);
    }
    bool changed = false;
    // A random pick may land on the skin already shown, so one try would not be enough. The loop
    // ends at the first change and allows twenty tries.
    for (int i = 0; i < 20 && !changed; ++i)
    {
        ASSERT_TRUE(Preview("STORE02", true));
        EXPECT_EQ(SkinsOn(), 1);
        changed = SkinShown() != first;
    }
    EXPECT_TRUE(changed);
}

TEST_F(CameraPreviewPoseControlTest, WhileRunningTheCustomerIsHeldAtItsHolder)
{
    ASSERT_TRUE(Preview("STORE01"));
    customer->SetLocalPosition({0.5f, 0.0f, 0.5f});
    // Called directly, with no frame stepped, so the move back to zero must come from this call.
    // After the clear below, the same call leaves the customer where it was put.
    preview->UpdateController();
    EXPECT_EQ(customer->GetLocalPosition(), Vector3(0.0f));

    Clear();
    customer->SetLocalPosition({0.5f, 0.0f, 0.5f});
    preview->UpdateController();
    EXPECT_EQ(customer->GetLocalPosition(), Vector3(0.5f, 0.0f, 0.5f));
}

TEST_F(CameraPreviewPoseControlTest, ScenesFindTheComponentByItsClassName)
{
    // The fixture adds the component by its C++ type, which needs no name. Scene data looks it up
    // by string, and this registration makes that possible.
    RegisterCameraControlTypes(engine.GetTypes());
    EXPECT_NE(engine.GetTypes().Find("CameraPreviewPoseControl"), nullptr);
}

TEST_F(CameraPreviewPoseControlTest, ACallWithoutItsArgumentsIsRefusedAtTheBus)
{
    // With no department id given, the call yields false and the component does not start a
    // preview.
    EXPECT_FALSE(ApiSystem::Execute<bool>(CameraPreviewPoseControl::CMD_PreviewCharacterYoga));
    EXPECT_FALSE(preview->IsRunning());
}

} // namespace
} // namespace game::testing
