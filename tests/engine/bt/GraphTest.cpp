/*
 * Builds trees from JSON graphs and checks where a task's fields get their values: from a tree
 * variable of the same name, from a variable or global named in the graph, or from a literal. A
 * table of faulty graphs pins the exact error for each, which gives the file, the node's path or
 * variable, and what is wrong. The last tests go through real files: they write a graph to a
 * temporary assets folder, start an engine on it, register the types and then load and tick.
 */
#include "../core/TestAssets.h"
#include "TestTasks.h"
#include "engine/bt/GraphBuilder.h"
#include "engine/bt/Wait.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

namespace engine::testing
{
namespace
{

using nlohmann::json;

json IntVariable(const std::string& name, int value)
{
    return {{"name", name}, {"type", "int"}, {"value", value}};
}

TEST_F(TreeTest, FieldsBindToVariablesByName)
{
    json graph = {
        {"variables", {IntVariable("ticks", 0), IntVariable("other", 50)}},
        {"root",
         Parent(
             "Parallel",
             {{{"type", "CountTicks"}},                                // same name: bound without saying so
              {{"type", "CountTicks"}, {"ticks", {{"var", "other"}}}}, // renamed binding
              {{"type", "CountTicks"}, {"ticks", 5}}})}};              // a literal: its own value
    BehaviorTree& tree = MakeTree(graph);
    // Each tick adds 1 through each of the three tasks: ticks goes from 0 to 2, other from 50 to
    // 52 and the literal from 5 to 7.
    Tick(tree, 2);
    EXPECT_EQ(tree.GetVariable("ticks")->Get<int>(), 2);
    EXPECT_EQ(tree.GetVariable("other")->Get<int>(), 52);
    // A path counts children from 0, so "root/2" is the third task of the parallel.
    auto* literal = dynamic_cast<CountTicks*>(tree.FindTask("root/2"));
    ASSERT_NE(literal, nullptr);
    // A literal belongs to its task alone. It has the same field name as the variable, yet its
    // changes do not reach the tree, whose ticks stays at 2.
    EXPECT_FALSE(literal->ticks.IsBound());
    EXPECT_EQ(literal->ticks.Get(), 7);
    EXPECT_EQ(dynamic_cast<CountTicks*>(tree.FindTask("root/1"))->ticks.GetBoundName(), "other");
}

TEST_F(TreeTest, CodeReadsAndWritesVariablesByName)
{
    json graph = {
        {"variables", {IntVariable("goToLockerRoom", 0)}},
        {"root", {{"type", "CompareSharedInt"}, {"variable", {{"var", "goToLockerRoom"}}}, {"compareTo", 1}}}};
    BehaviorTree& tree = MakeTree(graph);
    // Set before the first tick, so the comparison already sees 1 and succeeds.
    EXPECT_TRUE(tree.SetVariableValue("goToLockerRoom", 1));
    EXPECT_EQ(Tick(tree, 1), "S");

    LogCapture log;
    // An unknown name is refused with a message and not added as a new variable.
    EXPECT_FALSE(tree.SetVariableValue("goToLockerRom", 1));
    // The type has to match exactly: a bool is not converted to an int, and the variable keeps the
    // 1 set above.
    EXPECT_FALSE(tree.SetVariableValue("goToLockerRoom", true));
    EXPECT_TRUE(log.ContainsText("BehaviorTree on 'Npc' has no variable 'goToLockerRom'"));
    EXPECT_TRUE(log.ContainsText("variable 'goToLockerRoom' is a int, not a bool"));
    EXPECT_EQ(tree.GetVariable("goToLockerRoom")->Get<int>(), 1);
}

TEST_F(TreeTest, CompareSharedBoolFailsOnADifferentValue)
{
    json graph = {
        {"variables", {{{"name", "outOfTimeShopping"}, {"type", "bool"}, {"value", false}}}},
        {"root", {{"type", "CompareSharedBool"}, {"variable", {{"var", "outOfTimeShopping"}}}, {"compareTo", true}}}};
    // The variable is false and the task compares it with true. A different value is an ordinary
    // failure, not an error.
    EXPECT_EQ(Tick(MakeTree(graph), 1), "F");
}

struct RefusalCase
{
    const char* name;
    json graph;
    // Compared as a whole, so a change to the parser's wording has to be made here too.
    std::string error;
};

class RefusalTest : public TreeTest, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(RefusalTest, NamesTheFileTheNodeAndTheName)
{
    std::string error;
    // A refused graph gives a null result together with the message; a tree is not built in part.
    EXPECT_EQ(Parse(GetParam().graph, &error), nullptr);
    EXPECT_EQ(error, GetParam().error);
}

// Each row has one thing wrong. In SameNameOfAnotherType the graph binds nothing itself: the field
// ticks would bind by name, but the variable is a float, so the graph is refused instead of
// leaving the field unbound without a word. In UnknownTaskType the bad task is the second child,
// hence 'root/1', while a fault in the root is reported as 'root'. A faulty variable is reported
// by its index and name, as it belongs to no node.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RefusalTest,
    ::testing::Values(
        RefusalCase{
            "UnknownTaskType",
            {{"root", Parent("Sequence", {Leaf("a", "S"), {{"type", "CustomerIdelTask"}}})}},
            "test.json: node 'root/1': unknown task type \"CustomerIdelTask\""},
        RefusalCase{
            "UnknownVariable",
            {{"variables", {IntVariable("ticks", 0)}},
             {"root", Parent("Sequence", {{{"type", "CountTicks"}, {"ticks", {{"var", "tick"}}}}})}},
            "test.json: node 'root/0': field 'ticks': unknown variable \"tick\""},
        RefusalCase{
            "VariableOfAnotherType",
            {{"variables", {{{"name", "flag"}, {"type", "bool"}}}},
             {"root", {{"type", "CountTicks"}, {"ticks", {{"var", "flag"}}}}}},
            "test.json: node 'root': field 'ticks': is a shared int but variable \"flag\" is a bool"},
        RefusalCase{
            "SameNameOfAnotherType",
            {{"variables", {{{"name", "ticks"}, {"type", "float"}}}}, {"root", {{"type", "CountTicks"}}}},
            "test.json: node 'root': field 'ticks': is a shared int but the tree variable of that name is a float; "
            "bind the field explicitly"},
        RefusalCase{
            "UnknownGlobal",
            {{"root", {{"type", "Wait"}, {"waitTime", {{"global", "r07TimeProcess"}}}}}},
            "test.json: node 'root': field 'waitTime': unknown global variable \"r07TimeProcess\""},
        RefusalCase{
            "UnknownField",
            {{"root", {{"type", "Wait"}, {"duration", 2}}}},
            "test.json: node 'root': field 'duration': Wait has no such field"},
        RefusalCase{
            "BadLiteral",
            {{"root", {{"type", "Wait"}, {"waitTime", "long"}}}},
            "test.json: node 'root': field 'waitTime': expected a number"},
        RefusalCase{
            "DecoratorWithoutChild",
            {{"root", Parent("Inverter", {})}},
            "test.json: node 'root': Inverter is a decorator and needs exactly one child"},
        RefusalCase{
            "ChildrenOnALeaf",
            {{"root", Parent("Wait", {Leaf("a", "S")})}},
            "test.json: node 'root': Wait is not a composite or decorator and takes no children"},
        RefusalCase{
            "AbortOnADecorator",
            {{"root", Parent("Inverter", {Leaf("a", "S")}, {{"abort", "self"}})}},
            "test.json: node 'root': \"abort\" is only for composites; Inverter is not one"},
        RefusalCase{
            "BadVariableType",
            {{"variables", {{{"name", "x"}, {"type", "double"}}}}, {"root", Leaf("a", "S")}},
            "test.json: variable 0 'x': \"type\" must be \"bool\", \"int\", \"float\", \"vector3\" or \"object\""},
        RefusalCase{"NoRoot", json::object(), "test.json: missing \"root\""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(TreeTest, GlobalsAreFloatsByNameSharedByEveryTree)
{
    std::string error;
    // Must come before the tree is made, because a graph that names an unknown global is refused.
    ASSERT_TRUE(Manager().LoadGlobals({{"floats", {{"r04TimeProcess", 5.0}}}}, "globals.json", &error)) << error;
    EXPECT_TRUE(Manager().HasGlobalFloat("r04TimeProcess"));
    EXPECT_FALSE(Manager().HasGlobalFloat("r07TimeProcess"));
    // Setting does not create: a misspelt name returns false and is still unknown afterwards.
    EXPECT_FALSE(Manager().SetGlobalFloat("r07TimeProcess", 1.0f));
    EXPECT_FALSE(Manager().HasGlobalFloat("r07TimeProcess"));

    BehaviorTree& tree = MakeTree({{"type", "Wait"}, {"waitTime", {{"global", "r04TimeProcess"}}}});
    Tick(tree, 1);
    auto* wait = dynamic_cast<Wait*>(tree.FindTask("root"));
    ASSERT_NE(wait, nullptr);
    EXPECT_FLOAT_EQ(wait->waitTime.Get(), 5.0f);
    // The field reads through to the global and holds no copy, so the change from 5.0 to 2.5 shows
    // in a wait that has already started.
    EXPECT_TRUE(Manager().SetGlobalFloat("r04TimeProcess", 2.5f));
    EXPECT_FLOAT_EQ(wait->waitTime.Get(), 2.5f);
}

TEST_F(TreeTest, TaskNameTakenByAnotherTypeIsRefused)
{
    struct Napper : Behaviour
    {};

    // The name is taken first by a component type, so the task registration below meets an
    // existing entry.
    _engine.GetTypes().Register<Napper>("Napper");
    LogCapture log;
    Manager().RegisterTask<CountTicks>("Napper");
    EXPECT_EQ(Manager().FindTaskType("Napper"), nullptr);
    EXPECT_TRUE(
        log.ContainsText("Task type \"Napper\" cannot be registered: the name is taken by another registered type"));
    // The first registration must be left as it was: the entry still has the function that creates
    // the component.
    EXPECT_NE(_engine.GetTypes().Find("Napper")->createComponent, nullptr);
}

TEST(GraphFileTest, TemplatesCarryTreesWhoseGraphsLoadFromTheAssets)
{
    Log::SetEcho(false);
    TempFolder assets;
    assets.WriteJson("bt/npc.json", {{"variables", {IntVariable("ticks", 3)}}, {"root", {{"type", "CountTicks"}}}});
    assets.WriteJson("bt/globals.json", {{"floats", {{"r01TimeProcess", 4.0}}}});
    // The template holds only the graph's name, "npc", which stands for bt/npc.json.
    assets.WriteJson(
        "templates/npc.json",
        {{"name", "Npc"}, {"components", {{{"type", "BehaviorTree"}, {"fields", {{"graph", "npc"}}}}}}});
    Engine engine({.assetsDir = assets.Path()});
    // Both registrations must come before Instantiate: the template names BehaviorTree as a
    // component type, and its graph names CountTicks as a task.
    RegisterBehaviorTreeTypes(engine);
    engine.GetService<BehaviorManager>().RegisterTask<CountTicks>("CountTicks");

    Node* npc = engine.Instantiate("npc", nullptr);
    ASSERT_NE(npc, nullptr);
    engine.GetService<BehaviorManager>().Tick();
    // The graph starts ticks at 3 and the single tick adds 1.
    EXPECT_EQ(npc->GetComponent<BehaviorTree>()->GetVariable("ticks")->Get<int>(), 4);
    EXPECT_TRUE(engine.GetService<BehaviorManager>().HasGlobalFloat("r01TimeProcess"));
}

TEST(GraphFileTest, BadGraphFileIsRefusedAndTheTreeDoesNotRun)
{
    Log::SetEcho(false);
    TempFolder assets;
    assets.WriteJson("bt/npc.json", {{"root", {{"type", "Sequence"}, {"children", {{{"type", "Nope"}}}}}}});
    Engine engine({.assetsDir = assets.Path()});
    RegisterBehaviorTreeTypes(engine);
    LogCapture log;
    std::string error;
    EXPECT_EQ(engine.GetService<BehaviorManager>().LoadGraph("npc", &error), nullptr);
    // Only part of the message is matched, so a folder path in front of npc.json does not matter.
    EXPECT_NE(error.find("npc.json: node 'root/0': unknown task type \"Nope\""), std::string::npos) << error;
    // An id that contains a path is refused for its form, with a message of its own, and is not
    // used to look outside the graph folder.
    EXPECT_EQ(engine.GetService<BehaviorManager>().LoadGraph("../npc", &error), nullptr);
    EXPECT_EQ(error, "behaviour-tree graph id \"../npc\" is not a plain file name");

    Node& node = engine.GetScenes().GetActiveScene().CreateNode("Npc");
    auto& tree = node.AddComponent<BehaviorTree>();
    tree.graph = "npc";
    // The component was added before its graph was named. Switching the node off and on gives it
    // an activation with the graph set.
    node.SetActive(false);
    node.SetActive(true);
    engine.GetService<BehaviorManager>().Tick();
    // A tree without a usable graph stays inactive, and ticking the manager does not start it.
    EXPECT_EQ(tree.GetStatus(), TaskStatus::Inactive);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
}

} // namespace
} // namespace engine::testing
