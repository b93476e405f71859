/*
 * Runs behaviour trees built from JSON and compares two traces: one status letter per tick, and
 * the events that the tasks add to the shared list gEvents. A scripted leaf answers each update
 * with the next letter of its script and repeats the last one when the script runs out. In the
 * events "a+" is a start, "a=R" an update and "a-" an end, and the second argument of Joined keeps
 * only the events that contain one of its characters. A table covers composites and decorators;
 * the tests after it cover aborts, enabling, pausing, node reuse, custom tasks and waiting.
 */
#include "engine/bt/BehaviorTree.h"

#include "TestTasks.h"

#include <gtest/gtest.h>

namespace engine::testing
{
namespace
{

using nlohmann::json;

// --- Composite and decorator semantics over scripted children ---

struct SemanticsCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    json root;
    /// The tree's status after each tick: R running, S success, F failure.
    std::string statuses;
    /// The children's updates in order ("a=S").
    std::string updates;
};

// The case comes in through WithParamInterface because TreeTest is already a gtest fixture;
// TestWithParam would add a second testing::Test base.
class SemanticsTest : public TreeTest, public ::testing::WithParamInterface<SemanticsCase>
{};

TEST_P(SemanticsTest, StatusesAndUpdatesFollowTheScript)
{
    BehaviorTree& tree = MakeTree(GetParam().root);
    // Ticks once per expected letter, so the length of the string also sets how long the case
    // runs.
    EXPECT_EQ(Tick(tree, static_cast<int>(GetParam().statuses.size())), GetParam().statuses);
    EXPECT_EQ(Joined(gEvents, "="), GetParam().updates);
}

// Loops run their child once per tick. With count 3 the repeater gives R, R and then S; the fourth
// tick of that row finds a finished tree and updates nothing, hence RRSS with three updates.
// UntilFailure itself ends with F, so NestedLoopGoesOnAfterItsExit wraps it in ReturnSuccess: on
// tick 2 a=F ends the loop, the wrapper turns that into success, and the sequence reaches b in the
// same tick. Without children a sequence succeeds and a selector fails.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SemanticsTest,
    ::testing::Values(
        SemanticsCase{"SequenceRunsAllInOneTick", Parent("Sequence", {Leaf("a", "S"), Leaf("b", "S")}), "S", "a=S b=S"},
        SemanticsCase{"SequenceStopsAtFailure", Parent("Sequence", {Leaf("a", "F"), Leaf("b", "S")}), "F", "a=F"},
        SemanticsCase{
            "SequenceWaitsOnRunningChild", Parent("Sequence", {Leaf("a", "RS"), Leaf("b", "S")}), "RS", "a=R a=S b=S"},
        SemanticsCase{"EmptySequenceSucceeds", Parent("Sequence", {}), "S", ""},
        SemanticsCase{
            "SelectorStopsAtSuccess",
            Parent("Selector", {Leaf("a", "F"), Leaf("b", "S"), Leaf("c", "S")}),
            "S",
            "a=F b=S"},
        SemanticsCase{"SelectorFailsWhenAllFail", Parent("Selector", {Leaf("a", "F"), Leaf("b", "F")}), "F", "a=F b=F"},
        SemanticsCase{"EmptySelectorFails", Parent("Selector", {}), "F", ""},
        SemanticsCase{
            "ParallelSucceedsWhenAllSucceed",
            Parent("Parallel", {Leaf("a", "RS"), Leaf("b", "S")}),
            "RS",
            "a=R b=S a=S"},
        SemanticsCase{
            "ParallelFailsAtFirstFailure", Parent("Parallel", {Leaf("a", "R"), Leaf("b", "F")}), "F", "a=R b=F"},
        SemanticsCase{"InverterSwapsSuccess", Parent("Inverter", {Leaf("a", "S")}), "F", "a=S"},
        SemanticsCase{"InverterWaitsThenSwapsFailure", Parent("Inverter", {Leaf("a", "RF")}), "RS", "a=R a=F"},
        SemanticsCase{"ReturnSuccessHidesFailure", Parent("ReturnSuccess", {Leaf("a", "F")}), "S", "a=F"},
        SemanticsCase{"ReturnFailureHidesSuccess", Parent("ReturnFailure", {Leaf("a", "S")}), "F", "a=S"},
        SemanticsCase{
            "UntilFailureRepeatsOncePerTick", Parent("UntilFailure", {Leaf("a", "SSF")}), "RRF", "a=S a=S a=F"},
        SemanticsCase{
            "UntilSuccessRepeatsOncePerTick", Parent("UntilSuccess", {Leaf("a", "FFS")}), "RRS", "a=F a=F a=S"},
        SemanticsCase{
            "RepeaterRunsCountTimes", Parent("Repeater", {Leaf("a", "S")}, {{"count", 3}}), "RRSS", "a=S a=S a=S"},
        SemanticsCase{
            "RepeaterEndsOnFailure",
            Parent("Repeater", {Leaf("a", "SF")}, {{"count", 5}, {"endOnFailure", true}}),
            "RF",
            "a=S a=F"},
        SemanticsCase{
            "RepeaterForeverKeepsRunning",
            Parent("Repeater", {Leaf("a", "S")}, {{"repeatForever", true}}),
            "RRR",
            "a=S a=S a=S"},
        SemanticsCase{// A loop whose body ends at once still runs only once per tick.
                      "LoopOfInstantFailuresDoesNotSpin",
                      Parent("UntilSuccess", {Parent("Sequence", {Leaf("a", "F"), Leaf("b", "S")})}),
                      "RRR",
                      "a=F a=F a=F"},
        SemanticsCase{
            "NestedLoopGoesOnAfterItsExit",
            Parent("Sequence", {Parent("ReturnSuccess", {Parent("UntilFailure", {Leaf("a", "SF")})}), Leaf("b", "S")}),
            "RS",
            "a=S a=F b=S"}),
    [](const ::testing::TestParamInfo<SemanticsCase>& info) { return std::string(info.param.name); });

