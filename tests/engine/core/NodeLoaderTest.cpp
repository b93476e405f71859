/*
 * Checks how templates written as JSON become nodes with components, what is reported when they
 * are wrong, and how a live node is copied. The fixture registers Spinner; the tests then build
 * through Instantiate and inspect the returned tree, or the captured log when it returns null.
 * References between nodes matter most here: a template gives them as paths, while a copy has to
 * redirect those that point inside the copied tree.
 */
#include "engine/core/NodeLoader.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

using nlohmann::json;

struct Spinner : Behaviour
{
    float speed = 1.0f;
    std::string label;
    Ref<Node> target;
    std::vector<int> steps;

    // The names given here are the keys a template uses under "fields", and they reappear in
    // errors as "Spinner.speed". The four fields cover a number, a string, a node reference and a
    // list.
    static void Describe(TypeBuilder<Spinner>& type)
    {
        type.Field("speed", &Spinner::speed)
            .Field("label", &Spinner::label)
            .Field("target", &Spinner::target)
            .Field("steps", &Spinner::steps);
    }
};

class NodeLoaderTest : public ::testing::Test
{
protected:
    NodeLoaderTest() { _engine.GetTypes().Register<Spinner>("Spinner"); }

    Engine _engine;
};

TEST_F(NodeLoaderTest, BuildsTreeWithComponentsAndReferencesByPath)
{
    // The component on the root refers to "Arm/Hand", a node further down the same template, so
    // the reference can only be resolved once the children exist. Hand sits under an inactive
    // node, which must not keep the path from being found.
    const NodeTemplate& tree = _engine.GetAssets().AddTemplate(
        "spinner",
        {{"name", "Root"},
         {"position", {1, 2, 3}},
         {"components",
          {{{"type", "Spinner"},
            {"fields", {{"speed", 4.5}, {"label", "é"}, {"target", {{"node", "Arm/Hand"}}}, {"steps", {1, 2}}}}}}},
         {"children", {{{"name", "Arm"}, {"active", false}, {"children", {{{"name", "Hand"}}}}}}}});
    Node* root = _engine.Instantiate(tree, nullptr);
    ASSERT_NE(root, nullptr);
    auto* spinner = root->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->speed, 4.5f);
    EXPECT_EQ(spinner->label, "é");
    EXPECT_EQ(spinner->target.Get(), root->Find("Arm/Hand"));
    EXPECT_EQ(spinner->steps, (std::vector<int>{1, 2}));
    EXPECT_FALSE(root->Find("Arm")->IsActiveSelf());
    EXPECT_EQ(root->GetLocalPosition(), Vector3(1, 2, 3));
    // The root is active, so Awake has run by the time Instantiate returns, without a frame.
    EXPECT_TRUE(spinner->HasAwoken());
}

TEST_F(NodeLoaderTest, ErrorNamesFileNodePathAndField)
{
    // The errors below are expected, so they are kept out of the test output; LogCapture still
    // sees them.
    Log::SetEcho(false);
    LogCapture log;
    const NodeTemplate& tree = _engine.GetAssets().AddTemplate(
        "bad",
        {{"name", "Root"},
         {"children", {{{"name", "Arm"}, {"components", {{{"type", "Spinner"}, {"fields", {{"speed", "fast"}}}}}}}}}});
    EXPECT_EQ(_engine.Instantiate(tree, nullptr), nullptr);
    EXPECT_TRUE(
        log.Contains("template 'bad': node 'Root/Arm': field 'Spinner.speed': expected a number", LogLevel::Error));
    EXPECT_TRUE(_engine.GetScenes().GetActiveScene().GetRootNodes().empty()) << "a failed build leaves nothing";

    const NodeTemplate& unknown = _engine.GetAssets().AddTemplate(
        "unknown", {{"name", "Root"}, {"components", {{{"type", "Nope"}}}}, {"children", {{{"name", "X"}}}}});
    EXPECT_EQ(_engine.Instantiate(unknown, nullptr), nullptr);
    // An unknown type offers no field names, so the error gives the component's index in the list
    // instead.
    EXPECT_TRUE(log.ContainsText("node 'Root': field 'components[0]': unknown component type 'Nope'"));

    const NodeTemplate& dangling = _engine.GetAssets().AddTemplate(
        "dangling",
        {{"name", "Root"}, {"components", {{{"type", "Spinner"}, {"fields", {{"target", {{"node", "Gone"}}}}}}}}});
    EXPECT_EQ(_engine.Instantiate(dangling, nullptr), nullptr);
    EXPECT_TRUE(log.ContainsText("field 'Spinner.target': nothing of the field's type at 'Gone'"));

    // A field written beside "fields" instead of inside it would otherwise be lost without a word.
    const NodeTemplate& misplaced = _engine.GetAssets().AddTemplate(
        "misplaced", {{"name", "Root"}, {"colour", "red"}, {"components", {{{"type", "Spinner"}, {"speed", 3}}}}});
    EXPECT_EQ(_engine.Instantiate(misplaced, nullptr), nullptr);
    EXPECT_TRUE(log.ContainsText("node 'Root': field 'colour': a node has no such key"));
    // A single Instantiate reports both the stray node key and the stray component key, so the
    // check does not stop at the first mistake.
    EXPECT_TRUE(log.ContainsText("field 'components[0].speed': a component entry holds only"));
}

TEST_F(NodeLoaderTest, LiveCopyPointsInsideTheCopyAndKeepsOutsideReferences)
{
    Scene& scene = _engine.GetScenes().GetActiveScene();
    Node& outside = scene.CreateNode("Outside");
    Node& original = scene.CreateNode("Original");
    Node& inner = original.CreateChild("Inner");
    auto& a = original.AddComponent<Spinner>();
    // One reference points into the tree about to be copied and the other, on Inner, points out of
    // it. Only the first may change in the copy.
    a.target = Ref<Node>(inner);
    auto& b = inner.AddComponent<Spinner>();
    b.target = Ref<Node>(outside);
    b.speed = 9.0f;

    Node* copy = _engine.Instantiate(original, &outside);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParent(), &outside);
    // Must be the copy's own Inner; still pointing at the original's would tie the two trees
    // together.
    EXPECT_EQ(copy->GetComponent<Spinner>()->target.Get(), copy->Find("Inner"));
    // Outside is the copy's parent but not part of what was copied, so this reference stays as it
    // was.
    EXPECT_EQ(copy->Find("Inner")->GetComponent<Spinner>()->target.Get(), &outside);
    // The copy takes the value set at run time, 9, and not the field's default of 1.
    EXPECT_FLOAT_EQ(copy->Find("Inner")->GetComponent<Spinner>()->speed, 9.0f);
}

} // namespace
} // namespace engine
