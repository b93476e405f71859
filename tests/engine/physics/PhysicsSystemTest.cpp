/*
 * Tests ray queries and trigger events on colliders placed in the active scene of a fresh engine.
 * Add creates a node with one collider, and the ray tests then query straight away, with no frame
 * in between, so queries have to see the current transforms and flags. Trigger events differ: they
 * are delivered while RunFrame runs, so that test moves its node first and steps a frame after
 * each move.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerReceiver.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

constexpr double kStep = 1.0 / 60.0;

class PhysicsWorld : public ::testing::Test
{
protected:
    // The node gets its position and layer before the collider is added. The returned reference
    // lets a test change the shape or reach its node.
    template <class T>
    T& Add(const char* name, Vector3 position, int layer)
    {
        Node& node = engine.GetScenes().GetActiveScene().CreateNode(name);
        node.SetPosition(position);
        node.SetLayer(layer);
        return node.AddComponent<T>();
    }

    Engine engine;
};

struct RayCase
{
    const char* name;
    int mask;
    float maxDistance;
    QueryTriggerInteraction triggers;
    // Null means that the ray should hit nothing, and distance is then not read.
    const char* hitName;
    float distance;
};

class RaycastMaskTest : public PhysicsWorld, public ::testing::WithParamInterface<RayCase>
{};

TEST_P(RaycastMaskTest, HitsTheNearestColliderOnTheMask)
{
    // All four lie along the ray, nearest first. With the default sizes each front face is 0.5
    // before its centre, so the gate at z = 3 is hit at 2.5.
    Add<BoxCollider>("Gate", {0, 0, 3}, 0).isTrigger = true;
    Add<BoxCollider>("Crate", {0, 0, 5}, 0);
    Add<SphereCollider>("Ball", {0, 0, 10}, 3);
    Add<CapsuleCollider>("Pillar", {0, 0, 15}, 5);
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = PhysicsSystem::Get().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(found, c.hitName != nullptr);
    if (found)
    {
        EXPECT_EQ(hit.node->GetName(), c.hitName);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
        // The normal points back toward the ray's origin, against its +z direction.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    }
}

// Mask -1 has every layer bit set, and UseGlobal lets the trigger count here, so the gate shadows
// the crate until triggers are ignored. Layers 3 and 5 together see the ball at 9.5 before the
// pillar at 14.5. A limit of 9 falls just short of the ball.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RaycastMaskTest,
    ::testing::Values(
        RayCase{"EverythingHitsTheTrigger", -1, 100, QueryTriggerInteraction::UseGlobal, "Gate", 2.5f},
        RayCase{"IgnoringTriggers", -1, 100, QueryTriggerInteraction::Ignore, "Crate", 4.5f},
        RayCase{"LayerThree", 1 << 3, 100, QueryTriggerInteraction::UseGlobal, "Ball", 9.5f},
        RayCase{"LayerFive", 1 << 5, 100, QueryTriggerInteraction::UseGlobal, "Pillar", 14.5f},
        RayCase{"TwoLayersNearestWins", (1 << 3) | (1 << 5), 100, QueryTriggerInteraction::UseGlobal, "Ball", 9.5f},
        RayCase{"EmptyMask", 0, 100, QueryTriggerInteraction::UseGlobal, nullptr, 0},
        RayCase{"TooShort", 1 << 3, 9.0f, QueryTriggerInteraction::UseGlobal, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorld, TurnedAndScaledBoxIsHitOnItsFace)
{
    BoxCollider& box = Add<BoxCollider>("Turned", {0, 0, 10}, 0);
    box.GetNode().SetEulerAngles({0, 45, 0});
    box.GetNode().SetLocalScale({2, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    // A 2 x 2 square turned 45 degrees reaches sqrt(2) toward the ray.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-4f);
    // The ray meets the box at its vertical edge, where both adjoining faces lean 45 degrees away,
    // so either normal has z = -0.7071.
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-4f);
    EXPECT_EQ(hit.collider, &box);
}

TEST_F(PhysicsWorld, RayStartingInsideSkipsThatShapeAndInactiveShapesAreMissed)
{
    // With radius 2 this sphere contains the ray's origin, so it must not be reported even though
    // it is closest.
    Add<SphereCollider>("Around", {0, 0, 0}, 0).radius = 2.0f;
    BoxCollider& far = Add<BoxCollider>("Far", {0, 0, 6}, 0);
    BoxCollider& near = Add<BoxCollider>("Near", {0, 0, 4}, 0);
    near.GetNode().SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &far);
    // The two ways to take a shape out are both covered: the near box through its node, this one
    // through the component.
    far.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
}

TEST_F(PhysicsWorld, CapsuleSideAndCapAreHit)
{
    CapsuleCollider& pillar = Add<CapsuleCollider>("Pillar", {0, 0, 0}, 0);
    // The height includes the round caps, so the capsule spans y = -2 to 2. A ray from x = -5 at y
    // = 1 meets the straight side at radius 0.5, after 4.5 units.
    pillar.height = 4.0f;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({-5, 1, 0}, {1, 0, 0}), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Ray({-5, 2.6f, 0}, {1, 0, 0}), hit));
}

// Sits on both nodes of the trigger test and notes the tag of the other side, so one list shows
// both how many entries there were and who was named.
class TagRecorder : public Behaviour, public TriggerReceiver
{
public:
    std::vector<std::string> tags;

    void OnTriggerEnter(Collider& other) override { tags.push_back(other.GetNode().GetTag()); }
};

TEST_F(PhysicsWorld, TriggerEnterIsToldOncePerEntryWithTheOtherTag)
{
    BoxCollider& door = Add<BoxCollider>("Door", {0, 0, 0}, 0);
    door.isTrigger = true;
    door.size = {2, 2, 2};
    TagRecorder& doorSide = door.GetNode().AddComponent<TagRecorder>();
    SphereCollider& walker = Add<SphereCollider>("Walker", {-5, 0, 0}, 0);
    walker.GetNode().SetTag("Player");
    TagRecorder& walkerSide = walker.GetNode().AddComponent<TagRecorder>();

    // The door spans x = -1 to 1 and the walker has radius 0.5. At -1.2 its edge reaches -0.7, the
    // first entry; 0 and 0.5 stay inside and add nothing; 5 leaves; the last 0 enters again. That
    // makes two entries.
    for (float x : {-5.0f, -1.2f, 0.0f, 0.5f, 5.0f, 0.0f})
    {
        walker.GetNode().SetPosition({x, 0, 0});
        engine.RunFrame(kStep);
    }
    EXPECT_EQ(doorSide.tags, (std::vector<std::string>{"Player", "Player"}));
    // The solid walker is told as well, and sees the door's default tag.
    EXPECT_EQ(walkerSide.tags, (std::vector<std::string>{"Untagged", "Untagged"}));
}

} // namespace
} // namespace engine