TEST_F(TreeTest, FinishedTreeDoesNotRestart)
{
    BehaviorTree& tree = MakeTree(Parent("Sequence", {Leaf("a", "S")}));
    // The later ticks report the kept result; the single update shows that the leaf is not run
    // again.
    EXPECT_EQ(Tick(tree, 3), "SSS");
    EXPECT_EQ(Joined(gEvents, "="), "a=S");
}

TEST_F(TreeTest, ParallelCutsOffRunningChildrenWhenDecided)
{
    BehaviorTree& tree = MakeTree(Parent("Parallel", {Leaf("a", "R"), Leaf("b", "RF")}));
    EXPECT_EQ(Tick(tree, 2), "RF");
    // On tick 2 b fails and decides the parallel. It ends first, and then a, which is still
    // running, gets its end event too, so a task can clean up even when it is cut off.
    EXPECT_EQ(Joined(gEvents), "a+ a=R b+ b=R a=R b=F b- a-");
}

// --- Conditional aborts ---

TEST_F(TreeTest, SelfAbortStopsTheRunningChildWhenItsConditionChanges)
{
    BehaviorTree& tree = MakeTree(Parent("Sequence", {Condition("c", "SSF"), Leaf("a", "R")}, {{"abort", "self"}}));
    EXPECT_EQ(Tick(tree, 3), "RRF");
    // The condition is checked again on each tick before the running child, using one letter of
    // "SSF" each time. On tick 3 it gives F, so a is not updated any more; it only gets its end
    // event and the sequence fails.
    EXPECT_EQ(Joined(gEvents, "=-"), "c=S c- a=R c=S c- a=R c=F c- a-");
}

TEST_F(TreeTest, LowerPriorityAbortGoesBackToTheEarlierBranch)
{
    BehaviorTree& tree = MakeTree(Parent(
        "Selector",
        {Parent("Sequence", {Condition("c", "FFS"), Leaf("x", "S")}, {{"abort", "lowerPriority"}}), Leaf("b", "R")}));
    // Tick 3: c changes and aborts b; the branch starts again and c runs on tick 4 (once per tick).
    EXPECT_EQ(Tick(tree, 4), "RRRS");
    // Four checks of c against the three letters "FFS": F on ticks 1 and 2, S on tick 3, which
    // cuts off b, and S again on tick 4, where the sequence goes on to x and succeeds.
    EXPECT_EQ(Joined(gEvents, "=-"), "c=F c- b=R c=F c- b=R c=S c- b- c=S c- x=S x-");
}

TEST_F(TreeTest, WithoutAbortTheConditionIsNotCheckedAgain)
{
    // A second check of c would give F and fail the tree, so reaching S on tick 3 shows that c was
    // asked once.
    BehaviorTree& tree = MakeTree(Parent("Sequence", {Condition("c", "SF"), Leaf("a", "RRS")}));
    EXPECT_EQ(Tick(tree, 3), "RRS");
    EXPECT_EQ(Joined(gEvents, "="), "c=S a=R a=R a=S");
}

// --- Lifecycle ---

TEST_F(TreeTest, EnablingDoesNotRunUntilTheNextTick)
{
    BehaviorTree& tree = MakeTree(Leaf("a", "S"));
    // MakeTree returns an enabled tree, but no task has started yet; the manager's tick is what
    // starts the root.
    EXPECT_EQ(tree.GetStatus(), TaskStatus::Inactive);
    EXPECT_TRUE(gEvents.empty());
    EXPECT_EQ(Tick(tree, 1), "S");
}

