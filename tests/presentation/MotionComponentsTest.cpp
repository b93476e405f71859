/*
 * Tests small presentation components by attaching each to a scene node, running frames or calling
 * its methods directly, and reading back the node, renderer, director or asset it should have
 * changed. The shared fixture gives every test its own engine with one frame already run, and
 * frame counts stand for time because the step is fixed. Component fields are set before the frame
 * or call that reads them. Cases for plain calculations and asset types stand outside the fixture,
 * and the screen size case puts back the static values it changes.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/VAssetLibrary.h"
#include "framework/VRefT.h"
#include "presentation/AnimEvents.h"
#include "presentation/CameraFacingBillboard.h"
#include "presentation/DynamicBindings.h"
#include "presentation/LookAt.h"
#include "presentation/Parabol.h"
#include "presentation/ParabolicTrajectory.h"
#include "presentation/PresentationFxTypes.h"
#include "presentation/RagdollController.h"
#include "presentation/Scroll_textures.h"
#include "presentation/SetMeshRendererSortingLayer.h"
#include "presentation/SimpleSyncTransform.h"
#include "presentation/TriggerEvent.h"
#include "presentation/UpdateReference.h"
#include "presentation/VRefGroup.h"
#include "presentation/World2UI.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

// Seconds per frame: Frames(60) advances one second and Frames(6) a tenth, apart from rounding.
constexpr double kFrame = 1.0 / 60.0;

// GoogleTest builds a new fixture for each test, so nodes and components made in one test are not
// seen by the next.
class MotionComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        // Runs the engine's first frame before the test has any nodes, so that it is not counted
        // among the frames a test asks for.
        _engine.RunFrame(kFrame);
    }

    // Names need not be unique: the first test makes two nodes called "text" in the same scene.
    engine::Node& MakeNode(const char* name) { return _engine.GetScenes().GetActiveScene().CreateNode(name); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            _engine.RunFrame(kFrame);
        }
    }

    engine::Engine _engine;
};

// Triggers the same event twice under each setting. With cleanAfterTrigger the first trigger uses
// the action up and the count stays at 1; without it both triggers run the action and the count is
// 2.
TEST_F(MotionComponentsTest, AnimEventsRunCodeActionsForOnePlaybackUnlessKept)
{
    for (bool clean : {true, false})
    {
        auto& events = MakeNode("text").AddComponent<AnimEvents>();
        events.cleanAfterTrigger = clean;
        int runs = 0;
        // The action holds a reference to this pass's counter, so it must not be triggered once
        // the pass has ended.
        events.AddActionEvent("finish", Action([&runs] { ++runs; }), false);
        events.Trigger("finish");
        events.Trigger("finish");
        EXPECT_EQ(runs, clean ? 1 : 2) << "cleanAfterTrigger " << clean;
    }
}

// Covers the last argument of AddActionEvent: false appends even when the action is already
// listed, true leaves a single listing.
TEST_F(MotionComponentsTest, AnimEventsResetAddListsAnActionOnce)
{
    auto& events = MakeNode("text").AddComponent<AnimEvents>();
    events.cleanAfterTrigger = false;
    int runs = 0;
    // One Action object is used for all three additions, so the listings differ only in how they
    // were added.
    Action action([&runs] { ++runs; });
    events.AddActionEvent("finish", action, false);
    events.AddActionEvent("finish", action, false);
    events.Trigger("finish");
    EXPECT_EQ(runs, 2) << "without reset the same action is listed twice";

    runs = 0;
    // Two listings exist already. Adding with true leaves one rather than three, so the next
    // trigger counts 1.
    events.AddActionEvent("finish", action, true);
    events.Trigger("finish");
    EXPECT_EQ(runs, 1);

    // Neither of the next triggers may change the count: "finish" has lost its actions and
    // "unknown" was never added.
    events.RemoveAllAction("finish");
    events.Trigger("finish");
    events.Trigger("unknown");
    EXPECT_EQ(runs, 1);
    // Triggering an unknown name must not create an entry for it, so a lookup with false still
    // finds nothing.
    EXPECT_EQ(events.Get("unknown", false), nullptr);
}

// A clip event passes two strings: the function name decides whether the component reacts, and the
// parameter names the event to trigger.
TEST_F(MotionComponentsTest, AnimEventsTakeClipEventsNamedTrigger)
{
    engine::Node& node = MakeNode("text");
    auto& events = node.AddComponent<AnimEvents>();
    int runs = 0;
    events.AddActionEvent("finish", Action([&runs] { ++runs; }), false);
    // The parameter matches a listed event, so only the function name can be the reason nothing
    // runs.
    events.OnClipEvent(engine::ClipEvent{.time = 0.0f, .function = "Other", .parameter = "finish"});
    EXPECT_EQ(runs, 0);
    events.OnClipEvent(engine::ClipEvent{.time = 0.0f, .function = "Trigger", .parameter = "finish"});
    EXPECT_EQ(runs, 1);
}

// An action changes the event store while the component is still inside Trigger for "first". The
// running action and the entries already stored must survive that growth.
TEST_F(MotionComponentsTest, AnActionMayAddEventsWhileItRuns)
{
    auto& events = MakeNode("text").AddComponent<AnimEvents>();
    int later = 0;
    events.AddActionEvent(
        "first",
        Action([&] {
            // Many additions in one call, so that a container which moves its entries when it
            // grows would do so while the action runs.
            for (int i = 0; i < 40; ++i)
            {
                events.AddActionEvent("e" + std::to_string(i), Action([&later] { ++later; }), false);
            }
        }),
        false);
    events.Trigger("first");
    // The last name added: reaching it shows that the loop ran to its end and its entries were
    // kept.
    events.Trigger("e39");
    EXPECT_EQ(later, 1);
}

// Follows a jump of one second from its start values to its landing. Covering 2 units in 1 s needs
// 2 units/s across, and rising and falling within 1 s needs 9.81 * 1 / 2 = 4.905 upward.
TEST_F(MotionComponentsTest, ParabolicJumpPeaksMidwayAndLandsExactly)
{
    // Set explicitly because the expected upward speed and the peak height are worked out from
    // this value.
    engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
    engine::Node& node = MakeNode("fighter");
    auto& jump = node.AddComponent<ParabolicTrajectory>();
    Frames(1);
    jump.SetJump({0, 0, 0}, {2, 0, 0});
    EXPECT_NEAR(jump.startVelocity.x, 2.0f, 1e-5f);
    EXPECT_NEAR(jump.startVelocity.y, 4.905f, 1e-5f);
    // Halfway: 4.905 * 0.5 - 0.5 * 9.81 * 0.25 = 2.4525 - 1.22625 = 1.22625.
    EXPECT_NEAR(jump.PositionAt(0.5f).y, 1.22625f, 1e-5f);

    Frames(30);
    // Looser than the check above, because the time is now the sum of thirty frame steps.
    EXPECT_NEAR(node.GetPosition().y, 1.22625f, 1e-3f);
    EXPECT_FALSE(jump.isDone);
    Frames(30);
    EXPECT_TRUE(jump.isDone);
    // Compared exactly: the node must stand on the end point itself, not on a computed point close
    // to it.
    EXPECT_EQ(node.GetPosition(), engine::Vector3(2, 0, 0));
    // Further frames must not carry the node on along the curve below the landing point.
    Frames(5);
    EXPECT_EQ(node.GetPosition(), engine::Vector3(2, 0, 0));
}

// A flight time of zero would mean dividing the distance by zero to get a speed. The jump must
// instead finish on the next frame, exactly on its end point.
TEST_F(MotionComponentsTest, ParabolicJumpOfNoTimeLandsAtOnce)
{
    engine::Node& node = MakeNode("fighter");
    auto& jump = node.AddComponent<ParabolicTrajectory>();
    jump.timeOfFlight = 0.0f;
    jump.SetJump({0, 0, 0}, {3, 1, 0});
    Frames(1);
    EXPECT_TRUE(jump.isDone);
    EXPECT_EQ(node.GetPosition(), engine::Vector3(3, 1, 0));
}

// Start and end height 0 with a peak of 1 give y = 4t - 4t^2. At t = 0.5 that is 2 - 1 = 1 with a
// vertical speed of 4 - 8 * 0.5 = 0, and at t = 1 it is back at 0.
TEST(ParabolTest, UnitJumpOfHeightOne)
{
    Parabol p = Parabol::Calculate(0.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(p.v0, 4.0f);
    EXPECT_FLOAT_EQ(p.g, -8.0f);
    EXPECT_FLOAT_EQ(p.GetY(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(p.GetVY(0.5f), 0.0f);
    EXPECT_NEAR(p.GetY(1.0f), 0.0f, 1e-6f);
}

// Checks the rotation with the component's default locks first, then with all three axes locked.
TEST_F(MotionComponentsTest, LookAtWithYawLockedKeepsPitch)
{
    engine::Node& target = MakeNode("camera");
    target.SetPosition({0, 10, -10});
    engine::Node& node = MakeNode("bubble");
    auto& look = node.AddComponent<SDK::LookAt>();
    look.lookingTarget = engine::Ref<engine::Node>(target);
    look.LookAtUpdate();
    engine::Vector3 euler = node.GetEulerAngles();
    // The target lies straight along -z, which would be a yaw of 180. The test has set no lock
    // yet, so 135 comes from the component's own defaults.
    EXPECT_NEAR(euler.y, 135.0f, 1e-3f);
    // Ten up and ten across make 45 degrees; looking up is a negative pitch, which reads back as
    // 360 - 45 = 315.
    EXPECT_NEAR(euler.x, 315.0f, 1e-2f) << "pitch up toward the camera, 45 degrees";
    EXPECT_NEAR(euler.z, 0.0f, 1e-2f);

    // With x and z locked as well, every angle comes from lockRotation and the target's position
    // no longer matters.
    look.lockRotationX = look.lockRotationZ = true;
    look.lockRotation = {30, 60, 90};
    look.CalculateTranslate();
    // Rotations are compared instead of angles, since one rotation can be read back as different
    // Euler triples.
    EXPECT_TRUE(engine::math::Approximately(node.GetRotation(), engine::math::FromEulerDegrees({30, 60, 90})));
}

// Takes a model from animated to ragdoll: the bodies must go from kinematic to simulated, the
// animators must stop, and each switch to ragdoll pushes the body with a partly random impulse.
TEST_F(MotionComponentsTest, RagdollSwitchesBodiesAndAnimatorsAndPushes)
{
    engine::Node& model = MakeNode("mob");
    auto& ragdoll = model.AddComponent<RagdollController>();
    auto& body = model.CreateChild("hips").AddComponent<engine::Rigidbody>();
    auto& animator = model.AddComponent<engine::Animator>();
    // Must follow the creation of the body and the animator, because UpdateStatus works on what
    // was collected. The body sits on a child and the animator on the model itself, so both places
    // are searched.
    ragdoll.CollectValue();
    ASSERT_EQ(ragdoll._arrRigidbodyInModel.size(), 1u);
    ASSERT_EQ(ragdoll._arrAnimator.size(), 1u);

    // Animated state: the animator moves the model, so the body must neither fall nor answer to
    // forces.
    ragdoll.UpdateStatus(false);
    EXPECT_FALSE(body.useGravity);
    EXPECT_TRUE(body.isKinematic);
    EXPECT_TRUE(animator.IsEnabled());

    ragdoll.useForce = true;
    ragdoll.forcePower = 25.0f;
    ragdoll.directionForce = {0.0f, 0.7f, -0.4f};
    engine::Vector3 impulse = ragdoll.Impulse(0.1f);
    // Facing +z: ((0 * -0.4 + 0.1) * 25, 0.7 * 25, 1 * -0.4 * 25).
    EXPECT_NEAR(impulse.x, 2.5f, 1e-5f);
    EXPECT_NEAR(impulse.y, 17.5f, 1e-5f);
    EXPECT_NEAR(impulse.z, -10.0f, 1e-5f);

    // Fixes the random sideways part of the push so that the last check can draw the same number
    // again.
    _engine.GetRandom().Seed(7);
    ragdoll.UpdateStatus(true);
    EXPECT_TRUE(body.useGravity);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_FALSE(animator.IsEnabled());
    // Read without running a frame, so gravity has not acted yet. The impulse appears unscaled as
    // velocity, as it does for a mass of 1.
    engine::Vector3 velocity = body.GetVelocity();
    EXPECT_NEAR(velocity.y, 17.5f, 1e-4f);
    EXPECT_NEAR(velocity.z, -10.0f, 1e-4f);
    // The sideways offset lies within -0.25 to 0.25 and is multiplied by the power of 25, hence at
    // most 6.25 either way.
    EXPECT_GE(velocity.x, -6.25f);
    EXPECT_LE(velocity.x, 6.25f);
    // The same seed gives the same first draw. This holds only while UpdateStatus makes this draw
    // first and over this same range.
    _engine.GetRandom().Seed(7);
    EXPECT_NEAR(velocity.x, ragdoll.Impulse(_engine.GetRandom().Range(-0.25f, 0.25f)).x, 1e-5f);
}

// Checks which object wins for each key when a copied node takes over the bindings: an attached
// object goes before the authored target, and the target is used when nothing is attached.
TEST_F(MotionComponentsTest, DynamicBindingsRebindTracksAndReferences)
{
    engine::Node& copy = MakeNode("equipment");
    auto& director = copy.AddComponent<engine::PlayableDirector>();
    director.tracks = {{.name = "one", .clips = {}}, {.name = "two", .clips = {}}, {.name = "three", .clips = {}}};
    engine::Node& authored = MakeNode("authored");
    engine::Node& dummyOne = copy.CreateChild("dummyOne");
    engine::Node& dummyTwo = copy.CreateChild("dummyTwo");
    engine::Node& published = MakeNode("published");
    VRef_SceneObject reference;
    reference.currentRef(&published);

    auto& bindings = copy.AddComponent<DynamicBindings>();
    bindings.playableDirector = engine::Ref<engine::PlayableDirector>(director);
    // Three situations: an attached object that overrides the target, a target alone, and a key
    // that no track carries.
    bindings.listTracks = {
        {.key = "one",
         .target = engine::Ref<engine::Object>(authored),
         .componentAttach = engine::Ref<engine::Object>(dummyOne)},
        {.key = "two", .target = engine::Ref<engine::Object>(dummyTwo), .componentAttach = {}},
        {.key = "missing", .target = engine::Ref<engine::Object>(authored), .componentAttach = {}}};
    // References follow the same order, but the override is an asset, and it is the object
    // currently published in it that gets bound.
    bindings.listRefs = {
        {.key = "positionOne", .target = engine::Ref<engine::Object>(authored), .valueAttachRef = {}},
        {.key = "positionTwo",
         .target = engine::Ref<engine::Object>(authored),
         .valueAttachRef = engine::Ref<VAsset>(reference)}};
    bindings.SwapOwner();

    EXPECT_EQ(director.GetGenericBinding(0), &dummyOne);
    EXPECT_EQ(director.GetGenericBinding(1), &dummyTwo);
    // The "missing" entry sits at index 2, as track "three" does, yet the track stays unbound:
    // entries are matched by name, not by position.
    EXPECT_EQ(director.GetGenericBinding(2), nullptr);
    EXPECT_EQ(director.GetReferenceValue("positionOne"), &authored);
    EXPECT_EQ(director.GetReferenceValue("positionTwo"), &published);

    // Refresh turns three entries into two although the director has three tracks, so it neither
    // keeps every old entry nor makes one for each track. The attachment set on "one" has to
    // survive it.
    bindings.Refresh();
    ASSERT_EQ(bindings.listTracks.size(), 2u);
    EXPECT_EQ(bindings.listTracks[0].key, "one");
    EXPECT_EQ(bindings.listTracks[0].componentAttach.Get(), &dummyOne);
    EXPECT_EQ(bindings.listTracks[1].componentAttach.Get(), nullptr);
}

// The first half follows a target, the second has none and must end with the component gone.
TEST_F(MotionComponentsTest, SyncFollowsOnTheGroundAndWithoutATargetRemovesItself)
{
    engine::Node& target = MakeNode("customer");
    target.SetPosition({4, 9, -2});
    engine::Node& node = MakeNode("shadow");
    node.SetPosition({0, 0.1f, 0});
    auto& sync = node.AddComponent<SimpleSyncTransform>();
    sync.transformTarget = engine::Ref<engine::Node>(target);
    Frames(1);
    // x and z come from the target while y stays at the node's own 0.1; the target's height of 9
    // is ignored.
    EXPECT_EQ(node.GetPosition(), engine::Vector3(4, 0.1f, -2));

    // Created after the first half, so that only messages from the orphan are counted.
    engine::LogCapture log;
    engine::Node& orphan = MakeNode("orphan");
    // A Ref tests false once its component is destroyed, whereas a plain C++ reference would be
    // left dangling.
    engine::Ref<SimpleSyncTransform> lost(orphan.AddComponent<SimpleSyncTransform>());
    Frames(2);
    EXPECT_TRUE(log.Contains("Hey miss ref in prefab + orphan", engine::LogLevel::Error));
    // Two frames ran but one error was logged, so the component does not report again on the
    // second frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(lost);
}

// Activation publishes the object into the asset without a frame having to run, and LinkRef
// repeats the publishing on demand.
TEST_F(MotionComponentsTest, PublishersWriteTheirObjectIntoTheAsset)
{
    engine::Node& node = MakeNode("camera");
    VRef_SceneObject reference;
    // Inactive while the fields are filled in, so that activation finds both the asset and the
    // component set.
    node.SetActive(false);
    auto& publisher = node.AddComponent<UpdateReference>();
    publisher.asset = engine::Ref<VAsset>(reference);
    publisher.component = engine::Ref<engine::Object>(node);
    node.SetActive(true);
    EXPECT_EQ(reference.currentRef(), &node);
    // Publishing an empty component clears the asset instead of leaving the old node in it.
    publisher.component = nullptr;
    publisher.LinkRef();
    EXPECT_EQ(reference.currentRef(), nullptr);
}

// Calls the handler directly, so no physics step is needed. The trigger's tag is left at its
// default, which the second call shows to be "Player".
TEST_F(MotionComponentsTest, TriggerEventRaisesOnlyForItsTag)
{
    engine::Node& zone = MakeNode("zone");
    auto& trigger = zone.AddComponent<TriggerEvent>();
    VEvent entered;
    int raised = 0;
    entered.AddListener(Action([&raised] { ++raised; }));
    trigger.eventTrigger = engine::Ref<VEvent>(entered);
    engine::Node& other = MakeNode("car");
    auto& collider = other.AddComponent<engine::BoxCollider>();
    // The car does not have the tag yet, so this entry must not raise the event.
    trigger.OnTriggerEnter(collider);
    other.SetTag("Player");
    trigger.OnTriggerEnter(collider);
    EXPECT_EQ(raised, 1);
}

TEST_F(MotionComponentsTest, AScrollingTextureOffsetAccumulatesAndWraps)
{
    engine::Node& node = MakeNode("water");
    auto& renderer = node.AddComponent<engine::MeshRenderer>();
    auto& scroll = node.AddComponent<Scroll_textures>();
    scroll.scrollX = 0.6f;
    scroll.scrollY = -0.3f;
    // Found as soon as the component is added, before any frame, which is why the renderer is
    // added first.
    ASSERT_EQ(scroll.mat.Get(), &renderer) << "the renderer on its own node";
    Frames(60);
    // One second: 0.6 across, and -0.3 kept within 0..1 as 0.7.
    EXPECT_NEAR(renderer.textureOffset.x, 0.6f, 1e-3f);
    EXPECT_NEAR(renderer.textureOffset.y, 0.7f, 1e-3f);
    Frames(60);
    // After two seconds: 1.2 wraps to 0.2, and -0.6 wraps to 0.4.
    EXPECT_NEAR(renderer.textureOffset.x, 0.2f, 1e-3f);
    EXPECT_NEAR(renderer.textureOffset.y, 0.4f, 1e-3f);
}

// The values are set after the component is added but before its first frame, and one frame is
// enough to copy them to the renderer. That renderer is a sprite here, so the component is not
// limited to meshes.
TEST_F(MotionComponentsTest, ASortingLayerIsSetOnTheRendererWhenItStarts)
{
    engine::Node& node = MakeNode("sign");
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    auto& layer = node.AddComponent<SetMeshRendererSortingLayer>();
    layer.sortingLayerName = "Effects";
    layer.sortingOrder = 3;
    Frames(1);
    EXPECT_EQ(sprite.sortingLayerName, "Effects");
    EXPECT_EQ(sprite.sortingOrder, 3);
}

// The label copies the camera's rotation on its first frame and then at intervals of 0.1 s, about
// six frames, until it is disabled by becoming invisible.
TEST_F(MotionComponentsTest, ABillboardTurnsLikeTheMainCameraEveryTenthOfASecond)
{
    engine::Node& eye = MakeNode("Main");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    eye.SetEulerAngles({30.0f, 45.0f, 0.0f});
    engine::Node& label = MakeNode("label");
    auto& billboard = label.AddComponent<CameraFacingBillboard>();
    Frames(1);
    EXPECT_EQ(billboard.m_Camera.Get(), engine::Camera::GetMain());
    EXPECT_TRUE(engine::math::Approximately(label.GetRotation(), eye.GetRotation(), 0.05f));
    eye.SetEulerAngles({0.0f, 90.0f, 0.0f});
    // Two frames are about 0.03 s, well inside the interval, so the label still has the old
    // rotation.
    Frames(2);
    EXPECT_FALSE(engine::math::Approximately(label.GetRotation(), eye.GetRotation(), 0.05f)) << "not before 0.1 s";
    // Eight frames, about 0.13 s, have now passed since the camera turned, so one interval has
    // surely ended.
    Frames(6);
    EXPECT_TRUE(engine::math::Approximately(label.GetRotation(), eye.GetRotation(), 0.05f));
    billboard.OnBecameInvisible();
    EXPECT_FALSE(billboard.IsEnabled());
    eye.SetEulerAngles({0.0f, 0.0f, 0.0f});
    // About 0.2 s, long enough for two more turns if the disabled component were still working.
    Frames(12);
    EXPECT_FALSE(engine::math::Approximately(label.GetRotation(), eye.GetRotation(), 0.05f));
}

// The anchor centre is ((0 + 1) / 2, (0 + 0.5) / 2) = (0.5, 0.25). On a 1080 by 1920 screen the
// point moves by (540, 480).
TEST(World2UITest, ScreenPointsMoveByTheAnchorCentreTimesTheScreenSize)
{
    engine::Engine engine;
    auto& rect = engine.GetScenes().GetActiveScene().CreateNode("ui").AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.5f};
    // Relies on both static sizes being 0 when the test starts, which makes the shift zero.
    EXPECT_EQ(World2UI::Screen2UI(rect, {100.0f, 50.0f}), engine::Vector2(100.0f, 50.0f)) << "sizes unset: 0";
    World2UI::ScreenWidth = 1080;
    World2UI::ScreenHeight = 1920;
    EXPECT_EQ(World2UI::Screen2UI(rect, {100.0f, 50.0f}), engine::Vector2(100.0f - 540.0f, 50.0f - 480.0f));
    auto& camera = engine.GetScenes().GetActiveScene().CreateNode("eye").AddComponent<engine::Camera>();
    const engine::Vector3 screen = camera.WorldToScreenPoint({0.0f, 0.0f, 10.0f});
    // The world version must equal projecting through the camera and then converting, with the
    // depth dropped.
    EXPECT_EQ(
        World2UI::ChangeWorld2UI(camera, {0.0f, 0.0f, 10.0f}, rect), World2UI::Screen2UI(rect, {screen.x, screen.y}));
    // The sizes are static and outlive this test, so they go back to the unset state that its
    // first check needs.
    World2UI::ScreenWidth = 0;
    World2UI::ScreenHeight = 0;
}

// Checks that the group's class info lists its fields in a fixed order and reads them from the
// live value.
TEST(VRefGroupTest, TheGroupAssetMirrorsItsFourReferencesAsChildAssets)
{
    engine::Engine engine;
    auto& library = engine.GetService<VAssetLibrary>();
    // Registers the asset types with the library before one of them is added.
    RegisterPresentationAssetTypes(library);
    auto& group = library.Add<VRefGroupAsset>("group");
    EXPECT_EQ(group.classInfo().fieldIds, (std::vector<std::string>{"pTransform", "cTransform", "cMono", "animator"}));
    engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("model");
    auto& animator = node.AddComponent<engine::Animator>();
    // Written straight into the value and read back through the class info below, so the field
    // lookup must see the current content and not an earlier copy.
    group.Value()->animator = engine::Ref<engine::Animator>(&animator);
    EXPECT_EQ(
        group.classInfo().GetFieldValue("animator", *group.Value()).Cast<engine::Ref<engine::Animator>>().Get(),
        &animator);
}

} // namespace
} // namespace game
