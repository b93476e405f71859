/*
 * Drives a Raycaster with injected touches and checks which target, if any, a tap reaches. The
 * click sound, the analytics, the UI messages and the targets' own callbacks are all appended to
 * one shared trace, so a test compares whole sequences and not just single calls. A test puts
 * targets in front of the camera, calls Touch or Tap, and then takes the trace, which also empties
 * it for the next step. The fixture connects the camera, the hooks and the fake commands before
 * any touch is sent, because the expected sequences contain what those hooks record.
 */
#include "presentation/Raycaster.h"

#include "CameraControlTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UiNavigation.h"
#include "presentation/IDeptTapTarget.h"
#include "presentation/IParkingLotTapTarget.h"
#include "presentation/IVipCarTapTarget.h"

namespace game::testing
{
namespace
{

using engine::Vector2;

/// What a tap led to, in order.
using Trace = std::vector<std::string>;

// Sits where a department would be found and only records that it was reached. The trace pointer
// is dereferenced without a check, so it must be set before the first tap.
class FakeDept : public engine::Behaviour, public IDeptTapTarget
{
public:
    Trace* trace = nullptr;

    void HandleShowUI() override { trace->push_back("dept"); }
};

class FakeVipCar : public engine::Behaviour, public IVipCarTapTarget
{
public:
    Trace* trace = nullptr;

    void HandleShowUI() override { trace->push_back("car"); }
};

class FakeParkingLot : public engine::Behaviour, public IParkingLotTapTarget
{
public:
    Trace* trace = nullptr;

    void InvokeTouchModelCallback() override { trace->push_back("parking"); }
};

/// The screen's centre: the ray from the camera at (0, 0, -10) goes straight through the collider.
const Vector2 kCentre{540.0f, 960.0f};

class RaycasterTest : public CameraControlTestScene
{
public:
    RaycasterTest()
    {
        engine::Node& cameraNode = MakeNode("Main Camera");
        cameraNode.SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraNode.AddComponent<engine::Camera>();
        // Only the identity of this node matters: the message listener below compares payloads
        // with its address.
        lockerRoom = &MakeNode("LockerRoom");

        raycaster = &MakeNode("Raycaster").AddComponent<Raycaster>();
        raycaster->cam = engine::Ref<engine::Camera>(camera);
        raycaster->lockerRoom = engine::Ref<engine::Object>(lockerRoom);
        // The sound goes to the same trace as the actions, so the tests also pin down that it
        // comes before them.
        raycaster->playSound = [this](std::string_view name) { trace.push_back("sound " + std::string(name)); };
        raycaster->RegisterApi();

        FakeCommand(Raycaster::kAnalyticsCommand, [this](ArgList args) {
            // Argument 0 is the event name and argument 1 its parameter list, which must be empty
            // for these clicks.
            EXPECT_TRUE(args.Get<std::vector<Dynamic>>(1).empty());
            trace.push_back("analytics " + args.Get<std::string>(0));
        });
        FakeCommand(
            Raycaster::CMD_ViewMain_BoxingRing_OnClickModelBoxingRing, [this](ArgList) { trace.push_back("ring"); });
        engine.GetService<engine::ui::UiNavigation>().onMessage.AddListener([this](const engine::ui::UiMessage& m) {
            // The payload is reduced to a word so that a trace entry shows both the message and
            // the object it carried. The upgrade messages differ here: the locker one carries
            // lockerRoom, the check-in one the raycaster itself.
            const engine::Object* payload = m.customObject.Get();
            trace.push_back(
                "ui " + m.name + " " +
                (payload == lockerRoom  ? "lockerRoom"
                 : payload == raycaster ? "raycaster"
                                        : "other"));
        });
    }

    /// grand/parent/hit, the collider on hit.
    engine::Node& MakeTarget(const std::string& grandName, const std::string& parentName, const std::string& hitName)
    {
        // Three levels are built because the rules look at different ones: the check-in name is on
        // the hit, the locker and ring names are on its parent, and the department sits on its
        // grandparent.
        engine::Node& grand = MakeNode(grandName);
        engine::Node& parent = grand.CreateChild(parentName);
        engine::Node& hit = parent.CreateChild(hitName);
        hit.AddComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 2.0f};
        return hit;
    }

    engine::Node& MakeDeptTarget()
    {
        engine::Node& hit = MakeTarget("Dept", "Model", "Collider");
        // The handler goes two levels above the collider, so the raycaster has to climb from the
        // hit to find it.
        hit.GetParent()->GetParent()->AddComponent<FakeDept>().trace = &trace;
        return hit;
    }

