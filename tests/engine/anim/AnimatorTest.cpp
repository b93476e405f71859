/*
 * Runs an Animator through whole engine frames and checks what game code can observe: the current
 * state, parameters, transitions and the clip events that reach a recorder on the same node. The
 * fixture builds that node and gives the Animator a controller parsed from JSON. Tests set
 * parameters or call Play, advance time with Step, then compare the state and the recorded events.
 * Further tests cover name hashing, the error texts for bad controller JSON, and a controller
 * loaded from disk through a template.
 */
#include "engine/anim/Animator.h"

#include "AnimTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine
{
namespace
{

using test::EventRecorder;

// A quarter second is exact in binary floating point, so summed frames land exactly on the event
// times 0.25, 0.5, 0.75 and 1.0.
constexpr double kFrame = 0.25;

/// A fighter-like controller: an idle loop, a jab reached by a trigger, a show clip with events.
nlohmann::json FighterJson()
{
    // Jab lists its events out of time order (0.75, 0.25, 1.0), which lets a test show that file
    // order does not decide firing order. Walk leaves for Idle as soon as a frame finds running
    // false, so a test that wants to stay in Walk has to set running before it steps.
    return nlohmann::json::parse(R"({
      "defaultState": "Idle",
      "parameters": [
        {"name": "JabTrigger", "type": "Trigger"},
        {"name": "running", "type": "Bool"},
        {"name": "cusSpeedFactor", "type": "Float", "defaultFloat": 1}
      ],
      "states": [
        {"name": "Idle", "length": 1, "loop": true,
         "events": [{"time": 0.5, "function": "Trigger", "parameter": "IdleHalf"}]},
        {"name": "Jab", "length": 1,
         "events": [
           {"time": 0.75, "function": "Trigger", "parameter": "Recover"},
           {"time": 0.25, "function": "Trigger", "parameter": "HitFromJab"},
           {"time": 1.0, "function": "Trigger", "parameter": "JabEnd"}]},
        {"name": "Walk", "length": 1, "loop": true, "speedParameter": "cusSpeedFactor"},
        {"name": "Show", "length": 0.5,
         "events": [{"time": 0, "function": "Trigger", "parameter": "ShowBegin"}]}
      ],
      "transitions": [
        {"from": "Any", "to": "Jab", "conditions": [{"parameter": "JabTrigger"}]},
        {"from": "Idle", "to": "Walk", "duration": 0.5, "conditions": [{"parameter": "running"}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "running", "mode": "IfNot"}]},
        {"from": "Jab", "to": "Idle", "exitTime": 1}
      ]
    })");
}

class AnimatorTest : public ::testing::Test
{
protected:
    AnimatorTest()
    {
        _controller = test::AddController(_engine, "fighter", FighterJson());
        _animator.SetController(_controller);
    }

    // Passes unscaled time: with a time scale of 4, one 0.25 s frame advances the animator by 1 s.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            _engine.RunFrame(kFrame);
        }
    }

    // During a blend this still names the source state, so a match on Idle does not mean that no
    // transition is under way.
    bool IsIn(std::string_view state) const { return _animator.GetCurrentAnimatorStateInfo(0).IsName(state); }

    // Declaration order matters: each initialiser below uses the engine or the node declared above
    // it, and the constructor body needs the finished animator.
    Engine _engine;
    Node& _node = _engine.GetScenes().GetActiveScene().CreateNode("fighter");
    EventRecorder& _events = _node.AddComponent<EventRecorder>();
    Animator& _animator = _node.AddComponent<Animator>();
    AnimatorController* _controller = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState)
{
    AnimatorStateInfo info = _animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
}

TEST_F(AnimatorTest, TriggerMovesToItsStateAndIsUsedUp)
{
    _animator.SetTrigger(Animator::StringToHash("JabTrigger"));
    EXPECT_TRUE(_animator.IsTriggerSet(Animator::StringToHash("JabTrigger")));

    Step();

    EXPECT_TRUE(IsIn("Jab"));
    EXPECT_FALSE(_animator.IsTriggerSet(Animator::StringToHash("JabTrigger")));
    // Three frames in all bring Jab to 0.75 s at most, short of its 1 s exit time, so Jab is still
    // the expected state.
    Step(2);
    EXPECT_TRUE(IsIn("Jab")) << "a used trigger does not restart the state";
}

