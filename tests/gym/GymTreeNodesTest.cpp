/*
 * Builds small behaviour trees around the gym's own node types, ticks them a set number of times
 * and compares the result letters and the order of child events. Scripted leaves answer with one
 * letter per tick (R running, S success, F failure) and log their start, results and end to
 * `gEvents`, which the tests read afterwards. The gym's types have to be registered with an engine
 * before a graph that names them is built. Stops and training states are driven from outside
 * through tree variables. The last test uses a second engine on the shipped assets.
 */
#include "gym/GymTreeTypes.h"
#include "gym/NodeForTrapAction.h"
#include "gym/ParallelControlByOne.h"
#include "gym/RepeaterWithConditional.h"
#include "tests/engine/bt/TestTasks.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

using engine::BehaviorTree;
using engine::TaskStatus;
using engine::testing::gEvents;
using engine::testing::Joined;
using engine::testing::Leaf;
using engine::testing::Parent;
using nlohmann::json;

class GymTreeNodesTest : public engine::testing::TreeTest
{
protected:
    // Runs before each test body, so the node names used in the graphs are known by the time
    // `MakeTree` needs them.
    GymTreeNodesTest() { RegisterGymTreeTypes(_engine); }
};

// --- ParallelControlByOne ---

TEST_F(GymTreeNodesTest, ParallelControlByOneSucceedsWithItsFirstChildWhileOthersRun)
{
    BehaviorTree& tree = MakeTree(Parent("ParallelControlByOne", {Leaf("first", "RS"), Leaf("second", "R")}));
    EXPECT_EQ(Tick(tree, 1), "R");
    auto* parallel = dynamic_cast<ParallelControlByOne*>(tree.GetRootTask());
    ASSERT_NE(parallel, nullptr);
    // The index counts the children already started: 2 after the first tick, as both start in that
    // tick.
    EXPECT_EQ(parallel->currentChildIndex, 2);
    EXPECT_EQ(parallel->executionStatus, (std::vector{TaskStatus::Running, TaskStatus::Running}));
    // The first child's success decides, but the second is still ticked once more before it is
    // ended, as the log's "first=S first- second=R second-" shows.
    EXPECT_EQ(Tick(tree, 1), "S");
    // The second child was cut off; the node ended and reset.
    EXPECT_EQ(Joined(gEvents), "first+ first=R second+ second=R first=S first- second=R second-");
    EXPECT_EQ(parallel->currentChildIndex, 0);
    EXPECT_EQ(parallel->executionStatus, (std::vector{TaskStatus::Inactive, TaskStatus::Inactive}));
}

TEST_F(GymTreeNodesTest, ParallelControlByOneKeepsRunningWhileItsFirstChildRunsEvenWhenAnotherFailed)
{
    BehaviorTree& tree = MakeTree(Parent("ParallelControlByOne", {Leaf("first", "RRRF"), Leaf("second", "F")}));
    // The second child fails on the first tick and the node still answers R three times, because
    // only the first child's result counts.
    EXPECT_EQ(Tick(tree, 3), "RRR");
    auto* parallel = dynamic_cast<ParallelControlByOne*>(tree.GetRootTask());
    EXPECT_EQ(parallel->executionStatus[1], TaskStatus::Failure);
    // The failed child is not started again; the first child's failure decides.
    EXPECT_EQ(Tick(tree, 1), "F");
    EXPECT_EQ(Joined(gEvents, "="), "first=R second=F first=R first=R first=F");
}

TEST_F(GymTreeNodesTest, ParallelControlByOneStartsAllChildrenAgainOnItsNextRun)
{
    BehaviorTree& tree = MakeTree(Parent(
        "Repeater", {Parent("ParallelControlByOne", {Leaf("first", "S"), Leaf("second", "R")})}, {{"count", 2}}));
    // Each tick completes one run, since the first child succeeds at once. The second child was
    // still running when cut off and must start again in run two.
    EXPECT_EQ(Tick(tree, 2), "RS");
    EXPECT_EQ(Joined(gEvents, "+"), "first+ second+ first+ second+");
}

