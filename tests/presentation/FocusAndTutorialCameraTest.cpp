/*
 * Checks which virtual cameras are on, and with what lens and offset, after commands and shared
 * values reach the camera components. Both fixtures build their cameras first, assign them to a
 * component on an inactive node, then activate the node and register its commands. From there the
 * tests act through ApiSystem::Execute, through the GlobalVA toggle and target, or by direct
 * calls. Toggle and target changes take effect within the call, while zooms need stepped frames. A
 * last test covers registering the component types by name.
 */
#include "CameraControlTestScene.h"
#include "presentation/CameraControlTypes.h"
#include "presentation/FocusVirtualCamera.h"
#include "presentation/PanAndZoom.h"
#include "presentation/TutorialVirtualCamera.h"

namespace game::testing
{
namespace
{

using engine::Vector3;
using engine::VirtualCamera;

// Keeps its cameras in creation order in a list, so a test can compare the enabled state of the
// whole set in one check instead of one camera at a time.
class FocusVirtualCameraTest : public CameraControlTestScene
{
protected:
    FocusVirtualCameraTest()
    {
        // The cameras start enabled with another priority: the component takes them over when enabled.
        for (int i = 0; i < 3; ++i)
        {
            dept.push_back(&MakeCamera("dept" + std::to_string(i)));
        }
        engine::Node& node = MakeNode("Focus");
        // Activation is what switches the cameras off and sets their priority, so the node must
        // stay inactive until they are all assigned. A camera assigned later would miss that step.
        node.SetActive(false);
        focus = &node.AddComponent<FocusVirtualCamera>();
        for (VirtualCamera* camera : dept)
        {
            focus->arrCameraFocusDept.emplace_back(camera);
        }
        focus->cameraFocusParkingLot = engine::Ref<VirtualCamera>(&MakeCamera("parking"));
        focus->cameraFocusCheckIn = engine::Ref<VirtualCamera>(&MakeCamera("checkIn"));
        focus->cameraFocusLockerRoom = engine::Ref<VirtualCamera>(&MakeCamera("locker"));
        focus->cameraFocusShop = engine::Ref<VirtualCamera>(&MakeCamera("shop"));
        // The ring camera must be the last one made: the overview test finds it as the final entry
        // of the enabled list.
        focus->cameraFocusBoxingRingOverview = engine::Ref<VirtualCamera>(&MakeCamera("ring"));
        node.SetActive(true);
        focus->RegisterApi();
    }

    VirtualCamera& MakeCamera(const std::string& name)
    {
        VirtualCamera& camera = MakeNode(name).AddComponent<VirtualCamera>();
        all.push_back(&camera);
        return camera;
    }

    std::vector<bool> Enabled() const
    {
        std::vector<bool> enabled;
        for (VirtualCamera* camera : all)
        {
            enabled.push_back(camera->IsEnabled());
        }
        return enabled;
    }