TEST_F(AnimatorTest, TriggerResetBeforeItIsUsedDoesNothing)
{
    _animator.SetTrigger("JabTrigger");
    _animator.ResetTrigger("JabTrigger");

    Step(3);

    EXPECT_TRUE(IsIn("Idle"));
}

TEST_F(AnimatorTest, ClipEventsArriveInTimeOrderOncePerPass)
{
    _animator.Play("Jab", 0, 0.0f);

    // The events fall on frames 1, 3 and 4. The fifth frame leaves room for the exit-time
    // transition, and Idle has then run 0.25 s at most, too little to add its own event at 0.5 s.
    Step(5);

    EXPECT_EQ(_events.received, (std::vector<std::string>{"Trigger:HitFromJab", "Trigger:Recover", "Trigger:JabEnd"}));
    EXPECT_TRUE(IsIn("Idle")) << "the exit-time transition left the finished jab";
}

TEST_F(AnimatorTest, OneLongFrameFiresEveryEventItStepsOver)
{
    _animator.Play("Jab", 0, 0.0f);
    _engine.GetTime().SetTimeScale(4.0f); // one frame is a whole second of game time

    Step();

    // JabEnd sits exactly at the clip's end, 1.0 s, so the stretch of time a frame covers has to
    // include its end point.
    EXPECT_EQ(_events.received, (std::vector<std::string>{"Trigger:HitFromJab", "Trigger:Recover", "Trigger:JabEnd"}));
}

TEST_F(AnimatorTest, LongFrameOverALoopFiresOncePerPass)
{
    _engine.GetTime().SetTimeScale(10.0f); // 2.5 s of a 1 s loop with an event at 0.5 s

    Step();

    // The event falls at 0.5, 1.5 and 2.5 s of running time; the third hit is exactly where the
    // frame ends.
    EXPECT_EQ(_events.received, (std::vector<std::string>{"Trigger:IdleHalf", "Trigger:IdleHalf", "Trigger:IdleHalf"}));
    // Normalized time is not wrapped on a loop: 2.5 means two full passes and half of a third.
    EXPECT_FLOAT_EQ(_animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f);
}

TEST_F(AnimatorTest, ReceiverThatChangesTheStateCutsTheRestOfThePass)
{
    // The handler runs while the animator is still delivering Jab's events. Once it calls Play,
    // Recover and JabEnd belong to a state that is no longer current and must not arrive, although
    // the same frame steps over their times.
    _events.onEvent = [this](const ClipEvent& event) {
        if (event.parameter == "HitFromJab")
        {
            _animator.Play("Walk", 0, 0.0f);
        }
    };
    _animator.Play("Jab", 0, 0.0f);
    _engine.GetTime().SetTimeScale(4.0f);

    Step();

    EXPECT_EQ(_events.received, (std::vector<std::string>{"Trigger:HitFromJab"}));
    EXPECT_TRUE(IsIn("Walk"));
}