    /// A finger goes down at `from`, moves to `to` and lifts.
    void Touch(Vector2 from, Vector2 to, int finger = 0)
    {
        // Down, move and up each get a frame of their own, so the raycaster can see them as
        // separate phases. When both points are equal, no move is sent at all.
        input.InjectTouchDown(finger, from);
        Step();
        if (to != from)
        {
            input.InjectTouchMove(finger, to);
            Step();
        }
        input.InjectTouchUp(finger);
        Step();
    }

    void Tap() { Touch(kCentre, kCentre); }

    // Returns the entries since the last call and clears them, so each comparison covers only the
    // step just made.
    Trace TakeTrace()
    {
        Trace taken = trace;
        trace.clear();
        return taken;
    }

    // The fakes point at this member and the hooks reach it through the fixture, so it is cleared
    // in place between steps.
    Trace trace;
    engine::Camera* camera = nullptr;
    engine::Node* lockerRoom = nullptr;
    Raycaster* raycaster = nullptr;
};

TEST_F(RaycasterTest, ATouchCountsAsATapUpToTenPixelsOfTravel)
{
    MakeDeptTarget();

    struct Case
    {
        float travel;
        bool tap;
    };

    for (Case c : {Case{0.0f, true}, Case{6.0f, true}, Case{10.0f, true}, Case{10.5f, false}, Case{40.0f, false}})
    {
        // The factors 0.6 and 0.8 make the distance equal to travel: 10 moves by (6, 8), whose
        // length is exactly 10 and still a tap. 10.5 moves by (6.3, 8.4) and is a drag, although
        // neither axis alone exceeds ten, so a check per axis would fail here.
        Touch(kCentre, kCentre + Vector2(c.travel * 0.6f, c.travel * 0.8f));
        EXPECT_EQ(TakeTrace(), c.tap ? Trace({"sound Button_Function", "dept"}) : Trace{}) << "travel " << c.travel;
    }
}

TEST_F(RaycasterTest, OnlyTheLastTouchOfTheListIsWatched)
{
    MakeDeptTarget();
    // The first finger taps the department while a second one, down later, rests off it: the tap is
    // not on the last touch of the list, so it does nothing.
    input.InjectTouchDown(0, kCentre);
    Step();
    input.InjectTouchDown(1, {100.0f, 100.0f});
    Step();
    input.InjectTouchUp(0);
    Step();
    EXPECT_EQ(TakeTrace(), Trace{});
    // This finger is now the last touch and lifts without moving, but it is away from the
    // collider, so there is still nothing to hit.
    input.InjectTouchUp(1);
    Step();
    EXPECT_EQ(TakeTrace(), Trace{});

    // The same spot works with a single finger, which shows that the silence above was not due to
    // the target.
    Tap();
    EXPECT_EQ(TakeTrace(), Trace({"sound Button_Function", "dept"}));
}

TEST_F(RaycasterTest, TheSkipFlagSwallowsExactlyTheNextTapAndADragDoesNotUseItUp)
{
    MakeDeptTarget();
    EXPECT_TRUE(ApiSystem::Execute<bool>(Raycaster::CMD_Raycaster_SkipOneCheckLogic));
    // Fifty pixels are beyond the tap limit, so this touch must leave the flag set for the tap
    // that follows.
    Touch(kCentre, kCentre + Vector2(50.0f, 0.0f));
    EXPECT_TRUE(raycaster->m_skipOneCheckLogic);
    Tap();
    EXPECT_EQ(TakeTrace(), Trace{});
    EXPECT_FALSE(raycaster->m_skipOneCheckLogic);
    Tap();
    EXPECT_EQ(TakeTrace(), Trace({"sound Button_Function", "dept"}));
}

TEST_F(RaycasterTest, AShownViewIgnoresTapsButStillUsesUpTheSkipFlag)
{
    MakeDeptTarget();
    GlobalVA::hasViewIsShow()->SetValue(true);
    ApiSystem::Execute<bool>(Raycaster::CMD_Raycaster_SkipOneCheckLogic);
    // The view alone would block this tap, yet the flag is cleared too. Otherwise it would linger
    // and swallow the first tap after the view closes.
    Tap();
    EXPECT_FALSE(raycaster->m_skipOneCheckLogic);
    Tap();
    EXPECT_EQ(TakeTrace(), Trace{});

    GlobalVA::hasViewIsShow()->SetValue(false);
    Tap();
    EXPECT_EQ(TakeTrace(), Trace({"sound Button_Function", "dept"}));
}

TEST_F(RaycasterTest, NothingIsCastWhileTheDebugPanelIsShown)
{
    MakeDeptTarget();
    bool panelShown = true;
    int lines = 0;
    raycaster->isDebugPanelVisible = [&panelShown] { return panelShown; };
    raycaster->lineRenderer = [&lines](engine::Vector3, engine::Vector3 to) {
        // The length measured is that of the end point itself, not its distance from the start of
        // the line.
        EXPECT_FLOAT_EQ(glm::length(to), 10000.0f);
        ++lines;
    };
    Tap();
    EXPECT_EQ(TakeTrace(), Trace{});
    // An empty trace could also mean a ray that missed. No drawn line shows that no ray was cast.
    EXPECT_EQ(lines, 0);

    panelShown = false;
    Tap();
    EXPECT_EQ(TakeTrace(), Trace({"sound Button_Function", "dept"}));
    EXPECT_EQ(lines, 1);
}

TEST_F(RaycasterTest, TheEnableCommandSwitchesTapsOffAndOn)
{
    MakeDeptTarget();
    // The result is true for switching off as well as on, so it does not report the new state.
    EXPECT_TRUE(ApiSystem::Execute<bool>(Raycaster::CMD_Raycaster_Enable, false));
    Tap();
    EXPECT_EQ(TakeTrace(), Trace{});
    EXPECT_TRUE(ApiSystem::Execute<bool>(Raycaster::CMD_Raycaster_Enable, true));
    Tap();
    EXPECT_EQ(TakeTrace(), Trace({"sound Button_Function", "dept"}));
}

TEST_F(RaycasterTest, TheFirstMatchingRuleRuns)
{
    struct Case
    {
        const char* name;
        std::function<engine::Node&(RaycasterTest&)> build;
        Trace expected;
    };

    // The locker row matches two rules at once, by the parent's name and by the hit's, and only
    // the locker's entries may appear. The last row differs from real names by letter case alone
    // and must match nothing.
    const std::vector<Case> cases{
        {"locker wins over check-in",
         [](RaycasterTest& t) -> engine::Node& { return t.MakeTarget("Room", "Locker", "CheckInCollider"); },
         {"sound Button_Function", "analytics click_locker_room", "ui GE_LockerRoomUpgrade lockerRoom"}},
        {"check-in",
         [](RaycasterTest& t) -> engine::Node& { return t.MakeTarget("Desk", "Counter", "CheckInCollider"); },
         {"sound Button_Function", "analytics click_check_in", "ui GE_CheckInUpgrade raycaster"}},
        {"department two levels up",
         [](RaycasterTest& t) -> engine::Node& { return t.MakeDeptTarget(); },
         {"sound Button_Function", "dept"}},
        {"department wins over the car",
         [](RaycasterTest& t) -> engine::Node& {
             // The car is on the parent, nearer to the hit than the department on the grandparent.
             // The department still wins, so the order of the rules decides and not the distance.
             engine::Node& hit = t.MakeDeptTarget();
             hit.GetParent()->AddComponent<FakeVipCar>().trace = &t.trace;
             return hit;
         },
         {"sound Button_Function", "dept"}},
        {"VIP car without a sound",
         [](RaycasterTest& t) -> engine::Node& {
             engine::Node& hit = t.MakeTarget("Cars", "Car", "Body");
             hit.GetParent()->AddComponent<FakeVipCar>().trace = &t.trace;
             return hit;
         },
         {"car"}},
        {"parking lot on the hit itself",
         [](RaycasterTest& t) -> engine::Node& {
             engine::Node& hit = t.MakeTarget("Map", "Parking", "Lot");
             hit.AddComponent<FakeParkingLot>().trace = &t.trace;
             return hit;
         },
         {"sound Button_Function", "parking"}},
        {"ring model",
         [](RaycasterTest& t) -> engine::Node& { return t.MakeTarget("Ring", "modelBoxing", "Collider"); },
         {"sound Button_Function", "ring"}},
        {"names compare exactly",
         [](RaycasterTest& t) -> engine::Node& { return t.MakeTarget("Ring", "ModelBoxing", "checkInCollider"); },
         {}},
    };
    for (const Case& c : cases)
    {
        engine::Node& hit = c.build(*this);
        Tap();
        EXPECT_EQ(TakeTrace(), c.expected) << c.name;
        // The hit is remembered even when no rule matches, as the last row checks with its empty
        // trace.
        EXPECT_EQ(raycaster->m_lastTransformClick.Get(), &hit) << c.name;
        // Out of the way of the next case.
        hit.GetParent()->GetParent()->SetActive(false);
    }
}

TEST_F(RaycasterTest, AMissOrAMissingCameraDoesNothing)
{
    Tap();
    EXPECT_EQ(TakeTrace(), Trace{});
    EXPECT_EQ(raycaster->m_lastTransformClick.Get(), nullptr);

    MakeDeptTarget();
    // The target is in place now, so the missing camera alone accounts for the empty trace.
    raycaster->cam = engine::Ref<engine::Camera>();
    Tap();
    EXPECT_EQ(TakeTrace(), Trace{});
}

} // namespace
} // namespace game::testing
