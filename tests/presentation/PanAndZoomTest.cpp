/*
 * Drives the pan and zoom control with injected touches, mouse and wheel, and reads back the
 * anchor node and the lens it changes. Each frame the driver component calls UpdateControl, which
 * moves the anchor; the main camera takes its view from the virtual camera on that anchor, so the
 * ground point under a finger shifts with every pan. Settings such as bounds and mouse presence
 * are made before the control starts. Commands sent through ApiSystem only request a jump, which a
 * later update carries out. The pause flag is a shared asset, so the test that sets it also clears
 * it.
 */
#include "presentation/PanAndZoom.h"

#include "CameraControlTestScene.h"

namespace game::testing
{
namespace
{

using engine::Vector2;
using engine::Vector3;

// Off the screen's centre: the ground point under the centre is the origin, which reads as "no drag
// started yet".
const Vector2 kCentre{640.0f, 1060.0f};

// Adds a camera rig, the control and a tap counter to the shared input scene. The control is not
// started here, so that each test can change its settings first.
class PanAndZoomTest : public CameraControlTestScene
{
protected:
    PanAndZoomTest()
    {
        engine::Node& cameraNode = MakeNode("Main Camera");
        camera = &cameraNode.AddComponent<engine::Camera>();
        camera->orthographic = true;
        // No blending, so the camera goes straight to the virtual camera's pose. A blend would
        // keep moving the ground point under a finger that is still.
        cameraNode.AddComponent<engine::CameraSelector>().defaultBlendSeconds = 0.0f;

        anchor = &MakeNode("Anchor");
        anchor->SetPosition({0.0f, 20.0f, 0.0f});
        // Pitched 90 degrees to look straight down from a height of 20, which makes pixel
        // distances on screen proportional to ground distances.
        anchor->SetEulerAngles({90.0f, 0.0f, 0.0f});
        lens = &anchor->AddComponent<engine::VirtualCamera>();

        engine::Node& node = MakeNode("PanAndZoom");
        pan = &node.AddComponent<PanAndZoom>();
        pan->camMain = engine::Ref<engine::Camera>(camera);
        pan->cmCamera = engine::Ref<engine::VirtualCamera>(lens);
        pan->camTransform = engine::Ref<engine::Node>(anchor);
        pan->togglePausePanAndZoom = engine::Ref<BoolAsset>(GlobalVA::togglePausePanAndZoom());
        // A single entry, so 0 is the only valid index for the department command.
        pan->arrDeptPosition = {{100.0f, 20.0f, 100.0f}};
        pan->busPosition = {1.0f, 20.0f, 2.0f};
        pan->checkInPosition = {3.0f, 20.0f, 4.0f};
        // Supplies the upper z bound, which is why clamped positions in the tests end at z = 35.
        pan->studioBoundMaxZ = [] { return 35.0f; };
        pan->onTap.AddListener([this](Vector2) { ++taps; });
        // Makes the control run once per stepped frame; the tests never call UpdateControl
        // themselves.
        node.AddComponent<UpdateDriver>().onUpdate = [this] { pan->UpdateControl(); };
        // Makes the jump commands reachable through ApiSystem.
        pan->RegisterApi();
    }

    /// Touch input only, as on a phone.
    void StartWithTouches()
    {
        // Done before the control starts, so that it starts without a mouse.
        input.SetMousePresent(false);
        Start();
    }

    // The extra step runs one update without input, so the camera is in place before a test
    // touches the screen.
    void Start()
    {
        pan->StartControl();
        Step();
    }

    Vector3 Anchor() const { return anchor->GetPosition(); }

