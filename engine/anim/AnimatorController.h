#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ClipEvent.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class AnimatorParameterType
{
    Float,
    Bool,
    Trigger,
};

struct AnimatorParameter
{
    std::string name;
    /// "Float", "Bool" or "Trigger".
    std::string type = "Trigger";
    float defaultFloat = 0.0f;
    bool defaultBool = false;

    AnimatorParameterType kind = AnimatorParameterType::Trigger;
    int hash = 0;

    static void Describe(TypeBuilder<AnimatorParameter>& type)
    {
        type.Field("name", &AnimatorParameter::name)
            .Field("type", &AnimatorParameter::type)
            .Field("defaultFloat", &AnimatorParameter::defaultFloat)
            .Field("defaultBool", &AnimatorParameter::defaultBool);
    }
};

struct AnimatorState
{
    std::string name;
    /// Seconds of one pass at speed 1.
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    /// A float parameter that multiplies `speed`, or empty.
    std::string speedParameter;
    std::vector<ClipEvent> events;
    /// What the state moves, sampled at its time; bound to the animator's own node tree.
    std::vector<AnimationCurve> curves;

    int hash = 0;
    int speedParameterIndex = -1;

    static void Describe(TypeBuilder<AnimatorState>& type)
    {
        type.Field("name", &AnimatorState::name)
            .Field("length", &AnimatorState::length)
            .Field("loop", &AnimatorState::loop)
            .Field("speed", &AnimatorState::speed)
            .Field("speedParameter", &AnimatorState::speedParameter)
            .Field("events", &AnimatorState::events)
            .Field("curves", &AnimatorState::curves);
    }
};

enum class AnimatorConditionMode
{
    If,
    IfNot,
    Greater,
    Less,
};

struct AnimatorCondition
{
    std::string parameter;
    /// "If" (a set trigger or a true bool), "IfNot", "Greater" or "Less" (floats against `threshold`).
    std::string mode = "If";
    float threshold = 0.0f;

    AnimatorConditionMode kind = AnimatorConditionMode::If;
    int parameterIndex = -1;

    static void Describe(TypeBuilder<AnimatorCondition>& type)
    {
        type.Field("parameter", &AnimatorCondition::parameter)
            .Field("mode", &AnimatorCondition::mode)
            .Field("threshold", &AnimatorCondition::threshold);
    }
};

struct AnimatorTransition
{
    /// The source state, or "Any" for a transition from every state.
    std::string from = "Any";
    std::string to;
    /// Seconds of the blend; the source stays the current state until it ends.
    float duration = 0.0f;
    /// Normalised time of the source from which the transition may run, or negative for none.
    float exitTime = -1.0f;
    /// For "Any" transitions: whether they may restart the state they lead to.
    bool canTransitionToSelf = true;
    std::vector<AnimatorCondition> conditions;

    int fromIndex = -1;
    int toIndex = -1;

    static void Describe(TypeBuilder<AnimatorTransition>& type)
    {
        type.Field("from", &AnimatorTransition::from)
            .Field("to", &AnimatorTransition::to)
            .Field("duration", &AnimatorTransition::duration)
            .Field("exitTime", &AnimatorTransition::exitTime)
            .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf)
            .Field("conditions", &AnimatorTransition::conditions);
    }
};

/// An animator controller as authored in "animators/<id>.json": parameters, the states of layer 0 and
/// the transitions between them. Shared, read-only, by every animator that plays it.
class AnimatorController : public Object
{
public:
    /// Builds a controller from its JSON; null with "file: problem" lines in `error` when it is bad.
    static std::unique_ptr<AnimatorController>
    FromJson(const nlohmann::json& json, const std::string& id, const std::string& file, std::string* error);

    const std::string& GetName() const override { return _name; }

    const std::vector<AnimatorParameter>& GetParameters() const { return _parameters; }

    const std::vector<AnimatorState>& GetStates() const { return _states; }

    const std::vector<AnimatorTransition>& GetTransitions() const { return _transitions; }

    int GetDefaultStateIndex() const { return _defaultState; }

    /// "animators/<id>.json", for messages.
    std::string GetFile() const { return "animators/" + _name + ".json"; }

    /// True when a state has curves.
    bool HasCurves() const;

    int FindState(int hash) const;
    int FindParameter(int hash) const;

    /// The transitions that may leave `state`, in the order they are tried ("Any" first).
    const std::vector<int>& GetCandidates(int state) const { return _candidates[static_cast<size_t>(state)]; }

    /// True when one of them waits for an exit time, so it may become possible without any parameter
    /// changing.
    bool HasTimedCandidate(int state) const { return _timedCandidates[static_cast<size_t>(state)]; }

private:
    void IndexTransitions();

    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = 0;
    std::vector<std::vector<int>> _candidates;
    std::vector<bool> _timedCandidates;
};

} // namespace engine