TEST_F(AnimatorTest, PlayOfTheCurrentStateKeepsItsTimeUnlessATimeIsGiven)
{
    _animator.Play("Show", 0, 0.0f);
    // One 0.25 s frame is half of Show's 0.5 s, hence the normalized time of 0.5 below.
    Step();
    ASSERT_EQ(_events.received, (std::vector<std::string>{"Trigger:ShowBegin"}));

    _animator.Play("Show");
    EXPECT_FLOAT_EQ(_animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "default play: no restart";
    // This frame takes Show to its end. Show does not loop, so the event at time 0 is not passed
    // again.
    Step();
    EXPECT_EQ(_events.received.size(), 1u);

    // An explicit time of 0 rewinds at once, before a frame runs; the event at 0 then waits for
    // the next frame.
    _animator.Play(Animator::StringToHash("Show"), 0, 0.0f);
    EXPECT_FLOAT_EQ(_animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Step();
    EXPECT_EQ(_events.received.size(), 2u) << "a restart at time 0 fires the event at 0 again";
}

TEST_F(AnimatorTest, TransitionWithDurationKeepsTheSourceCurrentUntilItEnds)
{
    _animator.SetBool("running", true);

    // The frame that starts the transition adds nothing to the blend. The next two frames supply
    // its 0.5 s, so it ends on the third, with Walk already 0.5 s into its 1 s clip.
    Step();
    EXPECT_TRUE(_animator.IsInTransition(0));
    EXPECT_TRUE(IsIn("Idle"));
    Step();
    EXPECT_TRUE(_animator.IsInTransition(0));
    Step();
    EXPECT_FALSE(_animator.IsInTransition(0));
    EXPECT_TRUE(IsIn("Walk"));
    EXPECT_FLOAT_EQ(_animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "the blend's time counts";

    _animator.SetBool("running", false);
    // Walk to Idle has no duration, so one frame both starts and completes the change.
    Step();
    EXPECT_TRUE(IsIn("Idle"));
}

TEST_F(AnimatorTest, SpeedAndSpeedParameterScaleTheClock)
{
    // Without running set, the Walk to Idle transition would leave Walk on the first frame.
    _animator.SetBool("running", true);
    _animator.Play("Walk", 0, 0.0f);
    _animator.SetFloat("cusSpeedFactor", 2.0f);
    _animator.speed = 0.5f;

    Step(2);

    EXPECT_TRUE(IsIn("Walk"));
    // Both factors multiply: 0.5 s of frames x 2.0 x 0.5 gives 0.5 s. The parameter alone would
    // give 1.0, the speed field alone 0.25.
    EXPECT_FLOAT_EQ(_animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(_animator.GetFloat(Animator::StringToHash("cusSpeedFactor")), 2.0f);
}

TEST_F(AnimatorTest, DisabledAnimatorPausesAndDeactivatedNodeStartsOver)
{
    _animator.Play("Walk", 0, 0.0f);
    _animator.SetBool("running", true);
    Step();

    _animator.SetEnabled(false);
    // These frames must not count: the time stays at the 0.25 reached before the animator was
    // disabled.
    Step(2);
    _animator.SetEnabled(true);
    EXPECT_TRUE(IsIn("Walk"));
    EXPECT_FLOAT_EQ(_animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    // Unlike disabling the component, this drops both state and parameters, and the reset is
    // visible without running a frame.
    _node.SetActive(false);
    _node.SetActive(true);
    EXPECT_TRUE(IsIn("Idle"));
    EXPECT_FALSE(_animator.GetBool(Animator::StringToHash("running")));
}

TEST_F(AnimatorTest, SwappingTheControllerStartsOverInItsDefaultState)
{
    // Closed is listed second, so starting there shows that defaultState decides, not the order of
    // the states.
    AnimatorController* other = test::AddController(_engine, "door", nlohmann::json::parse(R"({
      "defaultState": "Closed",
      "parameters": [{"name": "isOpen", "type": "Bool"}],
      "states": [{"name": "Open", "length": 1}, {"name": "Closed", "length": 2}],
      "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "isOpen"}]}]
    })"));
    _animator.Play("Walk", 0, 0.0f);

    _animator.SetController(other);

    EXPECT_TRUE(IsIn("Closed"));
    EXPECT_EQ(_animator.GetCurrentAnimatorStateInfo(0).length, 2.0f);
    EXPECT_FALSE(_animator.HasState(0, Animator::StringToHash("Walk")));
}

TEST_F(AnimatorTest, UnknownStateOrParameterWarnsAndChangesNothing)
{
    // The capture has to exist before the calls it counts; each of the two calls must log exactly
    // one warning.
    LogCapture log;
    _animator.Play("Dance");
    _animator.SetTrigger("Dance");

    EXPECT_TRUE(IsIn("Idle"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(AnimatorHashTest, IsStableAndTellsNamesApart)
{
    // Fixed values pin the hash itself, so a changed algorithm fails here even if it still tells
    // names apart. Both exceed the largest int, and the cast turns them into negative numbers.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    // One missing letter or a different case makes another name, so lookups need the exact
    // spelling.
    EXPECT_NE(Animator::StringToHash("Select Off"), Animator::StringToHash("Selet Off"));
    EXPECT_NE(Animator::StringToHash("isOpen"), Animator::StringToHash("IsOpen"));
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits or
// underscores. The json must be well formed, because parse would throw before FromJson is reached;
// expected is a piece of the error text.
struct BadControllerCase
{
    const char* name;
    const char* json;
    const char* expected;
};

class BadControllerTest : public ::testing::TestWithParam<BadControllerCase>
{};

TEST_P(BadControllerTest, NamesTheFileAndTheField)
{
    std::string error;
    auto controller =
        AnimatorController::FromJson(nlohmann::json::parse(GetParam().json), "bad", "animators/bad.json", &error);
    EXPECT_EQ(controller, nullptr);
    EXPECT_NE(error.find("animators/bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Each case is well-formed JSON that breaks a rule of the controller format. Unknown keys are
// refused, not ignored, which is how the misspelt "lenght" gets caught. The event case puts time 2
// in a state of length 1, and TransitionToNowhere declares its parameter so that the target state
// is what fails.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    BadControllerTest,
    ::testing::Values(
        BadControllerCase{"NoStates", R"({"states": []})", "field 'states'"},
        BadControllerCase{"WrongFieldType", R"({"states": [{"name": "A", "length": "long"}]})", "length"},
        BadControllerCase{"UnknownField", R"({"states": [{"name": "A", "lenght": 1}]})", "lenght"},
        BadControllerCase{"ZeroLength", R"({"states": [{"name": "A", "length": 0}]})", "field 'length'"},
        BadControllerCase{"MissingDefault", R"({"defaultState": "B", "states": [{"name": "A"}]})", "'B'"},
        BadControllerCase{
            "TransitionToNowhere",
            R"({"parameters": [{"name": "go"}], "states": [{"name": "A"}],
                "transitions": [{"to": "B", "conditions": [{"parameter": "go"}]}]})",
            "field 'to': no state 'B'"},
        BadControllerCase{
            "UnknownParameter",
            R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "go"}]}]})",
            "no parameter 'go'"},
        BadControllerCase{
            "EventOutsideTheState",
            R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "Trigger"}]}]})",
            "field 'time'"},
        BadControllerCase{
            "BadParameterType",
            R"({"parameters": [{"name": "x", "type": "Int"}], "states": [{"name": "A"}]})",
            "'Int'"}),
    [](const ::testing::TestParamInfo<BadControllerCase>& info) { return std::string(info.param.name); });

TEST(AnimatorAssetTest, TemplateNamesItsControllerAsAnAsset)
{
    std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "anim_assets";
    std::filesystem::create_directories(root / "animators");
    std::filesystem::create_directories(root / "templates");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the engine reads them. Reopening truncates, so leftovers from an earlier run
    // do no harm.
    std::ofstream(root / "animators" / "door.json") << R"({"states": [{"name": "Closed", "length": 2}]})";
    std::ofstream(root / "templates" / "door.json") << R"({"name": "Door", "components": [{"type": "Animator",
        "fields": {"runtimeAnimatorController": {"asset": "door", "kind": "AnimatorController"}}}]})";
    Engine engine({.assetsDir = root});
    // Must come before Instantiate, since the template refers to the Animator component by its
    // type name.
    RegisterAnimationTypes(engine);

    Node* door = engine.Instantiate("door", nullptr);

    ASSERT_NE(door, nullptr);
    Animator* animator = door->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->HasController());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    // Pointer equality shows that loading by name gives the controller the template already uses,
    // not a second copy.
    EXPECT_EQ(engine.GetService<AnimationSystem>().LoadController("door"), animator->GetController());
}

} // namespace
} // namespace engine