    engine::Camera* camera = nullptr;
    engine::Node* anchor = nullptr;
    engine::VirtualCamera* lens = nullptr;
    PanAndZoom* pan = nullptr;
    int taps = 0;
};

TEST_F(PanAndZoomTest, StartTakesTheStudioEdgeAndTheDefaultLens)
{
    // Differs from the default on purpose, so that the 11 below can only have been set by starting
    // the control.
    lens->lens.orthographicSize = 3.0f;
    Start();
    EXPECT_EQ(pan->m_boundMaxZ, 35.0f);
    EXPECT_EQ(lens->lens.orthographicSize, 11.0f);
    // The camera looks straight down at the ground under the anchor: 11 units per 960 pixels.
    input.InjectMouseMove({540.0f, 960.0f + 96.0f});
    Step();
    // 96 pixels at 11 / 960 units per pixel are 1.1 units, along +z because that is up on the
    // screen for a camera looking down.
    Vector3 ground = pan->GetWorldPosition(0.0f);
    EXPECT_NEAR(glm::distance(ground, Vector3(0.0f, 0.0f, 1.1f)), 0.0f, 1e-3f);
}

// The limit grows in proportion as the screen gets narrower than 9:16: 70 * 0.5625 / 0.4615 is
// about 85.3.
TEST_F(PanAndZoomTest, ATallScreenWidensTheLargestFieldOfView)
{
    camera->orthographic = false;
    camera->SetAspect(0.4615f);
    Start();
    EXPECT_NEAR(pan->portMaxFieldOfView, 85.3f, 0.05f);
    EXPECT_NEAR(lens->lens.fieldOfView, 85.3f, 0.05f);

    camera->SetAspect(9.0f / 16.0f);
    // Starting again works the limit out anew; at exactly 9:16 the factor is 1 and the limit is
    // 70.
    pan->StartControl();
    EXPECT_NEAR(pan->portMaxFieldOfView, 70.0f, 1e-3f);
}

TEST_F(PanAndZoomTest, ADragKeepsTheGroundPointUnderTheFingerAndGlidesOnAfterRelease)
{
    StartWithTouches();
    input.InjectTouchDown(0, kCentre);
    Step();
    // The ground point to hold on to, read before the finger moves.
    Vector3 firstTouched = pan->GetWorldPosition(0.0f);
    input.InjectTouchMove(0, kCentre + Vector2(0.0f, 120.0f));
    Step();
    Step();
    // The ground first touched is under the finger again.
    EXPECT_NEAR(glm::distance(pan->GetWorldPosition(0.0f), firstTouched), 0.0f, 1e-3f);
    Vector3 moved = Anchor();
    // 120 pixels at 11 / 960 units per pixel are 1.375 units, so the anchor must have moved by
    // more than 1.
    EXPECT_GT(glm::length(moved - Vector3(0.0f, 20.0f, 0.0f)), 1.0f);

    input.InjectTouchMove(0, kCentre + Vector2(0.0f, 150.0f));
    Step();
    input.InjectTouchUp(0);
    Step();
    Vector3 glide = pan->LastPowerSwipe();
    ASSERT_GT(glm::length(glide), 0.1f);
    for (int frame = 0; frame < 5; ++frame)
    {
        Vector3 before = Anchor();
        Step();
        // Each frame keeps 11/12 of the swipe before it, so five frames leave about 65 percent.
        // The value is renewed at the end of every pass to compare neighbouring frames.
        EXPECT_NEAR(glm::length(pan->LastPowerSwipe()) / glm::length(glide), 11.0f / 12.0f, 1e-4f);
        // The anchor moves by exactly the swipe reported for that frame.
        EXPECT_NEAR(glm::distance(Anchor() - before, pan->LastPowerSwipe()), 0.0f, 1e-4f);
        glide = pan->LastPowerSwipe();
    }
}

// A finger that rests before lifting must not fling the camera. Each still touch frame adds 2 to a
// count, and at 4 the swipe is cleared.
TEST_F(PanAndZoomTest, TwoStillTouchFramesStopTheGlide)
{
    StartWithTouches();
    input.InjectTouchDown(0, kCentre);
    Step();
    input.InjectTouchMove(0, kCentre + Vector2(0.0f, 100.0f));
    Step();
    Step();
    EXPECT_GT(glm::length(pan->LastPowerSwipe()), 0.1f) << "count 2";
    Step();
    EXPECT_EQ(pan->LastPowerSwipe(), Vector3(0.0f)) << "count 4";
    input.InjectTouchUp(0);
    Step();
    // Lifting the finger after the swipe was cleared starts no glide, so the position stays
    // exactly the same.
    Vector3 stopped = Anchor();
    Step(3);
    EXPECT_EQ(Anchor(), stopped);
}

// Same rule as for touches, but a still mouse frame counts 1 instead of 2, so four are needed to
// reach the limit.
TEST_F(PanAndZoomTest, TheMouseDragsAndTakesFourStillFramesToStopTheGlide)
{
    Start();
    input.InjectMouseMove(kCentre);
    input.InjectMouseButton(0, true);
    Step();
    input.InjectMouseMove(kCentre + Vector2(80.0f, 0.0f));
    Step();
    EXPECT_TRUE(pan->isTouching());
    EXPECT_GT(glm::length(pan->LastPowerSwipe()), 0.1f);
    Step(3);
    EXPECT_GT(glm::length(pan->LastPowerSwipe()), 0.01f) << "three still frames";
    Step();
    EXPECT_EQ(pan->LastPowerSwipe(), Vector3(0.0f)) << "four still frames";
    input.InjectMouseButton(0, false);
    Step();
    EXPECT_FALSE(pan->isTouching());
}

TEST_F(PanAndZoomTest, ATapIsShortAndNearItsStart)
{
    StartWithTouches();

    struct Case
    {
        int framesHeld;
        float travel;
        bool tap;
    };

    // The first two cases vary only the time and the last two only the distance. The time limit
    // lies between 18 and 25 frames; 40 pixels still make a tap and 41 do not.
    for (Case c : {Case{18, 0.0f, true}, Case{25, 0.0f, false}, Case{6, 40.0f, true}, Case{6, 41.0f, false}})
    {
        // The cases share one fixture, so the counter starts over for each.
        taps = 0;
        input.InjectTouchDown(0, kCentre);
        Step();
        input.InjectTouchMove(0, kCentre + Vector2(c.travel, 0.0f));
        // The step after the touch went down was already the first held frame, hence one fewer
        // here.
        Step(c.framesHeld - 1);
        input.InjectTouchUp(0);
        Step();
        EXPECT_EQ(taps, c.tap ? 1 : 0) << c.framesHeld << " frames, " << c.travel << " px";
        EXPECT_FALSE(pan->isTouching());
    }
}

TEST_F(PanAndZoomTest, PinchesAndTheWheelZoomWithinTheSizes)
{
    // For pinches, from and to are the finger distances in pixels. For the wheel, from is the
    // scroll amount and to is not used.
    struct Case
    {
        float from;
        float to;
        float size;
    };

    StartWithTouches();
    // The size is scaled by from / to and kept within 5 to 20: 11 * 100 / 200 = 5.5, 11 * 100 /
    // 300 = 3.67 becomes 5, and 11 * 200 / 100 = 22 becomes 20.
    for (Case c : {Case{100.0f, 200.0f, 5.5f}, Case{100.0f, 300.0f, 5.0f}, Case{200.0f, 100.0f, 20.0f}})
    {
        // Every case starts from the same size, as the results would otherwise build on each
        // other.
        lens->lens.orthographicSize = 11.0f;
        input.InjectTouchDown(0, kCentre - Vector2(c.from / 2.0f, 0.0f));
        input.InjectTouchDown(1, kCentre + Vector2(c.from / 2.0f, 0.0f));
        Step();
        input.InjectTouchMove(0, kCentre - Vector2(c.to / 2.0f, 0.0f));
        input.InjectTouchMove(1, kCentre + Vector2(c.to / 2.0f, 0.0f));
        Step();
        EXPECT_NEAR(lens->lens.orthographicSize, c.size, 1e-4f) << c.from << " -> " << c.to;
        input.InjectTouchUp(0);
        input.InjectTouchUp(1);
        // Frames without fingers, so that the next case begins a new gesture.
        Step(2);
    }

    input.SetMousePresent(true);
    // The control was started without a mouse, so it is started again now that there is one.
    pan->StartControl();
    // One notch up halves 11 to 5.5; one notch down ends at the largest size, 20.
    for (Case c : {Case{-1.0f, 0.0f, 20.0f}, Case{1.0f, 0.0f, 5.5f}})
    {
        lens->lens.orthographicSize = 11.0f;
        input.InjectScroll({0.0f, c.from});
        Step();
        EXPECT_NEAR(lens->lens.orthographicSize, c.size, 1e-4f) << "wheel " << c.from;
    }
}

// When one of two fingers lifts, the other is usually far from where a pan would have begun, so
// panning has to wait until the screen is clear.
TEST_F(PanAndZoomTest, AfterAPinchOneFingerDoesNotPanUntilAllFingersWereUp)
{
    StartWithTouches();
    input.InjectTouchDown(0, kCentre);
    input.InjectTouchDown(1, kCentre + Vector2(100.0f, 0.0f));
    Step();
    input.InjectTouchMove(1, kCentre + Vector2(200.0f, 0.0f));
    Step();
    input.InjectTouchUp(1);
    Step(2);
    Vector3 before = Anchor();
    // A long move by the finger left over from the pinch, which must have no effect.
    input.InjectTouchMove(0, kCentre + Vector2(0.0f, 200.0f));
    Step(2);
    EXPECT_EQ(Anchor(), before);

    // With all fingers up the block is lifted, and the same move by a new touch pans again.
    input.InjectTouchUp(0);
    Step(2);
    input.InjectTouchDown(0, kCentre);
    Step();
    input.InjectTouchMove(0, kCentre + Vector2(0.0f, 200.0f));
    Step(2);
    EXPECT_NE(Anchor(), before);
}

TEST_F(PanAndZoomTest, JumpsApplyAtTheNextUpdateBeyondTheBounds)
{
    pan->useBoundsX = pan->useBoundsZ = true;
    Start();
    // Indices just below and just above the single entry are refused, and no jump is left waiting
    // for the next frame.
    EXPECT_FALSE(ApiSystem::Execute<bool>(PanAndZoom::CMD_PanAndZoomDeptPosition, -1));
    EXPECT_FALSE(ApiSystem::Execute<bool>(PanAndZoom::CMD_PanAndZoomDeptPosition, 1));
    Step();
    EXPECT_EQ(Anchor(), Vector3(0.0f, 20.0f, 0.0f));

    EXPECT_TRUE(ApiSystem::Execute<bool>(PanAndZoom::CMD_PanAndZoomDeptPosition, 0));
    // Accepted, but the anchor has not moved yet: the command only stores the target for the next
    // update.
    EXPECT_EQ(Anchor(), Vector3(0.0f, 20.0f, 0.0f));
    Step();
    // The jump is applied as given, past the limits of 20 on x and 35 on z, although both bounds
    // are on.
    EXPECT_EQ(Anchor(), Vector3(100.0f, 20.0f, 100.0f));
    // The next ordinary update brings it back inside.
    Step();
    EXPECT_EQ(Anchor(), Vector3(20.0f, 20.0f, 35.0f));

    EXPECT_TRUE(ApiSystem::Execute<bool>(PanAndZoom::CMD_PanAndZoomBusPosition));
    Step();
    // This position and the next lie inside the bounds, so clamping cannot disturb them.
    EXPECT_EQ(Anchor(), pan->busPosition);
    EXPECT_TRUE(ApiSystem::Execute<bool>(PanAndZoom::CMD_PanAndZoomCheckInPosition));
    Step();
    EXPECT_EQ(Anchor(), pan->checkInPosition);
}

// Starts a glide, pauses, then sends a jump and a drag. The anchor must stay where it is while the
// swipe fades, and the jump must wait for the pause to end.
TEST_F(PanAndZoomTest, WhilePausedNeitherInputNorJumpsApplyButTheGlideDecays)
{
    StartWithTouches();
    input.InjectTouchDown(0, kCentre);
    Step();
    input.InjectTouchMove(0, kCentre + Vector2(0.0f, 100.0f));
    Step();
    input.InjectTouchUp(0);
    Step();
    Vector3 glide = pan->LastPowerSwipe();
    ASSERT_GT(glm::length(glide), 0.1f);

    GlobalVA::togglePausePanAndZoom()->SetValue(true);
    ApiSystem::Execute<bool>(PanAndZoom::CMD_PanAndZoomCheckInPosition);
    Vector3 paused = Anchor();
    input.InjectTouchDown(0, kCentre);
    Step();
    input.InjectTouchMove(0, kCentre + Vector2(0.0f, 300.0f));
    Step();
    input.InjectTouchUp(0);
    Step();
    EXPECT_EQ(Anchor(), paused);
    // Three paused frames each kept 11/12 of the swipe, leaving about 77 percent.
    EXPECT_NEAR(glm::length(pan->LastPowerSwipe()), glm::length(glide) * std::pow(11.0f / 12.0f, 3.0f), 1e-4f);

    // Releases the waiting jump, and also returns the shared flag to its usual state for later
    // tests.
    GlobalVA::togglePausePanAndZoom()->SetValue(false);
    Step();
    EXPECT_EQ(Anchor(), pan->checkInPosition);
}

// The upper limits are 20, 15 and 35, and the start position exceeds all of them, so each flagged
// axis shows its limit and each other axis keeps its value.
TEST_F(PanAndZoomTest, BoundsClampOnlyTheFlaggedAxes)
{
    struct Case
    {
        bool orthographic;
        bool x;
        bool y;
        bool z;
        Vector3 expected;
    };

    const Vector3 outside{30.0f, 20.0f, 50.0f};
    for (Case c :
         {Case{true, false, false, false, outside},
          Case{true, true, false, false, {20.0f, 20.0f, 50.0f}},
          Case{true, false, true, true, {30.0f, 15.0f, 35.0f}},
          Case{false, false, false, false, outside},
          Case{false, true, true, true, {20.0f, 15.0f, 35.0f}}})
    {
        camera->orthographic = c.orthographic;
        pan->useBoundsX = c.x;
        pan->useBoundsY = c.y;
        pan->useBoundsZ = c.z;
        Start();
        // Set after Start, so that the one step below is the update that clamps it.
        anchor->SetPosition(outside);
        Step();
        EXPECT_EQ(Anchor(), c.expected) << c.orthographic << c.x << c.y << c.z;
    }
    // Perspective: the field of view is held within its range.
    lens->lens.fieldOfView = 20.0f;
    // Relies on the last case above having left the camera in perspective. 20 is raised to the
    // lower limit of 45, and 150 is cut to the limit worked out at the start.
    Step();
    EXPECT_EQ(lens->lens.fieldOfView, 45.0f);
    lens->lens.fieldOfView = 150.0f;
    Step();
    EXPECT_EQ(lens->lens.fieldOfView, pan->portMaxFieldOfView);
}

} // namespace
} // namespace game::testing
