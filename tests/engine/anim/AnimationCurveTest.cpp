/*
 * Exercises curves that animate node transforms and registered component fields, through both
 * Animator state machines and LegacyAnimation clips. Most tests share a fixture that builds a
 * small "Locker" tree; JSON controllers or clips are attached to it, time is stepped by hand with
 * Advance, and the resulting node and Fader values are compared with hand-computed ones. Attaching
 * resolves curve paths against the tree and fixes the rest values that undriven channels return
 * to, so children, components and starting values must be in place first. The later tests check a
 * shipped controller and the exact text reported for curves that cannot be used.
 */
#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace engine
{
namespace
{

using test::EventRecorder;

/// A component the engine knows nothing of but its registered fields: a plain float, a colour and a
/// clamped accessor.
class Fader : public Component
{
public:
    // The default doubles as the rest value: blends out of a state that drives alpha are expected
    // to come back to 0.2.
    float alpha = 0.2f;
    Color tint;

    float GetFill() const { return _fill; }

    // The clamp makes it visible that a curve wrote through the setter: "Open" runs fill from 0 to
    // 2, so at 1 s the raw value 2 must read back as 1.
    void SetFill(float value) { _fill = std::clamp(value, 0.0f, 1.0f); }

    // These strings are the names that curves give in "property", so renaming one breaks the JSON
    // below. A channel of a registered colour is reached with a suffix, as in "tint.a", while
    // "fill" has no member pointer and goes through the two lambdas.
    static void Describe(TypeBuilder<Fader>& type)
    {
        type.Field("alpha", &Fader::alpha)
            .Field("tint", &Fader::tint)
            .Property<float>(
                "fill", [](const Fader& f) { return f.GetFill(); }, [](Fader& f, float v) { f.SetFill(v); });
    }

private:
    float _fill = 0.0f;
};

// Degrees about Y alone, which is enough here because the door's curves turn about no other axis.
float Yaw(const Node& node)
{
    return math::ToEulerDegrees(node.GetLocalRotation()).y;
}

/// A locker: "Door" swings on its hinge, "Panel" moves and fades. "Open" drives all of it (the scale
/// key at 4 s lies past the 1 s clip and lands on its end); "Closed" drives the panel's position only.
nlohmann::json LockerController()
{
    // The panel's position keys are listed with the later one first, so the expected poses hold
    // only if keys are ordered by time on loading. The order of states and curves matters too: a
    // test below edits states[1].curves[0], the door curve of "Open".
    return nlohmann::json::parse(R"({
      "defaultState": "Closed",
      "parameters": [{"name": "open"}, {"name": "close"}],
      "states": [
        {"name": "Closed", "length": 1, "loop": true, "curves": [
          {"path": "Panel", "property": "localPosition", "keys": [{"time": 0, "value": [-2, 0, 0]}]}]},
        {"name": "Open", "length": 1,
         "events": [{"time": 0.5, "function": "Trigger", "parameter": "Half"}],
         "curves": [
          {"path": "Door", "property": "localRotation",
           "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 90, 0]}]},
          {"path": "Panel", "property": "localPosition",
           "keys": [{"time": 1, "value": [2, 0, 0]}, {"time": 0, "value": [0, 0, 0]}]},
          {"path": "Panel", "property": "localScale",
           "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 4, "value": [3, 3, 3]}]},
          {"path": "Panel", "component": "Fader", "property": "alpha",
           "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
          {"path": "Panel", "component": "Fader", "property": "tint.a", "interpolation": "Stepped",
           "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.5}]},
          {"path": "Panel", "component": "Fader", "property": "fill",
           "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}]}
      ],
      "transitions": [
        {"from": "Any", "to": "Open", "canTransitionToSelf": false, "conditions": [{"parameter": "open"}]},
        {"from": "Open", "to": "Closed", "duration": 0.5, "conditions": [{"parameter": "close"}]}
      ]
    })");
}

// Gives each test a fresh engine with "Locker" as the animated root and "Door" and "Panel" below
// it. Only the panel carries a Fader, which lets a curve aimed at a Fader on the door serve as an
// error case.
class AnimationCurveTest : public ::testing::Test
{
protected:
    AnimationCurveTest()
    {
        Log::SetEcho(false);
        // Must come before a controller is attached, since curves find their component type by
        // this name.
        _engine.GetTypes().Register<Fader>("Fader");
        _door = &_root.CreateChild("Door");
        _panel = &_root.CreateChild("Panel");
        _fader = &_panel->AddComponent<Fader>();
    }

    // Call it after changing the tree or the starting values, because attaching is when the curves
    // meet their nodes. The id also forms the "animators/<id>.json" name that error messages begin
    // with.
    Animator& AddAnimator(const nlohmann::json& json, const std::string& id = "locker")
    {
        Animator& animator = _root.AddComponent<Animator>();
        animator.SetController(test::AddController(_engine, id, json));
        return animator;
    }

    // Declared before _root because members are initialised in declaration order and _root is a
    // node of this engine's active scene.
    Engine _engine;
    Node& _root = _engine.GetScenes().GetActiveScene().CreateNode("Locker");
    Node* _door = nullptr;
    Node* _panel = nullptr;
    Fader* _fader = nullptr;
};

// One moment of the "Open" state: the time in seconds since it began and the value each of its six
// curves must have produced by then.
struct PoseCase
{
    float time;
    float yaw;
    float x;
    float scale;
    float alpha;
    float tintAlpha;
    float fill;
};

class CurvePoseTest : public AnimationCurveTest, public ::testing::WithParamInterface<PoseCase>
{};

TEST_P(CurvePoseTest, AStateSetsThePoseOfItsKeysAtItsTime)
{
    const PoseCase& c = GetParam();
    Animator& animator = AddAnimator(LockerController());
    // Entering the state directly skips the trigger and the transition, so the time advanced below
    // equals the time inside "Open".
    animator.Play("Open", 0, 0.0f);

    animator.Advance(c.time);

    // The yaw gets a wider tolerance than the other values because it passes through a quaternion
    // and back to Euler angles.
    EXPECT_NEAR(Yaw(*_door), c.yaw, 1e-3f);
    EXPECT_NEAR(_panel->GetLocalPosition().x, c.x, 1e-5f);
    EXPECT_NEAR(_panel->GetLocalScale().y, c.scale, 1e-5f);
    EXPECT_NEAR(_fader->alpha, c.alpha, 1e-5f);
    EXPECT_FLOAT_EQ(_fader->tint.a, c.tintAlpha);
    EXPECT_NEAR(_fader->GetFill(), c.fill, 1e-5f) << "written through the accessor, which clamps";
}

// At 0.25 s the door is halfway to its 0.5 s key, so 45 degrees; x is 2 * 0.25 = 0.5; fill is 2 *
// 0.25 = 0.5. The scale is 1 + 2 * 0.25 = 1.5 because its 4 s key counts as being at 1 s; left at
// 4 s it would give 1.125.
INSTANTIATE_TEST_SUITE_P(
    KeyTimes,
    CurvePoseTest,
    ::testing::Values(
        PoseCase{0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f},
        PoseCase{0.25f, 45.0f, 0.5f, 1.5f, 0.25f, 1.0f, 0.5f},
        PoseCase{0.49f, 88.2f, 0.98f, 1.98f, 0.49f, 1.0f, 0.98f},
        // A stepped key holds until its own time, then jumps.
        PoseCase{0.5f, 90.0f, 1.0f, 2.0f, 0.5f, 0.5f, 1.0f},
        PoseCase{1.0f, 90.0f, 2.0f, 3.0f, 1.0f, 0.5f, 1.0f},
        // A state played once holds its end.
        PoseCase{3.0f, 90.0f, 2.0f, 3.0f, 1.0f, 0.5f, 1.0f}));

TEST_F(AnimationCurveTest, ATransitionBlendsLinearlyIntoTheDestination)
{
    Animator& animator = AddAnimator(LockerController());
    EXPECT_NEAR(_fader->alpha, 0.2f, 1e-6f) << "nothing moved before the first step";
    // A step of zero seconds still evaluates the state, which poses the tree without moving time
    // on.
    animator.Advance(0.0f);
    EXPECT_FLOAT_EQ(_panel->GetLocalPosition().x, -2.0f) << "the default state poses the panel";

    animator.SetTrigger("open");
    // The zero step lets the trigger take effect first, so the full second that follows is spent
    // inside "Open" and ends on its last keys.
    animator.Advance(0.0f);
    animator.Advance(1.0f);
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Open"));
    ASSERT_FLOAT_EQ(_panel->GetLocalPosition().x, 2.0f);

    animator.SetTrigger("close");
    animator.Advance(0.0f); // starts the half-second blend
    ASSERT_TRUE(animator.IsInTransition(0));
    animator.Advance(0.25f);

    // Halfway: both states drive the position; only "Open" drives the rest, which blends back
    // towards the value it had when the animator met the tree.
    EXPECT_NEAR(_panel->GetLocalPosition().x, 0.0f, 1e-5f);
    // At weight one half: x lies between 2 and -2, so 0; yaw between 90 and the rest 0, so 45;
    // alpha between 1 and the rest 0.2, so 0.6; scale between 3 and the rest 1, so 2.
    EXPECT_NEAR(Yaw(*_door), 45.0f, 1e-3f);
    EXPECT_NEAR(_fader->alpha, 0.6f, 1e-5f);
    EXPECT_NEAR(_panel->GetLocalScale().x, 2.0f, 1e-5f);

    // Completes the 0.5 s blend. From here "Closed" is alone, and the channels it does not drive
    // must have arrived at their rest values.
    animator.Advance(0.25f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_FLOAT_EQ(_panel->GetLocalPosition().x, -2.0f);
    EXPECT_NEAR(Yaw(*_door), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(_fader->alpha, 0.2f);
}

/// A walker: "Idle" sways the panel, "Walk" swings the door and holds the panel still, "Lit" only
/// lights the fader.
nlohmann::json WalkerController()
{
    // Each state leaves out channels that another one drives, which separates written channels
    // from untouched ones. No transition leads to "Lit", so it is reached only with Play.
    return nlohmann::json::parse(R"({
      "defaultState": "Idle",
      "parameters": [{"name": "walk"}],
      "states": [
        {"name": "Idle", "length": 1, "loop": true, "curves": [
          {"path": "Panel", "property": "localPosition",
           "keys": [{"time": 0, "value": [-2, 0, 0]}, {"time": 1, "value": [-1, 0, 0]}]}]},
        {"name": "Walk", "length": 1, "loop": true, "curves": [
          {"path": "Door", "property": "localRotation",
           "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 180, 0]}]},
          {"path": "Panel", "property": "localPosition", "keys": [{"time": 0, "value": [3, 0, 0]}]}]},
        {"name": "Lit", "length": 1, "curves": [
          {"path": "Panel", "component": "Fader", "property": "alpha", "keys": [{"time": 0, "value": 1}]}]}
      ],
      "transitions": [{"from": "Idle", "to": "Walk", "duration": 0.5, "conditions": [{"parameter": "walk"}]}]
    })");
}

// Steps through three situations in one run: a switch by Play, a blend between two partly
// overlapping states, and a state holding a constant curve. The order matters, as each part starts
// from the values the one before left.
TEST_F(AnimationCurveTest, AStateWritesOnlyWhatItDrivesAndABlendOnlyWhatEitherSideDrives)
{
    Animator& animator = AddAnimator(WalkerController(), "walker");
    animator.Play("Lit", 0, 0.0f);
    animator.Advance(0.0f);
    ASSERT_FLOAT_EQ(_fader->alpha, 1.0f);
    animator.Play("Idle", 0, 0.0f);
    animator.Advance(0.0f);
    EXPECT_FLOAT_EQ(_fader->alpha, 0.2f) << "what the state left drove goes back to its rest";

    // Moved by other code while no state drives them.
    _door->SetLocalRotation(math::FromEulerDegrees({0.0f, 30.0f, 0.0f}));
    // 0.7 differs from both the rest 0.2 and the 1 that "Lit" wrote, so a stray write from either
    // source would show.
    _fader->alpha = 0.7f;
    animator.Advance(0.25f);
    EXPECT_NEAR(Yaw(*_door), 30.0f, 1e-3f) << "an undriven channel keeps its value";
    EXPECT_FLOAT_EQ(_fader->alpha, 0.7f);
    EXPECT_NEAR(_panel->GetLocalPosition().x, -1.75f, 1e-5f);

    animator.SetTrigger("walk");
    // Starts the blend with "Idle" at 0.25 s and "Walk" at 0; both go on running while it lasts.
    animator.Advance(0.0f);
    ASSERT_TRUE(animator.IsInTransition(0));
    animator.Advance(0.25f);
    // Halfway: the panel blends Idle's -1.5 into Walk's 3; the door, which Idle leaves out, blends from
    // its rest into Walk's 45 degrees; the fader, which neither side drives, is left alone.
    EXPECT_NEAR(_panel->GetLocalPosition().x, 0.75f, 1e-5f);
    // The door's rest is the 0 degrees it had when the controller was attached, not the 30 set by
    // hand since: halfway from 0 to 45 is 22.5, whereas starting from 30 would give 37.5.
    EXPECT_NEAR(Yaw(*_door), 22.5f, 1e-3f);
    EXPECT_FLOAT_EQ(_fader->alpha, 0.7f);

    animator.Advance(0.25f);
    ASSERT_FALSE(animator.IsInTransition(0));
    EXPECT_FLOAT_EQ(_panel->GetLocalPosition().x, 3.0f);
    // "Walk" has run for 0.5 s by now, blend included, and turns 180 degrees a second.
    EXPECT_NEAR(Yaw(*_door), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(_fader->alpha, 0.7f);

    // Walk holds the panel on one key: it is written when the state begins, not again each step.
    _panel->SetLocalPosition({5.0f, 0.0f, 0.0f});
    animator.Advance(0.25f);
    EXPECT_FLOAT_EQ(_panel->GetLocalPosition().x, 5.0f);
    EXPECT_NEAR(Yaw(*_door), 135.0f, 1e-3f) << "the moving curve goes on";
}

TEST_F(AnimationCurveTest, EventsFireOncePerPassBesideTheCurves)
{
    // Sits on the same node as the animation, where the clip's events are delivered.
    EventRecorder& events = _root.AddComponent<EventRecorder>();
    LegacyAnimation& animation = _root.AddComponent<LegacyAnimation>();
    AnimationClip swing{"Swing", 1.0f, true, {{0.5f, "Trigger", "Half"}}};
    nlohmann::json curve = {
        {"path", "Door"},
        {"property", "localRotation"},
        {"keys", {{{"time", 0}, {"value", {0, 0, 0}}}, {{"time", 1}, {"value", {0, 100, 0}}}}}};
    // The curve is read from JSON into an existing element, the way loaded data would be, and
    // problems gather in the context instead of being thrown.
    swing.curves.resize(1);
    ReadContext context;
    ReadValue(swing.curves[0], curve, context);
    ASSERT_TRUE(context.errors.empty());
    animation.AddClip(swing);
    animation.Play("Swing");

    // Uneven steps over three passes: one event per pass, never two.
    for (float step : {0.25f, 0.5f, 0.75f, 0.125f, 0.625f, 0.75f})
    {
        // The steps end at 0.25, 0.75, 1.5, 1.625, 2.25 and 3 s, and the event is due at 0.5, 1.5
        // and 2.5 s. The third step lands exactly on it and the fourth starts there, so an event
        // counted at both ends of a step would fire twice.
        animation.Advance(step);
    }

    EXPECT_EQ(events.received.size(), 3u);
    EXPECT_NEAR(Yaw(*_door), 0.0f, 1e-2f) << "3 s into a looping 1 s clip is its start";
    animation.Advance(0.25f);
    EXPECT_NEAR(Yaw(*_door), 25.0f, 1e-2f);
}

TEST_F(AnimationCurveTest, ALegacyCrossFadeBlendsFromWhereTheValuesWere)
{
    LegacyAnimation& animation = _root.AddComponent<LegacyAnimation>();
    // Builds a one-second clip that plays once and moves the fader's alpha in a straight line
    // between two values.
    auto clip = [](const std::string& name, float from, float to) {
        AnimationClip made{name, 1.0f, false, {}};
        made.curves.resize(1);
        ReadContext context;
        ReadValue(
            made.curves[0],
            nlohmann::json{
                {"path", "Panel"},
                {"component", "Fader"},
                {"property", "alpha"},
                {"keys", {{{"time", 0}, {"value", from}}, {{"time", 1}, {"value", to}}}}},
            context);
        return made;
    };
    animation.AddClip(clip("Show", 0.0f, 1.0f));
    animation.AddClip(clip("Hide", 0.0f, 0.0f));
    animation.Play("Show");
    animation.Advance(1.0f);
    ASSERT_FLOAT_EQ(_fader->alpha, 1.0f);
    EXPECT_FALSE(animation.IsPlaying()) << "played once";
    // One more second after the end, to show that the stopped clip neither restarts nor resets
    // alpha.
    animation.Advance(1.0f);
    EXPECT_FLOAT_EQ(_fader->alpha, 1.0f) << "a stopped clip leaves its values";

    animation.CrossFade("Hide", 0.5f);
    animation.Advance(0.25f);

    // Half of the 0.5 s fade has passed, so alpha is midway between the 1 that was left standing
    // and the constant 0 of "Hide".
    EXPECT_NEAR(_fader->alpha, 0.5f, 1e-5f);
    animation.Advance(0.25f);
    EXPECT_FLOAT_EQ(_fader->alpha, 0.0f);
}

TEST_F(AnimationCurveTest, APathNamingNoNodeIsReportedOnceWithTheClip)
{
    nlohmann::json json = LockerController();
    json["states"][1]["curves"][0]["path"] = "Door/Hinge";
    // Capturing has to begin before the controller is attached, because the unknown path is
    // reported at that point and not during playback.
    LogCapture log;

    Animator& animator = AddAnimator(json, "locker_bad");

    EXPECT_TRUE(log.Contains(
        "animators/locker_bad.json: state 'Open': curve 'Door/Hinge' (localRotation): no node 'Door/Hinge' "
        "below 'Locker'",
        LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Emptied so that the check after the two steps sees only messages logged while playing.
    log.Clear();
    animator.Play("Open", 0, 0.0f);
    animator.Advance(0.5f);
    animator.Advance(0.5f);
    EXPECT_TRUE(log.Entries().empty()) << "not again every frame";
    EXPECT_FLOAT_EQ(_panel->GetLocalPosition().x, 2.0f) << "the other curves play";
}

TEST_F(AnimationCurveTest, ALegacyClipWithAnUnknownPathIsReportedWhenItMeetsItsTree)
{
    nlohmann::json json = {
        {"clips",
         {{{"name", "Locker_Open"},
           {"curves",
            {{{"path", "Dor"}, {"property", "localPosition"}, {"keys", {{{"time", 0}, {"value", {0, 1, 0}}}}}}}}}}}};
    LogCapture log;
    Node& locker = _root.CreateChild("Locker2");
    // Kept inactive while its fields are read, so that the clip meets the tree only on activation,
    // which is when the bad path must be reported.
    locker.SetActive(false);
    LegacyAnimation& animation = locker.AddComponent<LegacyAnimation>();
    ReadContext context;
    // The lookup on the next line finds a type only once it is registered.
    _engine.GetTypes().Register<LegacyAnimation>("LegacyAnimation");
    _engine.GetTypes().Find<LegacyAnimation>()->ReadFields(&animation, json, context);
    ASSERT_TRUE(context.errors.empty());

    locker.SetActive(true);

    EXPECT_TRUE(log.Contains(
        "node 'Locker/Locker2': LegacyAnimation clip 'Locker_Open': curve 'Dor' (localPosition): no node 'Dor' "
        "below 'Locker/Locker2'",
        LogLevel::Error));
}

// Uses its own engine pointed at the real assets folder instead of the fixture, so it depends on
// the shipped controller file and its state names.
TEST(AuthoredCurveTest, TheSkippingRopeTurnsOnceASecondAndRestsWhenIdle)
{
    Engine engine({.assetsDir = BOXGYM_ASSETS_DIR});
    Node& rope = engine.GetScenes().GetActiveScene().CreateNode("rope");
    // Set before the controller is attached so that 30 degrees of yaw becomes the rest pose, one
    // that differs from every pose of the turn about X checked below.
    rope.SetLocalRotation(math::FromEulerDegrees({0.0f, 30.0f, 0.0f}));
    Animator& animator = rope.AddComponent<Animator>();
    LogCapture log;
    animator.SetController(engine.GetService<AnimationSystem>().LoadController("tool_r01_runtime_animator"));
    ASSERT_TRUE(animator.HasController());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    animator.Play("CharPose_Skipping_01", 0, 0.0f);
    animator.Advance(0.25f);
    // One turn a second makes 90 degrees after 0.25 s and, after the further 0.5 s below, 270.
    EXPECT_TRUE(math::Approximately(rope.GetLocalRotation(), math::FromEulerDegrees({90.0f, 0.0f, 0.0f})));
    animator.Advance(0.5f);
    EXPECT_TRUE(math::Approximately(rope.GetLocalRotation(), math::FromEulerDegrees({270.0f, 0.0f, 0.0f})));

    animator.Play("Idle");
    animator.Advance(0.1f);
    EXPECT_TRUE(math::Approximately(rope.GetLocalRotation(), math::FromEulerDegrees({0.0f, 30.0f, 0.0f})))
        << "a state without the curve puts the rope back to its rest";
}

// A curve that must be refused, with the text expected after the common "state 'Open': curve "
// prefix; the name is used for the test's own name and in failure output.
struct RefusedCase
{
    const char* name;
    nlohmann::json curve;
    const char* problem;
};

class RefusedCurveTest : public AnimationCurveTest, public ::testing::WithParamInterface<RefusedCase>
{};

TEST_P(RefusedCurveTest, IsReportedWithTheStateAndTheCurve)
{
    const RefusedCase& c = GetParam();
    nlohmann::json json = {{"states", {{{"name", "Open"}, {"length", 1}, {"curves", {c.curve}}}}}};
    std::string error;
    bool loaded = false;
    LogCapture log;
    // There are two ways to fail: the JSON itself is refused and FromJson fills in the error, or
    // it loads and the problem is logged when the controller is attached. Both end up in the same
    // string, so one comparison covers them.
    if (auto controller = AnimatorController::FromJson(json, "bad", "animators/bad.json", &error))
    {
        // The format is fine; the target is checked when an animator meets its tree.
        loaded = true;
        Animator& animator = _root.AddComponent<Animator>();
        animator.SetController(&_engine.GetService<AnimationSystem>().AddController("bad", std::move(controller)));
        // Without a log entry the text becomes empty and the comparison fails, so a curve that is
        // silently accepted does not pass.
        error = log.Entries().empty() ? "" : log.Entries().front().message;
    }
    // The trailing flag prints whether the JSON had loaded, which tells the two routes apart in a
    // failure.
    EXPECT_EQ(error, std::string("animators/bad.json: state 'Open': curve ") + c.problem) << c.name << loaded;
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    RefusedCurveTest,
    ::testing::Values(
        RefusedCase{
            "unknown path",
            {{"path", "Lid"}, {"property", "localScale"}, {"keys", {{{"time", 0}, {"value", {1, 1, 1}}}}}},
            "'Lid' (localScale): no node 'Lid' below 'Locker'"},
        RefusedCase{
            "unknown node property",
            {{"path", "Door"}, {"property", "position"}, {"keys", {{{"time", 0}, {"value", 1}}}}},
            "'Door' (position): a node's property is \"localPosition\", \"localRotation\" or \"localScale\"; a "
            "field needs 'component'"},
        RefusedCase{
            "unknown component type",
            {{"path", "Panel"}, {"component", "Fadr"}, {"property", "alpha"}, {"keys", {{{"time", 0}, {"value", 1}}}}},
            "'Panel' (Fadr.alpha): no component type 'Fadr'"},
        RefusedCase{
            "component missing on the node",
            {{"path", "Door"}, {"component", "Fader"}, {"property", "alpha"}, {"keys", {{{"time", 0}, {"value", 1}}}}},
            "'Door' (Fader.alpha): node 'Locker/Door' has no Fader"},
        RefusedCase{
            "unknown field",
            {{"path", "Panel"}, {"component", "Fader"}, {"property", "alfa"}, {"keys", {{{"time", 0}, {"value", 1}}}}},
            "'Panel' (Fader.alfa): Fader has no field 'alfa'"},
        RefusedCase{
            "colour without a channel",
            {{"path", "Panel"}, {"component", "Fader"}, {"property", "tint"}, {"keys", {{{"time", 0}, {"value", 1}}}}},
            "'Panel' (Fader.tint): Fader.tint needs a channel it has (\"tint.x\")"},
        RefusedCase{
            "vector key of a float",
            {{"path", "Panel"},
             {"component", "Fader"},
             {"property", "alpha"},
             {"keys", {{{"time", 0}, {"value", {1, 2, 3}}}}}},
            "'Panel' (Fader.alpha): key 0: expected a number"},
        RefusedCase{
            "unknown interpolation",
            {{"path", "Door"},
             {"property", "localScale"},
             {"interpolation", "Cubic"},
             {"keys", {{{"time", 0}, {"value", {1, 1, 1}}}}}},
            "'Door' (localScale): interpolation must be \"Linear\" or \"Stepped\", not 'Cubic'"},
        RefusedCase{
            "no keys",
            {{"path", "Door"}, {"property", "localScale"}},
            "'Door' (localScale): a curve needs at least one key"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "unknown
        // path" becomes "unknown_path". The names must also stay unique within the suite.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
} // namespace engine