    std::vector<VirtualCamera*> dept;
    std::vector<VirtualCamera*> all;
    FocusVirtualCamera* focus = nullptr;
};

TEST_F(FocusVirtualCameraTest, EnablingDisablesEveryFocusCameraAtTheFocusPriority)
{
    for (VirtualCamera* camera : all)
    {
        EXPECT_FALSE(camera->IsEnabled()) << camera->GetNode().GetName();
        EXPECT_EQ(camera->priority, 100) << camera->GetNode().GetName();
    }
}

TEST_F(FocusVirtualCameraTest, TheDepartmentCommandOnlyChecksTheIndex)
{
    struct Case
    {
        int index;
        bool answer;
    };

    // With three department cameras the valid indexes are 0 to 2, so -1 and 3 sit just outside
    // both ends. Even a true answer leaves the cameras off, which is why the enabled list is
    // compared for each case.
    for (Case c : {Case{-1, false}, Case{0, true}, Case{2, true}, Case{3, false}})
    {
        EXPECT_EQ(ApiSystem::Execute<bool>(FocusVirtualCamera::CMD_FocusVCameraDept, c.index), c.answer) << c.index;
        EXPECT_EQ(Enabled(), std::vector<bool>(all.size(), false)) << c.index;
    }
}

TEST_F(FocusVirtualCameraTest, FacilityCommandsAnswerTrueWithoutMovingTheView)
{
    for (const char* id :
         {FocusVirtualCamera::CMD_FocusVCameraParkingLot,
          FocusVirtualCamera::CMD_FocusVCameraCheckIn,
          FocusVirtualCamera::CMD_FocusVCameraLockerRoom,
          FocusVirtualCamera::CMD_ForcusVCameraShop})
    {
        EXPECT_TRUE(ApiSystem::Execute<bool>(id)) << id;
        EXPECT_EQ(Enabled(), std::vector<bool>(all.size(), false)) << id;
    }
}

TEST_F(FocusVirtualCameraTest, TheRingOverviewTurnsTheOthersOffAndFreeTurnsItOff)
{
    // Two other cameras are switched on by hand first; otherwise the check that the overview turns
    // the others off would pass without it doing so.
    dept[1]->SetEnabled(true);
    focus->cameraFocusShop->SetEnabled(true);
    EXPECT_TRUE(ApiSystem::Execute<bool>(FocusVirtualCamera::CMD_ForcusVCameraBoxingRingOverview));
    std::vector<bool> onlyRing(all.size(), false);
    onlyRing.back() = true;
    EXPECT_EQ(Enabled(), onlyRing);

    EXPECT_TRUE(ApiSystem::Execute<bool>(FocusVirtualCamera::CMD_FocusVCameraFree));
    EXPECT_EQ(Enabled(), std::vector<bool>(all.size(), false));
}

// Wires the tutorial component to three cameras and to the shared toggle and target assets. Zoom
// limits of 8 and 12 surround the starting size of 10, and each limit is paired with its own
// follow offset.
class TutorialVirtualCameraTest : public CameraControlTestScene
{
protected:
    TutorialVirtualCameraTest()
    {
        followCamera = &MakeNode("Follow").AddComponent<VirtualCamera>();
        freeCamera = &MakeNode("Free").AddComponent<VirtualCamera>();
        showCase = &MakeNode("ShowCase").AddComponent<VirtualCamera>();
        // Off from the start, so that the show case test can tell that playing it is what turns
        // the camera on. The follow and free cameras stay on until the component takes them over.
        showCase->SetEnabled(false);
        followCamera->lens.orthographicSize = 10.0f;

        engine::Node& node = MakeNode("TutorialCamera");
        node.SetActive(false);
        tutorial = &node.AddComponent<TutorialVirtualCamera>();
        tutorial->cameraFollow = engine::Ref<VirtualCamera>(followCamera);
        tutorial->cameraFreeMove = engine::Ref<VirtualCamera>(freeCamera);
        tutorial->cameraShowCase = engine::Ref<VirtualCamera>(showCase);
        // These are the same shared assets the tests write to later, which is how a SetValue or
        // currentRef call reaches the component.
        tutorial->toggleEnableTutorialCamera = engine::Ref<BoolAsset>(GlobalVA::toggleEnableTutorialCamera());
        tutorial->refTutorialCameraFollow = engine::Ref<VRef_Transform>(GlobalVA::refTutorialCameraFollow());
        tutorial->rotateDefault = {45.0f, 0.0f, 0.0f};
        tutorial->m_minOrthographicSize = 8.0f;
        tutorial->m_maxOrthographicSize = 12.0f;
        tutorial->m_offsetZoomIn = {0.0f, 10.0f, -10.0f};
        tutorial->m_offsetZoomOut = {0.0f, 20.0f, -20.0f};
        node.SetActive(true);
        tutorial->RegisterApi();
    }