TEST_F(TreeTest, DeactivatingItsOwnNodeInsideATaskStopsTheTree)
{
    // The switch-off sits in an inner sequence, so the run has to be given up on two levels: b
    // beside it and c in the outer sequence.
    BehaviorTree& tree = MakeTree(Parent(
        "Sequence",
        {Leaf("a", "S"), Parent("Sequence", {{{"type", "SwitchOffOwner"}}, Leaf("b", "S")}), Leaf("c", "S")}));
    // A dash stands for a tree that is neither running nor finished.
    EXPECT_EQ(Tick(tree, 1), "-");
    EXPECT_FALSE(tree.GetNode().IsActiveSelf());
    // Nothing after the switch-off runs, in this tick or later ones.
    EXPECT_EQ(Joined(gEvents), "a+ a=S a- off");
    EXPECT_EQ(Tick(tree, 2), "--");
    EXPECT_EQ(Joined(gEvents), "a+ a=S a- off");
    EXPECT_EQ(Manager().CountTrees(), 0u);
}

TEST_F(TreeTest, DisablingItsOwnTreeInsideATaskStopsIt)
{
    // With onlyTree the task disables just the tree component and leaves its node active.
    BehaviorTree& tree =
        MakeTree(Parent("Sequence", {{{"type", "SwitchOffOwner"}, {"onlyTree", true}}, Leaf("b", "S")}));
    EXPECT_EQ(Tick(tree, 2), "--");
    EXPECT_EQ(Joined(gEvents), "off");
    // Enabled again (a bus starting its behaviour), it starts from its root.
    tree.SetEnabled(true);
    EXPECT_EQ(Tick(tree, 1), "-");
    // The second "off" shows that the root ran again, and switched the tree off once more before b
    // could start.
    EXPECT_EQ(Joined(gEvents), "off off");
}

TEST_F(TreeTest, DestroyingTheNodeDuringItsTickIsSafe)
{
    BehaviorTree& tree = MakeTree(Parent("Sequence", {Leaf("a", "R")}));
    Tick(tree, 1);
    Node* node = &tree.GetNode();
    _engine.Destroy(node);
    // The destroy is asked for between two ticks, and a frame runs before the next one. After that
    // tree and node must not be used, so the checks read only the manager and the event list. The
    // leaf was still running and has to get its end event.
    _engine.RunFrame(1.0 / 60.0);
    Manager().Tick();
    EXPECT_EQ(Manager().CountTrees(), 0u);
    EXPECT_EQ(Joined(gEvents), "a+ a=R a-");
}

TEST_F(TreeTest, ReusedPooledNodeStartsAFreshTree)
{
    json graph = {
        {"variables", {{{"name", "ticks"}, {"type", "int"}, {"value", 10}}}},
        {"root", Parent("Sequence", {Leaf("a", "S"), {{"type", "CountTicks"}}})}};
    BehaviorTree& tree = MakeTree(graph);
    // CountTicks adds 1 per tick and keeps running, so three ticks take the variable from 10 to 13
    // while a runs only once.
    Tick(tree, 3);
    EXPECT_EQ(tree.GetVariable("ticks")->Get<int>(), 13);

    tree.GetNode().SetActive(false);
    EXPECT_EQ(tree.GetStatus(), TaskStatus::Inactive);
    // These ticks must not reach the inactive tree.
    Tick(tree, 2);
    tree.GetNode().SetActive(true);
    // The graph's starting value is back as soon as the node is active, before a tick has run, so
    // a reused node sees nothing of its former use.
    EXPECT_EQ(tree.GetVariable("ticks")->Get<int>(), 10);
    Tick(tree, 1);
    EXPECT_EQ(tree.GetVariable("ticks")->Get<int>(), 11);
    EXPECT_EQ(Joined(gEvents), "a+ a=S a- a+ a=S a-");
}

TEST_F(TreeTest, CodeSetsVariablesBetweenActivationAndTheFirstTick)
{
    json graph = {
        {"variables", {{{"name", "ticks"}, {"type", "int"}, {"value", 0}}}}, {"root", {{"type", "CountTicks"}}}};
    BehaviorTree& tree = MakeTree(graph);
    tree.GetNode().SetActive(false);
    tree.GetNode().SetActive(true);
    // Activation has already reset the variables, so a value set now survives until the first
    // tick, which makes it 101. Set before the activation, it would be lost.
    EXPECT_TRUE(tree.SetVariableValue("ticks", 100));
    Tick(tree, 1);
    EXPECT_EQ(tree.GetVariable("ticks")->Get<int>(), 101);
}

