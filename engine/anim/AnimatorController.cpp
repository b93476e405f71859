/*
 * Turns an authored JSON controller into a checked, indexed AnimatorController that the Animator
 * can step without looking up names. FromJson reads the raw data, then resolves parameters, states
 * and transitions in that order, since each step looks up what the earlier ones hashed. Problems
 * are gathered in one list, and a single one is enough to reject the controller. Only a controller
 * without problems reaches IndexTransitions, which lists per state the transitions to test, in
 * order of priority.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"

#include <algorithm>

namespace engine
{

namespace
{

/// The authored file as a whole; read through the reflection tables.
struct ControllerData
{
    // May be left empty; FromJson then doesn't look up a default state.
    std::string defaultState;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    static void Describe(TypeBuilder<ControllerData>& type)
    {
        type.Field("defaultState", &ControllerData::defaultState)
            .Field("parameters", &ControllerData::parameters)
            .Field("states", &ControllerData::states)
            .Field("transitions", &ControllerData::transitions);
    }
};

std::string Quote(const std::string& text)
{
    return "'" + text + "'";
}

} // namespace

std::unique_ptr<AnimatorController> AnimatorController::FromJson(
    const nlohmann::json& json, const std::string& id, const std::string& file, std::string* error)
{
    ControllerData data;
    ReadContext context;
    context.file = file;
    ReadValue(data, json, context);
    // An alias and not a copy: reading errors, `fail` and PrepareCurves all add to the same list,
    // so one load reports them together.
    std::vector<std::string>& problems = context.errors;
    auto fail = [&](const std::string& where, const std::string& problem) {
        problems.push_back(file + ": " + where + ": " + problem);
    };

    auto controller = std::make_unique<AnimatorController>();
    controller->_name = id;
    // `defaultState` is not moved, because it is still needed once the states have their hashes.
    controller->_parameters = std::move(data.parameters);
    controller->_states = std::move(data.states);
    controller->_transitions = std::move(data.transitions);

    // Comes first, because speed parameters and conditions are looked up by these hashes and
    // checked against these kinds.
    for (AnimatorParameter& parameter : controller->_parameters)
    {
        parameter.hash = Animator::StringToHash(parameter.name);
        if (parameter.type == "Float")
        {
            parameter.kind = AnimatorParameterType::Float;
        }
        else if (parameter.type == "Bool")
        {
            parameter.kind = AnimatorParameterType::Bool;
        }
        else if (parameter.type == "Trigger")
        {
            parameter.kind = AnimatorParameterType::Trigger;
        }
        else
        {
            fail(
                "parameter " + Quote(parameter.name),
                "type must be \"Float\", \"Bool\" or \"Trigger\", not " + Quote(parameter.type));
        }
    }
    for (AnimatorState& state : controller->_states)
    {
        state.hash = Animator::StringToHash(state.name);
        std::string where = "state " + Quote(state.name);
        if (state.name.empty())
        {
            fail("a state", "field 'name' is empty");
        }
        // Written as a negation so that NaN fails too. The Animator divides by this length to get
        // normalized time.
        if (!(state.length > 0.0f))
        {
            fail(where, "field 'length' must be above 0 seconds");
        }
        if (!state.speedParameter.empty())
        {
            // Resolved once here, so StateSpeed can index the parameter values directly at every
            // step.
            state.speedParameterIndex = controller->FindParameter(Animator::StringToHash(state.speedParameter));
            if (state.speedParameterIndex < 0 ||
                controller->_parameters[static_cast<size_t>(state.speedParameterIndex)].kind !=
                    AnimatorParameterType::Float)
            {
                fail(where, "field 'speedParameter': no float parameter " + Quote(state.speedParameter));
            }
        }
        for (const ClipEvent& event : state.events)
        {
            // Both ends are allowed: in a state of 2 seconds, events at 0 and 2 pass and one at
            // 2.1 fails.
            if (event.time < 0.0f || event.time > state.length)
            {
                fail(where, "event " + Quote(event.function) + ": field 'time' must lie within the state's length");
            }
        }
        // A stable sort keeps events with the same time in authored order.
        std::stable_sort(state.events.begin(), state.events.end(), [](const ClipEvent& a, const ClipEvent& b) {
            return a.time < b.time;
        });
        PrepareCurves(state.curves, state.length, file + ": " + where, problems);
    }
    if (controller->_states.empty())
    {
        fail("field 'states'", "a controller needs at least one state");
    }
    else if (!data.defaultState.empty())
    {
        controller->_defaultState = controller->FindState(Animator::StringToHash(data.defaultState));
        if (controller->_defaultState < 0)
        {
            fail("field 'defaultState'", "no state " + Quote(data.defaultState));
            // Keeps the index valid while checking goes on; the recorded problem already makes the
            // load fail.
            controller->_defaultState = 0;
        }
    }
    for (size_t i = 0; i < controller->_transitions.size(); ++i)
    {
        AnimatorTransition& transition = controller->_transitions[i];
        std::string where =
            "transition " + std::to_string(i) + " (" + Quote(transition.from) + " -> " + Quote(transition.to) + ")";
        // "Any" is a reserved word here: it is not looked up as a state, and IndexTransitions
        // takes a negative `fromIndex` to mean every state.
        if (transition.from != "Any")
        {
            transition.fromIndex = controller->FindState(Animator::StringToHash(transition.from));
            // A misspelled source also gives a negative index, which would read as "Any" later;
            // the recorded problem rejects the controller before that can happen.
            if (transition.fromIndex < 0)
            {
                fail(where, "field 'from': no state " + Quote(transition.from));
            }
        }
        transition.toIndex = controller->FindState(Animator::StringToHash(transition.to));
        if (transition.toIndex < 0)
        {
            fail(where, "field 'to': no state " + Quote(transition.to));
        }
        // Such a transition would have nothing to wait for; TryStartTransition skips the same
        // case.
        if (transition.conditions.empty() && transition.exitTime < 0.0f)
        {
            fail(where, "needs conditions or an exit time");
        }
        for (AnimatorCondition& condition : transition.conditions)
        {
            condition.parameterIndex = controller->FindParameter(Animator::StringToHash(condition.parameter));
            if (condition.parameterIndex < 0)
            {
                fail(where, "condition: no parameter " + Quote(condition.parameter));
                // The checks below read the parameter's kind and need a valid index.
                continue;
            }
            AnimatorParameterType kind = controller->_parameters[static_cast<size_t>(condition.parameterIndex)].kind;
            if (condition.mode == "If" || condition.mode == "IfNot")
            {
                condition.kind = condition.mode == "If" ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
                // Bools and triggers both take If and IfNot, since each is stored as 0 or 1.
                if (kind == AnimatorParameterType::Float)
                {
                    fail(
                        where,
                        "condition on " + Quote(condition.parameter) + ": a float needs \"Greater\" or \"Less\"");
                }
            }
            else if (condition.mode == "Greater" || condition.mode == "Less")
            {
                condition.kind =
                    condition.mode == "Greater" ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
                if (kind != AnimatorParameterType::Float)
                {
                    fail(
                        where,
                        "condition on " + Quote(condition.parameter) + ": \"" + condition.mode +
                            "\" needs a float parameter");
                }
            }
            else
            {
                fail(
                    where,
                    "condition mode must be \"If\", \"IfNot\", \"Greater\" or \"Less\", not " + Quote(condition.mode));
            }
        }
    }
    // `error` may be null; otherwise it receives every problem, one per line. The half-built
    // controller is freed on return.
    if (!problems.empty())
    {
        if (error)
        {
            *error = problems.front();
            for (size_t i = 1; i < problems.size(); ++i)
            {
                *error += "\n" + problems[i];
            }
        }
        return nullptr;
    }
    // Needs the resolved state indices, so it runs last.
    controller->IndexTransitions();
    return controller;
}

// Builds each state's candidate list. With transition 0 from A to B and transition 1 from Any to
// C, where 1 may not go to itself, A gets {1, 0}, B gets {1} and C gets none.
void AnimatorController::IndexTransitions()
{
    _candidates.assign(_states.size(), {});
    _timedCandidates.assign(_states.size(), false);
    for (size_t state = 0; state < _states.size(); ++state)
    {
        // "Any" transitions first, then the state's own, each in authored order.
        for (int pass = 0; pass < 2; ++pass)
        {
            for (size_t i = 0; i < _transitions.size(); ++i)
            {
                const AnimatorTransition& transition = _transitions[i];
                const bool fromAny = transition.fromIndex < 0;
                // Pass 0 keeps only "Any" transitions, pass 1 only those that leave this very
                // state.
                if ((pass == 0) != fromAny || (!fromAny && transition.fromIndex != static_cast<int>(state)))
                {
                    continue;
                }
                // Applies to "Any" alone: a transition that names the same state as source and
                // target is kept.
                if (fromAny && !transition.canTransitionToSelf && transition.toIndex == static_cast<int>(state))
                {
                    continue;
                }
                _candidates[state].push_back(static_cast<int>(i));
                // Stays true once one candidate has an exit time; TryStartTransition then keeps
                // searching every step.
                _timedCandidates[state] = _timedCandidates[state] || transition.exitTime >= 0.0f;
            }
        }
    }
}

// One state with curves is enough; otherwise the Animator binds nothing to the node's tree.
bool AnimatorController::HasCurves() const
{
    return std::any_of(
        _states.begin(), _states.end(), [](const AnimatorState& state) { return !state.curves.empty(); });
}

// The first match wins, so of two states with the same name or hash the later one can't be found.
// Gives -1 when there is none.
int AnimatorController::FindState(int hash) const
{
    for (size_t i = 0; i < _states.size(); ++i)
    {
        if (_states[i].hash == hash)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index returned is also the parameter's place in the Animator's `_values`, so the list's
// order must not change after loading.
int AnimatorController::FindParameter(int hash) const
{
    for (size_t i = 0; i < _parameters.size(); ++i)
    {
        if (_parameters[i].hash == hash)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
