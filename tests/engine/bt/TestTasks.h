#pragma once

#include "engine/bt/BehaviorManager.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BehaviorTreeTypes.h"
#include "engine/bt/TaskType.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine::testing
{

/// What the scripted tasks did, in order: "a=S" for an update, "a+" for a start, "a-" for an end.
inline std::vector<std::string> gEvents;

inline std::string Joined(const std::vector<std::string>& events, const char* only = nullptr)
{
    std::string text;
    for (const std::string& event : events)
    {
        if (only && event.find_first_of(only) == std::string::npos)
        {
            continue;
        }
        text += (text.empty() ? "" : " ") + event;
    }
    return text;
}

inline TaskStatus StatusOf(char letter)
{
    switch (letter)
    {
    case 'S':
        return TaskStatus::Success;
    case 'F':
        return TaskStatus::Failure;
    default:
        return TaskStatus::Running;
    }
}

inline char LetterOf(TaskStatus status)
{
    switch (status)
    {
    case TaskStatus::Success:
        return 'S';
    case TaskStatus::Failure:
        return 'F';
    case TaskStatus::Running:
        return 'R';
    case TaskStatus::Inactive:
        return '-';
    }
    return '?';
}

/// Returns the statuses of `script` one update after another ("RRS"), the last one for ever after.
template <class Base>
class Scripted : public Base
{
public:
    std::string label = "x";
    std::string script = "S";

    TaskStatus OnUpdate() override
    {
        char letter = script.empty() ? 'S' : script[std::min(_step, script.size() - 1)];
        ++_step;
        gEvents.push_back(label + "=" + letter);
        return StatusOf(letter);
    }

    void OnStart() override { gEvents.push_back(label + "+"); }

    void OnEnd() override { gEvents.push_back(label + "-"); }

private:
    size_t _step = 0;
};

class ScriptedAction : public Scripted<Action>
{
public:
    static void Describe(TaskBuilder<ScriptedAction>& type)
    {
        type.Field("label", &ScriptedAction::label).Field("script", &ScriptedAction::script);
    }
};

class ScriptedCondition : public Scripted<Conditional>
{
public:
    static void Describe(TaskBuilder<ScriptedCondition>& type)
    {
        type.Field("label", &ScriptedCondition::label).Field("script", &ScriptedCondition::script);
    }
};

/// Adds one to the shared `ticks` on every update and keeps running.
class CountTicks : public Action
{
public:
    SharedInt ticks;

    static void Describe(TaskBuilder<CountTicks>& type) { type.SharedField("ticks", &CountTicks::ticks); }

    TaskStatus OnUpdate() override
    {
        ticks = ticks.Get() + 1;
        return TaskStatus::Running;
    }
};

/// Switches its own node off (or only its tree, with `onlyTree`) and succeeds, as a customer's release does.
class SwitchOffOwner : public Action
{
public:
    bool onlyTree = false;

    static void Describe(TaskBuilder<SwitchOffOwner>& type) { type.Field("onlyTree", &SwitchOffOwner::onlyTree); }

    TaskStatus OnUpdate() override
    {
        gEvents.push_back("off");
        if (onlyTree)
        {
            GetComponent<BehaviorTree>()->SetEnabled(false);
        }
        else
        {
            GetNode().SetActive(false);
        }
        return TaskStatus::Success;
    }
};

/// A graph leaf: {"type": "ScriptedAction", "label": .., "script": ..}.
inline nlohmann::json Leaf(const std::string& label, const std::string& script)
{
    return {{"type", "ScriptedAction"}, {"label", label}, {"script", script}};
}

inline nlohmann::json Condition(const std::string& label, const std::string& script)
{
    return {{"type", "ScriptedCondition"}, {"label", label}, {"script", script}};
}

inline nlohmann::json Parent(const std::string& type, std::vector<nlohmann::json> children, nlohmann::json extra = {})
{
    nlohmann::json node = extra.is_object() ? extra : nlohmann::json::object();
    node["type"] = type;
    node["children"] = children;
    return node;
}

/// An engine with the runtime and the test tasks registered, and helpers to make trees.
class TreeTest : public ::testing::Test
{
protected:
    TreeTest()
    {
        Log::SetEcho(false);
        gEvents.clear();
        RegisterBehaviorTreeTypes(_engine);
        Manager().RegisterTask<ScriptedAction>("ScriptedAction");
        Manager().RegisterTask<ScriptedCondition>("ScriptedCondition");
        Manager().RegisterTask<CountTicks>("CountTicks");
        Manager().RegisterTask<SwitchOffOwner>("SwitchOffOwner");
    }

    BehaviorManager& Manager() { return _engine.GetService<BehaviorManager>(); }

    std::shared_ptr<const BehaviorGraph> Parse(const nlohmann::json& graph, std::string* error = nullptr)
    {
        std::string problem;
        auto parsed = Manager().ParseGraph(graph, "test.json", &problem);
        if (error)
        {
            *error = problem;
        }
        else
        {
            EXPECT_TRUE(parsed) << problem;
        }
        return parsed;
    }

    /// A tree on a new active node running `graph` ({"root": ...} or a bare root node).
    BehaviorTree& MakeTree(const nlohmann::json& graph, const std::string& name = "Npc")
    {
        nlohmann::json full = graph.contains("root") ? graph : nlohmann::json{{"root", graph}};
        Node& node = _engine.GetScenes().GetActiveScene().CreateNode(name);
        auto& tree = node.AddComponent<BehaviorTree>();
        tree.SetGraph(Parse(full));
        return tree;
    }

    /// Ticks `count` times and returns the tree's status letter after each tick.
    std::string Tick(BehaviorTree& tree, int count)
    {
        std::string statuses;
        for (int i = 0; i < count; ++i)
        {
            Manager().Tick();
            statuses += LetterOf(tree.GetStatus());
        }
        return statuses;
    }

    Engine _engine;
};

} // namespace engine::testing