TEST_F(TreeTest, PausedTreeGoesOnWhereItWasWhenEnabledAgain)
{
    BehaviorTree& tree = MakeTree(Parent("Sequence", {Leaf("a", "S"), Leaf("b", "RRS")}));
    tree.pauseWhenDisabled = true;
    EXPECT_EQ(Tick(tree, 1), "R");
    tree.SetEnabled(false);
    EXPECT_TRUE(tree.IsPaused());
    // A paused tree goes on reporting its last status but updates no task. The script "RRS" loses
    // no letter meanwhile: b gets three updates in six ticks.
    EXPECT_EQ(Tick(tree, 3), "RRR");
    tree.SetEnabled(true);
    EXPECT_EQ(Tick(tree, 2), "RS");
    EXPECT_EQ(Joined(gEvents), "a+ a=S a- b+ b=R b=R b=S b-");
}

TEST_F(TreeTest, PausedTreeStillStopsWhenItsNodeIsDeactivated)
{
    BehaviorTree& tree = MakeTree(Leaf("a", "R"));
    tree.pauseWhenDisabled = true;
    Tick(tree, 1);
    // pauseWhenDisabled covers disabling the component only. Switching off the node still ends the
    // running leaf, and the next activation starts it anew.
    tree.GetNode().SetActive(false);
    EXPECT_EQ(tree.GetStatus(), TaskStatus::Inactive);
    tree.GetNode().SetActive(true);
    Tick(tree, 1);
    EXPECT_EQ(Joined(gEvents), "a+ a=R a- a+ a=R");
}

TEST_F(TreeTest, PausedManagerRunsNoTask)
{
    BehaviorTree& tree = MakeTree(Parent("Sequence", {Leaf("a", "RS"), Leaf("b", "S")}));
    Tick(tree, 1);
    Manager().SetPaused(true);
    // The five ticks use up no letter of "RS", so the first tick after the pause gives a its S and
    // runs b as well.
    EXPECT_EQ(Tick(tree, 5), "RRRRR");
    EXPECT_EQ(Joined(gEvents, "="), "a=R");
    Manager().SetPaused(false);
    EXPECT_EQ(Tick(tree, 1), "S");
}

TEST_F(TreeTest, TreeEnabledDuringATickJoinsAtTheNextTick)
{
    BehaviorTree& later = MakeTree(Leaf("late", "S"), "Later");
    later.GetNode().SetActive(false);

    // The first tree's task activates the second tree's node.
    struct Activator : Action
    {
        TaskStatus OnUpdate() override
        {
            GetNode().GetScene()->Find("Later")->SetActive(true);
            gEvents.push_back("activate");
            return TaskStatus::Success;
        }
    };

    Manager().RegisterTask<Activator>("Activator");
    MakeTree({{"type", "Activator"}}, "First");
    Manager().Tick();
    // Joined without a filter would also show a start of the late leaf, so the tree activated in
    // mid-tick may not even begin in that tick.
    EXPECT_EQ(Joined(gEvents), "activate");
    Manager().Tick();
    EXPECT_EQ(Joined(gEvents, "="), "late=S");
}

TEST_F(TreeTest, TasksReachTheirNodesComponents)
{
    struct Marker : Component
    {
        int value = 7;
    };

    struct ReadMarker : Action
    {
        TaskStatus OnUpdate() override
        {
            return GetComponent<Marker>() && GetComponent<Marker>()->value == 7 ? TaskStatus::Success
                                                                                : TaskStatus::Failure;
        }
    };

    Manager().RegisterTask<ReadMarker>("ReadMarker");
    BehaviorTree& tree = MakeTree({{"type", "ReadMarker"}});
    // Added after the tree was built. This works because the task looks the component up when it
    // updates, not when it is created.
    tree.GetNode().AddComponent<Marker>();
    EXPECT_EQ(Tick(tree, 1), "S");
}

TEST_F(TreeTest, WaitCountsScaledTimeFromTheNextTick)
{
    BehaviorTree& tree = MakeTree({{"type", "Wait"}, {"waitTime", 0.04}});
    std::string statuses;
    for (int frame = 0; frame < 5; ++frame)
    {
        // Time moves first, then the tree ticks. The first tick only starts the wait; the next
        // ones see 0.017, 0.033 and 0.05 s, so the fourth is the first to pass 0.04 s, and the
        // fifth repeats the finished status.
        _engine.RunFrame(1.0 / 60.0);
        Manager().Tick();
        statuses += LetterOf(tree.GetStatus());
    }
    // 1/60 s per frame: the third frame after the start passes 0.04 s.
    EXPECT_EQ(statuses, "RRRSS");
}

} // namespace
} // namespace engine::testing
