/*
 * Checks rigid body motion by stepping the engine a fixed number of 1/60 second frames and
 * comparing with hand-computed results. Spawn makes a body without a collider, so only the floor
 * test, which adds one, involves contact.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

constexpr double kStep = 1.0 / 60.0;

class RigidbodyTest : public ::testing::Test
{
protected:
    Rigidbody& Spawn(Vector3 position)
    {
        Node& node = engine.GetScenes().GetActiveScene().CreateNode("body");
        node.SetPosition(position);
        return node.AddComponent<Rigidbody>();
    }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            engine.RunFrame(kStep);
        }
    }

    Engine engine;
};

TEST_F(RigidbodyTest, FallsUnderGravity)
{
    Rigidbody& body = Spawn({0, 10, 0});
    Run(60);
    // Sixty steps add up to one second of gravity.
    EXPECT_NEAR(body.GetVelocity().y, -9.81f, 1e-3f);
    // Semi-implicit steps: y = 10 - g dt^2 (1 + 2 + ... + 60).
    EXPECT_NEAR(body.GetNode().GetPosition().y, 10.0f - 9.81f * (60.0f * 61.0f / 2.0f) / 3600.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ImpulseDividesByMassAndKinematicBodiesStayPut)
{
    Physics::SetGravity({0, 0, 0});
    Rigidbody& body = Spawn({0, 0, 0});
    body.mass = 2.0f;
    body.AddForce({4, 0, 0}, ForceMode::Impulse);
    // The impulse changes velocity at once, before any frame: 4 / 2 = 2. Half a second at that
    // speed then gives x = 1.
    EXPECT_EQ(body.GetVelocity(), Vector3(2, 0, 0));
    Run(30);
    EXPECT_NEAR(body.GetNode().GetPosition().x, 1.0f, 1e-4f);

    // Gravity is back on, so staying at y = 5 is due to the kinematic flag alone.
    Physics::SetGravity({0, -9.81f, 0});
    Rigidbody& held = Spawn({0, 5, 0});
    held.isKinematic = true;
    held.AddForce({0, 100, 0}, ForceMode::Impulse);
    Run(30);
    EXPECT_EQ(held.GetNode().GetPosition(), Vector3(0, 5, 0));
    // Switching to dynamic (the ragdoll) lets it fall.
    held.isKinematic = false;
    Run(1);
    EXPECT_LT(held.GetNode().GetPosition().y, 5.0f);
}

TEST_F(RigidbodyTest, ComesToRestOnASolidFloor)
{
    Node& floor = engine.GetScenes().GetActiveScene().CreateNode("floor");
    floor.AddComponent<BoxCollider>().size = {20, 1, 20};
    Rigidbody& body = Spawn({0, 3, 0});
    body.GetNode().AddComponent<BoxCollider>();
    Run(120);
    // The floor's top is at 0.5 and the body's half height is 0.5, so its centre rests at 1.
    EXPECT_NEAR(body.GetNode().GetPosition().y, 1.0f, 1e-3f);
    // The tolerance leaves room for one step of gravity, 9.81 / 60 = 0.16.
    EXPECT_NEAR(body.GetVelocity().y, 0.0f, 0.2f);
}

} // namespace
} // namespace engine
