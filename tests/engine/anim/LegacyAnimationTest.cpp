/*
 * Checks a component that plays named clips one at a time, without states or transitions. The
 * fixture adds three clips and a recorder to one node; tests call Play, advance the engine in 0.25
 * s frames and look at the events received and at whether a clip is still playing.
 */
#include "engine/anim/LegacyAnimation.h"

#include "AnimTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

using test::EventRecorder;

constexpr double kFrame = 0.25;

class LegacyAnimationTest : public ::testing::Test
{
protected:
    LegacyAnimationTest()
    {
        // The locker clips carry their event at 0.5 s, exactly their length, so it can only arrive
        // on the frame that also ends the clip.
        _animation.AddClip({"Locker_Open", 0.5f, false, {{0.5f, "HandlePlayEndClip", ""}}});
        _animation.AddClip({"Locker_Close", 0.5f, false, {{0.5f, "HandlePlayEndClip", ""}}});
        _animation.AddClip({"Flash", 1.0f, true, {{0.0f, "Trigger", "FlashStart"}}});
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            _engine.RunFrame(kFrame);
        }
    }

    Engine _engine;
    Node& _node = _engine.GetScenes().GetActiveScene().CreateNode("locker");
    EventRecorder& _events = _node.AddComponent<EventRecorder>();
    LegacyAnimation& _animation = _node.AddComponent<LegacyAnimation>();
};

TEST_F(LegacyAnimationTest, ClipPlayedOnceFiresItsEndEventThenStops)
{
    ASSERT_TRUE(_animation.Play("Locker_Open"));

    Step();
    EXPECT_TRUE(_animation.IsPlaying("Locker_Open"));
    // The second frame reaches 0.5 s: the end event goes out and the clip stops within the same
    // frame.
    Step();
    EXPECT_EQ(_events.received, (std::vector<std::string>{"HandlePlayEndClip:"}));
    EXPECT_FALSE(_animation.IsPlaying());
    Step(4);
    EXPECT_EQ(_events.received.size(), 1u);
}

TEST_F(LegacyAnimationTest, PlayStopsTheOtherClips)
{
    _animation.Play("Locker_Open");
    Step();

    _animation.Play("Locker_Close");

    EXPECT_FALSE(_animation.IsPlaying("Locker_Open"));
    EXPECT_TRUE(_animation.IsPlaying("Locker_Close"));
    // The new clip starts from 0 and does not inherit the 0.25 s the old one had reached.
    EXPECT_EQ(_animation.GetTime(), 0.0);
}

TEST_F(LegacyAnimationTest, LoopingClipFiresOncePerPass)
{
    _animation.Play("Flash");

    Step(9); // 2.25 s: passes starting at 0, 1 and 2

    // At 1.0 s one pass ends and the next begins; the event there must count once, not twice.
    EXPECT_EQ(_events.received.size(), 3u);
    EXPECT_TRUE(_animation.IsPlaying("Flash"));
}

TEST_F(LegacyAnimationTest, WrapModeOverridesTheClip)
{
    _animation.wrapMode = WrapMode::Once;
    _animation.Play("Flash");
    // 1.25 s is past Flash's 1 s, so Once has to beat the clip's own loop flag. Below, 1 s is two
    // passes of the 0.5 s locker clip.
    Step(5);
    EXPECT_FALSE(_animation.IsPlaying());

    _animation.wrapMode = WrapMode::Loop;
    _animation.Play("Locker_Open");
    Step(4);
    EXPECT_TRUE(_animation.IsPlaying("Locker_Open"));
}

TEST_F(LegacyAnimationTest, UnknownClipIsRefusedAndTheCurrentOneGoesOn)
{
    _animation.Play("Flash");

    EXPECT_FALSE(_animation.Play("Nope"));
    EXPECT_TRUE(_animation.IsPlaying("Flash"));
}

TEST_F(LegacyAnimationTest, DeactivatedNodeStopsTheClip)
{
    _animation.Play("Flash");
    Step();

    _node.SetActive(false);
    _node.SetActive(true);

    // Reactivating the node does not resume or restart the clip.
    EXPECT_FALSE(_animation.IsPlaying());
}

} // namespace
} // namespace engine