// --- RepeaterWithConditional ---

json RepeaterGraph(json fields, const std::string& childScript)
{
    // Binds the node's field to a tree variable of the same name, so that `SetVariableValue` from
    // a test reaches the node. The variable starts as false, meaning no stop is requested.
    fields["toggleStopRepeater"] = {{"var", "toggleStopRepeater"}};
    return {
        {"variables", {{{"name", "toggleStopRepeater"}, {"type", "bool"}, {"value", false}}}},
        {"root", Parent("RepeaterWithConditional", {Leaf("child", childScript)}, fields)}};
}

TEST_F(GymTreeNodesTest, RepeaterWithConditionalRunsCountTimesThenWaitsForTheStop)
{
    BehaviorTree& tree = MakeTree(RepeaterGraph({{"count", 2}}, "S"));
    // The child runs on ticks 1 and 2. On ticks 3 to 5 the count is used up, so the node stays
    // running without starting the child again.
    EXPECT_EQ(Tick(tree, 5), "RRRRR");
    EXPECT_EQ(Joined(gEvents, "="), "child=S child=S");
    auto* repeater = dynamic_cast<RepeaterWithConditional*>(tree.GetRootTask());
    EXPECT_EQ(repeater->executionCount, 2);

    EXPECT_TRUE(tree.SetVariableValue("toggleStopRepeater", true));
    EXPECT_EQ(Tick(tree, 1), "S");
    // The node takes the request back as it ends, so one stop ends one run; with the count also at
    // 0, the next run starts afresh.
    EXPECT_FALSE(tree.GetVariable("toggleStopRepeater")->Get<bool>());
    EXPECT_EQ(repeater->executionCount, 0);
    EXPECT_EQ(repeater->executionStatus, TaskStatus::Inactive);
}

TEST_F(GymTreeNodesTest, RepeaterWithConditionalStopsRepeatingAfterAFailureWhenAsked)
{
    BehaviorTree& tree = MakeTree(RepeaterGraph({{"count", 5}, {"endOnFailure", true}}, "SF"));
    // The child succeeds, then fails, and the remaining three of the five runs are dropped. The
    // failure ends only the repeating: the node itself keeps running and waits for the stop.
    EXPECT_EQ(Tick(tree, 4), "RRRR");
    EXPECT_EQ(Joined(gEvents, "="), "child=S child=F");
}

TEST_F(GymTreeNodesTest, RepeaterWithConditionalForeverRunsUntilTheStop)
{
    // A count of 0 does not matter when repeating forever, and failures do not end it here. The
    // tick that sees the stop runs no child, so the log holds three results for four ticks.
    BehaviorTree& tree = MakeTree(RepeaterGraph({{"repeatForever", true}, {"count", 0}}, "F"));
    EXPECT_EQ(Tick(tree, 3), "RRR");
    tree.SetVariableValue("toggleStopRepeater", true);
    EXPECT_EQ(Tick(tree, 1), "S");
    EXPECT_EQ(Joined(gEvents, "="), "child=F child=F child=F");
}

TEST_F(GymTreeNodesTest, RepeaterWithConditionalLetsARunningChildFinishBeforeStopping)
{
    BehaviorTree& tree = MakeTree(RepeaterGraph({{"repeatForever", true}}, "RRS"));
    EXPECT_EQ(Tick(tree, 1), "R");
    tree.SetVariableValue("toggleStopRepeater", true);
    // The stop is already set, yet the child gets its second R and its S; only then does the node
    // succeed. A stop never cuts a child off midway.
    EXPECT_EQ(Tick(tree, 2), "RS");
    EXPECT_EQ(Joined(gEvents, "="), "child=R child=R child=S");
}

