/*
 * Checks a timeline that drives Animators on other nodes. The fixture sets up two tracks, each
 * with timed clips that name a state, and two animators that a test binds to the tracks when it
 * needs them. Play, Pause, SetTime and Stop move the play head, engine frames advance it, and the
 * tests compare the time and the bound animators' states.
 */
#include "engine/anim/PlayableDirector.h"

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

constexpr double kFrame = 0.25;

class PlayableDirectorTest : public ::testing::Test
{
protected:
    PlayableDirectorTest()
    {
        _director.duration = 2.0;
        // Each clip is start, length and state name: Master plays Punch from 0 to 1 s and Block
        // from 1 to 2 s, while Slave plays Block from 0.5 to 2 s.
        _director.tracks = {
            {"Master", {{0.0f, 1.0f, "Punch"}, {1.0f, 1.0f, "Block"}}},
            {"Slave", {{0.5f, 1.5f, "Block"}}},
        };
        // The states have no transitions between them, so a change of state can only come from the
        // director.
        AnimatorController* controller = test::AddController(_engine, "pair", nlohmann::json::parse(R"({
          "defaultState": "Idle",
          "states": [{"name": "Idle", "loop": true}, {"name": "Punch", "loop": true}, {"name": "Block", "loop": true}]
        })"));
        _masterAnimator.SetController(controller);
        _slaveAnimator.SetController(controller);
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            _engine.RunFrame(kFrame);
        }
    }

    static bool IsIn(const Animator& animator, std::string_view state)
    {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    Engine _engine;
    Scene& _scene = _engine.GetScenes().GetActiveScene();
    PlayableDirector& _director = _scene.CreateNode("equipment").AddComponent<PlayableDirector>();
    Node& _master = _scene.CreateNode("master");
    Animator& _masterAnimator = _master.AddComponent<Animator>();
    Node& _slave = _scene.CreateNode("slave");
    Animator& _slaveAnimator = _slave.AddComponent<Animator>();
};

TEST_F(PlayableDirectorTest, BindingsCanBeReadAndReplaced)
{
    EXPECT_EQ(_director.GetGenericBinding(0), nullptr);

    EXPECT_TRUE(_director.SetGenericBinding(0, &_master));
    EXPECT_TRUE(_director.SetGenericBinding("Slave", &_slaveAnimator));
    // Two tracks mean indexes 0 and 1 are valid; index 2 and an unknown name are refused with
    // false.
    EXPECT_FALSE(_director.SetGenericBinding(2, &_master));
    EXPECT_FALSE(_director.SetGenericBinding("Nobody", &_master));

    // The getter returns the very object that was bound, so a bound node comes back as the node
    // and not as its Animator.
    EXPECT_EQ(_director.GetGenericBinding(0), &_master);
    EXPECT_EQ(_director.GetGenericBinding(1), &_slaveAnimator);
    _director.SetGenericBinding(0, nullptr);
    EXPECT_EQ(_director.GetGenericBinding(0), nullptr);
}

TEST_F(PlayableDirectorTest, TracksPlayTheirClipsOnTheBoundAnimators)
{
    // One track gets a node, the other an Animator directly; both kinds of binding must reach the
    // animator.
    _director.SetGenericBinding(0, &_master);
    _director.SetGenericBinding(1, &_slaveAnimator);

    _director.Play();
    EXPECT_TRUE(IsIn(_masterAnimator, "Punch")) << "the clip under the play head starts at once";
    // Slave's first clip starts at 0.5 s, so its animator is left alone until two frames have
    // passed.
    EXPECT_TRUE(IsIn(_slaveAnimator, "Idle"));
    Step(2);
    EXPECT_TRUE(IsIn(_slaveAnimator, "Block"));
    Step(2);
    // The play head is exactly at 1.0 s, where Punch ends and Block starts; the starting clip
    // wins.
    EXPECT_TRUE(IsIn(_masterAnimator, "Block"));
    EXPECT_DOUBLE_EQ(_director.GetTime(), 1.0);
}

TEST_F(PlayableDirectorTest, TimePlayPauseAndStop)
{
    _director.Play();
    Step(2);
    EXPECT_DOUBLE_EQ(_director.GetTime(), 0.5);

    _director.Pause();
    Step(2);
    EXPECT_DOUBLE_EQ(_director.GetTime(), 0.5);

    // Setting the time while paused moves the point from which Play resumes: 1.5 s plus one frame
    // gives 1.75 s.
    _director.SetTime(1.5);
    _director.Play();
    Step();
    EXPECT_DOUBLE_EQ(_director.GetTime(), 1.75);

    _director.Stop();
    EXPECT_FALSE(_director.IsPlaying());
    EXPECT_DOUBLE_EQ(_director.GetTime(), 0.0);
}

struct WrapCase
{
    const char* name;
    DirectorWrapMode mode;
    double expectedTime;
    bool expectedPlaying;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DirectorWrapTest : public PlayableDirectorTest, public ::testing::WithParamInterface<WrapCase>
{};

TEST_P(DirectorWrapTest, EndOfTheTimeline)
{
    _director.wrapMode = GetParam().mode;
    _director.Play();

    Step(10); // 2.5 s of a 2 s timeline

    EXPECT_DOUBLE_EQ(_director.GetTime(), GetParam().expectedTime);
    EXPECT_EQ(_director.IsPlaying(), GetParam().expectedPlaying);
}

// After 2.5 s, Hold stays at the 2 s end and still counts as playing, Loop wraps to 2.5 - 2 = 0.5,
// and None goes back to 0 and stops.
INSTANTIATE_TEST_SUITE_P(
    Modes,
    DirectorWrapTest,
    ::testing::Values(
        WrapCase{"Hold", DirectorWrapMode::Hold, 2.0, true},
        WrapCase{"Loop", DirectorWrapMode::Loop, 0.5, true},
        WrapCase{"None", DirectorWrapMode::None, 0.0, false}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(PlayableDirectorTest, ExposedReferences)
{
    // Starts as true so that the false expected below has to be written by the lookup.
    bool valid = true;
    EXPECT_EQ(_director.GetReferenceValue("dummyOne", &valid), nullptr);
    EXPECT_FALSE(valid);

    _director.SetReferenceValue("dummyOne", &_master);

    EXPECT_EQ(_director.GetReferenceValue("dummyOne", &valid), &_master);
    EXPECT_TRUE(valid);
}

} // namespace
} // namespace engine
