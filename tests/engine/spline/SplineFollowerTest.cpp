/*
 * Drives a follower along straight splines frame by frame and checks where it stands, which way it
 * faces and when it reports the end. The fixture lays two legs that meet at (20, 0, 0): a road of
 * 20 units and a slot of 10. At 5 units per second they take 4 and 2 seconds, and the run times in
 * the tests follow from that.
 */
#include "engine/spline/SplineFollower.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

constexpr double kStep = 1.0 / 60.0;

class SplineFollowerTest : public ::testing::Test
{
protected:
    SplineFollowerTest()
    {
        Scene& scene = engine.GetScenes().GetActiveScene();
        road = &scene.CreateNode("road").AddComponent<Spline>();
        road->type = SplineType::Linear;
        road->SetLocalPoints({{0, 0, 0}, {20, 0, 0}});
        slot = &scene.CreateNode("slot").AddComponent<Spline>();
        slot->type = SplineType::Linear;
        slot->SetLocalPoints({{20, 0, 0}, {20, 0, 10}});
        follower = &scene.CreateNode("car").AddComponent<SplineFollower>();
        follower->followSpeed = 5.0f;
    }

    void Run(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame count. Without it, a quotient such as 119.9999
        // would be cut to 119 and the run would be one frame short.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i)
        {
            engine.RunFrame(kStep);
        }
    }

    Engine engine;
    Spline* road = nullptr;
    Spline* slot = nullptr;
    SplineFollower* follower = nullptr;
};

TEST_F(SplineFollowerTest, FollowsAtItsSpeedFacingAlongThePath)
{
    follower->SetSpline(road);
    follower->SetPercent(0.0);
    Run(2.0);
    // Two seconds at speed 5 cover 10 of the 20 units.
    EXPECT_NEAR(follower->GetPercent(), 0.5, 1e-4);
    EXPECT_NEAR(follower->GetNode().GetPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(follower->GetNode().Forward().x, 1.0f, 1e-4f);
}

TEST_F(SplineFollowerTest, EndReachedFiresOnceAndListenersAreReplaced)
{
    int first = 0;
    int second = 0;
    follower->SetSpline(road);
    follower->AddEndReachedListener([&] { ++first; });
    // Set drops listeners added earlier, which is why the first counter stays at 0.
    follower->SetEndReachedListener([&] { ++second; });
    Run(5.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(follower->GetPercent(), 1.0);
    // Another second at the end of the path must not fire the listener again.
    Run(1.0);
    EXPECT_EQ(second, 1);
}

TEST_F(SplineFollowerTest, AListenerCanStartTheNextLeg)
{
    bool parked = false;
    follower->SetSpline(road);
    // This listener replaces itself while it is running, so the follower has to cope with that in
    // mid-call. Percent goes back to 0 because the car has just finished the road and the slot is
    // a new path.
    follower->SetEndReachedListener([&] {
        follower->SetSpline(slot);
        follower->SetPercent(0.0);
        follower->SetEndReachedListener([&] {
            follower->Pause();
            follower->SetEnabled(false);
            parked = true;
        });
    });
    Run(7.0);
    EXPECT_TRUE(parked);
    EXPECT_FALSE(follower->IsFollowing());
    EXPECT_NEAR(follower->GetNode().GetPosition().z, 10.0f, 1e-3f);
    EXPECT_NEAR(follower->GetNode().Forward().z, 1.0f, 1e-4f);
}

TEST_F(SplineFollowerTest, PauseBackwardAndTimeScale)
{
    follower->SetSpline(road);
    follower->SetPercent(0.5);
    follower->Pause();
    Run(1.0);
    EXPECT_EQ(follower->GetPercent(), 0.5);

    int reachedStart = 0;
    follower->direction = FollowDirection::Backward;
    follower->SetEndReachedListener([&] { ++reachedStart; });
    follower->Play();
    engine.GetTime().SetTimeScale(0.0f);
    Run(1.0);
    EXPECT_EQ(follower->GetPercent(), 0.5);
    // Double time scale makes 5 units per second into 10, just enough to go from the middle of the
    // road back to its start in one second.
    engine.GetTime().SetTimeScale(2.0f);
    Run(1.0);
    EXPECT_EQ(follower->GetPercent(), 0.0);
    EXPECT_EQ(reachedStart, 1);
    EXPECT_NEAR(follower->GetNode().Forward().x, -1.0f, 1e-4f);
}

TEST_F(SplineFollowerTest, DisabledFollowerStandsStill)
{
    follower->SetSpline(road);
    follower->SetEnabled(false);
    Run(1.0);
    EXPECT_EQ(follower->GetPercent(), 0.0);
    follower->SetEnabled(true);
    Run(1.0);
    // The disabled second is not made up later: one enabled second gives 5 of 20 units.
    EXPECT_NEAR(follower->GetPercent(), 0.25, 1e-4);
}

} // namespace
} // namespace engine