    // Adding 0.5 before the cast rounds to the nearest whole frame; a plain cast would drop a
    // frame whenever the division lands just under a whole number.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    VirtualCamera* followCamera = nullptr;
    VirtualCamera* freeCamera = nullptr;
    VirtualCamera* showCase = nullptr;
    TutorialVirtualCamera* tutorial = nullptr;
};

TEST_F(TutorialVirtualCameraTest, EnablingTurnsBothCamerasOffAtTheirPriorityAndRotation)
{
    for (VirtualCamera* camera : {followCamera, freeCamera})
    {
        EXPECT_FALSE(camera->IsEnabled());
        EXPECT_EQ(camera->priority, 100);
        EXPECT_TRUE(engine::math::Approximately(
            camera->GetNode().GetRotation(), engine::math::FromEulerDegrees({45.0f, 0.0f, 0.0f})));
    }
}

TEST_F(TutorialVirtualCameraTest, TheCamerasFollowTheToggleAndTheTarget)
{
    engine::Node& target = MakeNode("Customer");
    // The checks follow without a step in between, so the component has to react inside the
    // SetValue call itself, and likewise inside currentRef below.
    GlobalVA::toggleEnableTutorialCamera()->SetValue(true);
    // No target yet: the free camera is on.
    EXPECT_FALSE(followCamera->IsEnabled());
    EXPECT_TRUE(freeCamera->IsEnabled());

    GlobalVA::refTutorialCameraFollow()->currentRef(&target);
    EXPECT_TRUE(followCamera->IsEnabled());
    EXPECT_FALSE(freeCamera->IsEnabled());
    EXPECT_EQ(followCamera->follow.Get(), &target);
    EXPECT_EQ(tutorial->m_currentFollow.Get(), &target);

    // The target goes away: the free camera takes over exactly where the follow camera is.
    followCamera->GetNode().SetLocalPosition({3.0f, 15.0f, -7.0f});
    followCamera->GetNode().SetLocalEulerAngles({50.0f, 10.0f, 0.0f});
    GlobalVA::refTutorialCameraFollow()->currentRef(nullptr);
    EXPECT_FALSE(followCamera->IsEnabled());
    EXPECT_TRUE(freeCamera->IsEnabled());
    EXPECT_EQ(freeCamera->GetNode().GetLocalPosition(), Vector3(3.0f, 15.0f, -7.0f));
    EXPECT_EQ(freeCamera->GetNode().GetLocalRotation(), followCamera->GetNode().GetLocalRotation());

    // The toggle off turns both off, whatever the target.
    GlobalVA::refTutorialCameraFollow()->currentRef(&target);
    GlobalVA::toggleEnableTutorialCamera()->SetValue(false);
    EXPECT_FALSE(followCamera->IsEnabled());
    EXPECT_FALSE(freeCamera->IsEnabled());
}

TEST_F(TutorialVirtualCameraTest, ADisabledComponentNoLongerListens)
{
    tutorial->SetEnabled(false);
    // With the component enabled this same call, with no target set, would turn the free camera
    // on.
    GlobalVA::toggleEnableTutorialCamera()->SetValue(true);
    EXPECT_FALSE(freeCamera->IsEnabled());
}

TEST_F(TutorialVirtualCameraTest, AFullZoomTakesHalfASecondAndLandsExactly)
{
    // Starts at the zoomed-in end so that the full range of 4 is covered in 0.5 s. At 0.25 s the
    // size is near 8 + 2 = 10 and the offset's y near 15, midway between 10 and 20. The further
    // 0.3 s runs past the end, where both values must equal their targets exactly, with no
    // rounding left over.
    followCamera->lens.orthographicSize = 8.0f;
    followCamera->followOffset = tutorial->m_offsetZoomIn;
    EXPECT_TRUE(ApiSystem::Execute<bool>(TutorialVirtualCamera::CMD_TutorialVirtualCamera_TutorialZoomOut));
    StepSeconds(0.25);
    EXPECT_NEAR(followCamera->lens.orthographicSize, 10.0f, 0.1f);
    EXPECT_NEAR(followCamera->followOffset.y, 15.0f, 0.3f);
    StepSeconds(0.3);
    EXPECT_EQ(followCamera->lens.orthographicSize, 12.0f);
    EXPECT_EQ(followCamera->followOffset, tutorial->m_offsetZoomOut);
}

TEST_F(TutorialVirtualCameraTest, AZoomInHalfwayThroughAZoomOutRunsBackFromThereForTheProportionalTime)
{
    followCamera->lens.orthographicSize = 8.0f;
    followCamera->followOffset = tutorial->m_offsetZoomIn;
    ApiSystem::Execute<bool>(TutorialVirtualCamera::CMD_TutorialVirtualCamera_TutorialZoomOut);
    StepSeconds(0.25);
    float reached = followCamera->lens.orthographicSize;
    ApiSystem::Execute<bool>(TutorialVirtualCamera::CMD_TutorialVirtualCamera_TutorialZoomIn);
    // The zoom-out stopped where it was.
    EXPECT_EQ(followCamera->lens.orthographicSize, reached);
    // The full range of 4 takes 0.5 s, so the way back takes its share of that: from a reached
    // size of 10 it is 2 x 0.5 / 4 = 0.25 s, with 9 as the midpoint. Using the size actually
    // reached keeps the test free of frame rounding.
    double duration = (reached - 8.0f) * 0.5 / 4.0;
    StepSeconds(duration * 0.5);
    EXPECT_NEAR(followCamera->lens.orthographicSize, (reached + 8.0f) / 2.0f, 0.1f);
    // Two extra frames allow for the rounding of both steps, so the zoom has surely ended before
    // the exact comparison.
    StepSeconds(duration * 0.5 + 2 * kFrame);
    EXPECT_EQ(followCamera->lens.orthographicSize, 8.0f);
    EXPECT_EQ(followCamera->followOffset, tutorial->m_offsetZoomIn);
}

TEST_F(TutorialVirtualCameraTest, AZoomThatTakesNoTimeIsDoneAtOnce)
{
    struct Case
    {
        const char* name;
        float min;
        float max;
    };

    // Both cases have no distance to cover. With equal sizes the range is zero as well, so a
    // proportional duration would be 0 / 0; the size must still come out as 10.
    for (Case c : {Case{"already at the size", 10.0f, 12.0f}, Case{"equal sizes", 10.0f, 10.0f}})
    {
        followCamera->lens.orthographicSize = 10.0f;
        // This offset differs from the zoomed-in one, so the test sees that the offset is set at
        // once even when the size has nothing to change.
        followCamera->followOffset = {0.0f, 1.0f, 0.0f};
        tutorial->m_minOrthographicSize = c.min;
        tutorial->m_maxOrthographicSize = c.max;
        ApiSystem::Execute<bool>(TutorialVirtualCamera::CMD_TutorialVirtualCamera_TutorialZoomIn);
        EXPECT_EQ(followCamera->lens.orthographicSize, 10.0f) << c.name;
        EXPECT_EQ(followCamera->followOffset, tutorial->m_offsetZoomIn) << c.name;
        // One more frame shows that no leftover zoom changes the size afterwards.
        Step();
        EXPECT_EQ(followCamera->lens.orthographicSize, 10.0f) << c.name;
    }
}

TEST_F(TutorialVirtualCameraTest, SetSizeIsImmediate)
{
    EXPECT_TRUE(ApiSystem::Execute<bool>(TutorialVirtualCamera::CMD_TutorialVirtualCamera_SetSizeCameraFollow, 11.0f));
    EXPECT_EQ(followCamera->lens.orthographicSize, 11.0f);
}

TEST_F(TutorialVirtualCameraTest, TheShowCasePlaysItsFirstClipForcedAndCallsBack)
{
    auto& clips = showCase->GetNode().AddComponent<WrapperAnimation>();
    clips.arrState = {"flight", "other"};
    tutorial->cameraShowCaseWrapperAnimation = engine::Ref<WrapperAnimation>(&clips);
    int finished = 0;
    tutorial->PlayCameraShowCase([&finished] { ++finished; });
    EXPECT_TRUE(showCase->IsEnabled());
    EXPECT_EQ(clips.currentIndex, 0);
    // Called by hand in place of a clip reaching its end, so the callback can be tested without
    // playing the animation through.
    clips.HandlePlayEndClip();
    EXPECT_EQ(finished, 1);

    // Forced: the current clip restarts and calls back again; without a callback the end is harmless.
    tutorial->PlayCameraShowCase([&finished] { ++finished; });
    clips.HandlePlayEndClip();
    EXPECT_EQ(finished, 2);
    // The count stays at 2 below, so the callback from the previous call must be dropped and not
    // kept when null is passed.
    tutorial->PlayCameraShowCase(nullptr);
    clips.HandlePlayEndClip();
    EXPECT_EQ(finished, 2);
}

TEST(CameraControlTypesTest, ScenesCanNameTheComponentsAndTheirFields)
{
    engine::Engine engine;
    // Registering twice checks that a repeated call is tolerated and still leaves each name able
    // to create its component.
    RegisterCameraControlTypes(engine.GetTypes());
    RegisterCameraControlTypes(engine.GetTypes());
    for (const char* name :
         {"Raycaster",
          "FocusVirtualCamera",
          "TutorialVirtualCamera",
          "PanAndZoom",
          "CameraProjectorControl",
          "CameraRenderModelControl",
          "RefreshRawImageCameraRenderModel"})
    {
        EXPECT_NE(engine.GetTypes().CreateComponent(name), nullptr) << name;
    }
    const engine::TypeInfo* pan = engine.GetTypes().Find<PanAndZoom>();
    ASSERT_NE(pan, nullptr);
    EXPECT_NE(pan->FindField("m_boundMaxZ"), nullptr);
    EXPECT_NE(pan->FindField("arrDeptPosition"), nullptr);
}

} // namespace
} // namespace game::testing