TEST(RepeaterWithConditionalDefaultsTest, NewNodeRunsOnceAndResetChangesTheDefaults)
{
    // A newly made node and a reset one differ in both fields, so neither set of values can stand
    // in for the other.
    RepeaterWithConditional repeater;
    EXPECT_EQ(repeater.count.Get(), 1);
    EXPECT_FALSE(repeater.endOnFailure.Get());
    repeater.OnReset();
    EXPECT_EQ(repeater.count.Get(), 0);
    EXPECT_TRUE(repeater.endOnFailure.Get());
}

// --- NodeForTrapAction ---

class TrapTest : public GymTreeNodesTest, public ::testing::WithParamInterface<std::pair<int, char>>
{};

// The parameter pairs a value of `trainR04` with the expected letter. Only 2 holds the branch; 0,
// 1 and 3 let it pass.
TEST_P(TrapTest, HoldsOnlyWhilePairTrainingIsInProgress)
{
    json graph = {
        {"variables", {{{"name", "trainR04"}, {"type", "int"}, {"value", GetParam().first}}}},
        {"root", {{"type", "NodeForTrapAction"}}}};
    BehaviorTree& tree = MakeTree(graph);
    EXPECT_EQ(Tick(tree, 1), std::string(1, GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(
    TrainR04,
    TrapTest,
    ::testing::Values(std::pair{0, 'S'}, std::pair{1, 'S'}, std::pair{2, 'R'}, std::pair{3, 'S'}),
    [](const ::testing::TestParamInfo<std::pair<int, char>>& info) {
        // Test names must be unique and made of letters and digits; the values 0 to 3 provide
        // that.
        return "Value" + std::to_string(info.param.first);
    });

TEST_F(GymTreeNodesTest, TrapReleasesTheBranchOnceTrainingIsDone)
{
    json graph = {
        {"variables", {{{"name", "trainR04"}, {"type", "int"}, {"value", 2}}}},
        {"root", Parent("Sequence", {{{"type", "NodeForTrapAction"}}, Leaf("next", "S")})}};
    BehaviorTree& tree = MakeTree(graph);
    // While the trap is running the sequence does not reach its next child. Once the value is 3,
    // the trap and the leaf both succeed within a single tick.
    EXPECT_EQ(Tick(tree, 2), "RR");
    tree.SetVariableValue("trainR04", 3);
    EXPECT_EQ(Tick(tree, 1), "S");
    EXPECT_EQ(Joined(gEvents, "="), "next=S");
}

TEST_F(GymTreeNodesTest, ShippedGlobalsAndTheDocumentedGraphLoad)
{
    engine::Engine shipped({.assetsDir = BOXGYM_SOURCE_ASSETS});
    // Types are registered per engine, so the fixture's registration does not cover this one.
    RegisterGymTreeTypes(shipped);
    auto& trees = shipped.GetService<engine::BehaviorManager>();
    for (const char* name :
         {"r01TimeProcess", "r02TimeProcess", "r03TimeProcess", "r04TimeProcess", "r05TimeProcess", "r06TimeProcess"})
    {
        EXPECT_TRUE(trees.HasGlobalFloat(name)) << name;
    }
    // The example of docs/assets.md.
    json graph = json::parse(R"({
      "variables": [
        { "name": "trainR04", "type": "int", "value": 0 },
        { "name": "outOfTimeShopping", "type": "bool" },
        { "name": "safePosition", "type": "vector3", "value": [0, 0, 0] }
      ],
      "root": {
        "type": "Sequence",
        "abort": "self",
        "children": [
          { "type": "CompareSharedBool", "variable": { "var": "outOfTimeShopping" }, "compareTo": false },
          { "type": "RepeaterWithConditional", "count": 2, "children": [ { "type": "NodeForTrapAction" } ] },
          { "type": "Wait", "waitTime": { "global": "r04TimeProcess" } }
        ]
      }
    })");
    std::string error;
    // A null result means that the graph was refused, and `error` then tells why in the failure
    // message.
    EXPECT_NE(trees.ParseGraph(graph, "customer.json", &error), nullptr) << error;
}

} // namespace
} // namespace game
