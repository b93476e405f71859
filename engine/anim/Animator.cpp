/*
 * Runs a one-layer state machine on a node: each Advance moves the current state's clock, fires
 * its clip events, carries on or starts a transition, and then writes the curve values to the
 * node's tree. Playing, parameter and stepping calls fetch the controller through Controller(),
 * which starts everything over when the authored field was swapped. `_values` runs parallel to the
 * controller's parameter list, so one index serves both. `_generation` and `_parameterVersion` tie
 * the parts together: event delivery stops when the first one moves, and the transition search is
 * skipped while neither has.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <cmath>
#include <string>

namespace engine
{

bool AnimatorStateInfo::IsName(std::string_view name) const
{
    // Only hashes are compared, so the name itself is never stored in the info.
    return shortNameHash == Animator::StringToHash(name);
}

int Animator::StringToHash(std::string_view name)
{
    // 32-bit FNV-1a: fast, stable across runs and machines, and spreads short names well.
    uint32_t hash = 2166136261u;
    for (char c : name)
    {
        // Without the cast, a byte above 0x7F would be sign-extended where char is signed, and the
        // same name would hash differently across platforms.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    // Hashes from 2^31 up come out negative, so a negative value is an ordinary hash and can't
    // serve as a "none" marker.
    return static_cast<int>(hash);
}

void Animator::Describe(TypeBuilder<Animator>& type)
{
    type.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("speed", &Animator::speed);
}

// --- Lifecycle ---

void Animator::Awake()
{
    // Also records the bound controller, so Controller() doesn't start over again until the field
    // changes.
    ResetToDefault();
}

void Animator::OnEnable()
{
    // OnDisable sets the flag. The reset comes before registering, so the animation system never
    // steps the state left from before.
    if (_resetOnEnable)
    {
        _resetOnEnable = false;
        ResetToDefault();
    }
    GetEngine().GetService<AnimationSystem>().Register(*this);
}

void Animator::OnDisable()
{
    // A disabled component pauses; a deactivated node starts over when it comes back.
    _resetOnEnable = !GetNode().IsActiveInHierarchy();
    // The lookup may give null, and then there is nothing to unregister from.
    if (AnimationSystem* system = GetEngine().FindService<AnimationSystem>())
    {
        system->Unregister(*this);
    }
}

// --- Controller ---

void Animator::SetController(AnimatorController* controller)
{
    runtimeAnimatorController = Ref<AnimatorController>(controller);
    // Starts over even when the same controller is set again; BindCurves then keeps its bindings
    // and rest values.
    ResetToDefault();
}

// Const for its callers, yet it may reset the whole animator. Call it before reading `_values`,
// `_current` or `_transition`, because those may still belong to the previous controller.
// ResetToDefault reads the field directly and not through here, so the two don't recurse.
AnimatorController* Animator::Controller() const
{
    AnimatorController* controller = runtimeAnimatorController.Get();
    if (controller != _boundController)
    {
        // The field was set directly (an authored copy, a swap): start over with the new controller.
        const_cast<Animator*>(this)->ResetToDefault();
    }
    return controller;
}

void Animator::ResetToDefault()
{
    AnimatorController* controller = runtimeAnimatorController.Get();
    _boundController = controller;
    _values.clear();
    ++_parameterVersion;
    _current = Slot{};
    _next = Slot{};
    _transition = -1;
    _transitionElapsed = 0.0f;
    // Stops an event delivery in progress and makes the record kept by TryStartTransition stale.
    ++_generation;
    // Makes the next ApplyCurves treat the state as newly entered, so constant curves are written
    // again. `_posed` survives a reset with the same controller, which lets PoseChannels return
    // the old channels to rest.
    _posedValid = false;
    // Runs before the null check, so that removing the controller also puts back what its curves
    // moved.
    BindCurves(controller);
    if (!controller)
    {
        return;
    }
    // Exactly one value is pushed per parameter, in order, because parameter indices are used
    // directly on `_values`.
    for (const AnimatorParameter& parameter : controller->GetParameters())
    {
        switch (parameter.kind)
        {
        case AnimatorParameterType::Float:
            _values.push_back(parameter.defaultFloat);
            break;
        case AnimatorParameterType::Bool:
            _values.push_back(parameter.defaultBool ? 1.0f : 0.0f);
            break;
        case AnimatorParameterType::Trigger:
            _values.push_back(0.0f);
            break;
        }
    }
    // Without states `_current.state` stays -1, which Advance and ApplyCurves take as nothing to
    // do.
    if (!controller->GetStates().empty())
    {
        _current.state = controller->GetDefaultStateIndex();
        _current.clock.Reset();
    }
}

// --- Playing ---

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime)
{
    AnimatorController* controller = Controller();
    if (!controller)
    {
        Log::Warning("Animator on '" + GetNode().GetPath() + "' has no controller to play a state of");
        return;
    }
    // -1 is the default argument and means layer 0 here.
    if (layer != 0 && layer != -1)
    {
        Log::Warning(
            "Animator on '" + GetNode().GetPath() + "': layer " + std::to_string(layer) +
            " does not exist; controllers have layer 0 only");
        return;
    }
    int state = controller->FindState(stateHash);
    if (state < 0)
    {
        Log::Warning(
            "Animator on '" + GetNode().GetPath() + "': controller '" + controller->GetName() +
            "' has no state with hash " + std::to_string(stateHash));
        return;
    }
    // Only minus infinity keeps the time. An explicit 0 restarts the state even when it is already
    // playing.
    bool keepTime = std::isinf(normalizedTime) && normalizedTime < 0.0f;
    // The early return holds only outside a transition; during one, the call goes on to
    // EnterState, which drops the transition.
    if (keepTime && state == _current.state && _transition < 0)
    {
        return;
    }
    EnterState(state, keepTime ? 0.0f : normalizedTime);
}

// Makes a state current at once, without a blend. `state` must be a valid index, and callers
// replace the infinite default time before calling.
void Animator::EnterState(int state, float normalizedTime)
{
    const AnimatorState& entered = Controller()->GetStates()[static_cast<size_t>(state)];
    _current.state = state;
    // Normalized time becomes seconds: 0.5 in a state of 2 seconds starts the clock at 1.0.
    _current.clock.Reset(static_cast<double>(normalizedTime) * entered.length);
    _next = Slot{};
    _transition = -1;
    _transitionElapsed = 0.0f;
    // Lets an AdvanceSlot further up the call stack see that a receiver played a state.
    ++_generation;
}

// --- Parameters ---

int Animator::ParameterIndex(int hash, AnimatorParameterType type, const char* operation) const
{
    AnimatorController* controller = Controller();
    if (!controller)
    {
        // No warning here, unlike Play: parameter calls on an animator without a controller do
        // nothing, and getters give false or 0.
        return -1;
    }
    int index = controller->FindParameter(hash);
    // A parameter of another type counts as missing, so SetBool can't change a trigger that shares
    // the 0 or 1 storage.
    if (index < 0 || controller->GetParameters()[static_cast<size_t>(index)].kind != type)
    {
        Log::Warning(
            "Animator on '" + GetNode().GetPath() + "': " + operation + ": controller '" + controller->GetName() +
            "' has no such parameter (hash " + std::to_string(hash) + ")");
        return -1;
    }
    return index;
}

void Animator::SetTrigger(int hash)
{
    int index = ParameterIndex(hash, AnimatorParameterType::Trigger, "SetTrigger");
    if (index >= 0)
    {
        // A trigger is a flag and not a counter: setting it twice before a transition uses it
        // equals setting it once.
        _values[static_cast<size_t>(index)] = 1.0f;
        // Reopens the transition search, which TryStartTransition skips while the version stands
        // still.
        ++_parameterVersion;
    }
}

void Animator::ResetTrigger(int hash)
{
    int index = ParameterIndex(hash, AnimatorParameterType::Trigger, "ResetTrigger");
    if (index >= 0)
    {
        _values[static_cast<size_t>(index)] = 0.0f;
        ++_parameterVersion;
    }
}

bool Animator::IsTriggerSet(int hash) const
{
    int index = ParameterIndex(hash, AnimatorParameterType::Trigger, "IsTriggerSet");
    return index >= 0 && _values[static_cast<size_t>(index)] != 0.0f;
}

void Animator::SetBool(int hash, bool value)
{
    int index = ParameterIndex(hash, AnimatorParameterType::Bool, "SetBool");
    if (index >= 0)
    {
        _values[static_cast<size_t>(index)] = value ? 1.0f : 0.0f;
        ++_parameterVersion;
    }
}

bool Animator::GetBool(int hash) const
{
    int index = ParameterIndex(hash, AnimatorParameterType::Bool, "GetBool");
    return index >= 0 && _values[static_cast<size_t>(index)] != 0.0f;
}

void Animator::SetFloat(int hash, float value)
{
    int index = ParameterIndex(hash, AnimatorParameterType::Float, "SetFloat");
    if (index >= 0)
    {
        _values[static_cast<size_t>(index)] = value;
        // Grows even when the value is the same, so setting a float every frame also makes the
        // transition search run every step.
        ++_parameterVersion;
    }
}

float Animator::GetFloat(int hash) const
{
    int index = ParameterIndex(hash, AnimatorParameterType::Float, "GetFloat");
    // A missing parameter reads as 0, which only the logged warning tells apart from a real 0.
    return index >= 0 ? _values[static_cast<size_t>(index)] : 0.0f;
}

// --- State ---

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    AnimatorStateInfo info;
    AnimatorController* controller = Controller();
    if (!controller || layer != 0 || _current.state < 0)
    {
        return info;
    }
    // During a transition this is still the state being left; the destination is reported once the
    // blend ends.
    const AnimatorState& state = controller->GetStates()[static_cast<size_t>(_current.state)];
    info.shortNameHash = state.hash;
    info.length = state.length;
    // Not wrapped: 3 seconds into a state of 2 seconds gives 1.5.
    info.normalizedTime = static_cast<float>(_current.clock.GetTime() / state.length);
    info.loop = state.loop;
    // The authored speed alone, without the speed parameter or the animator's own `speed`.
    info.speed = state.speed;
    return info;
}

bool Animator::IsInTransition(int layer) const
{
    // Called for its side effect: a swapped controller resets `_transition` before it is read
    // below.
    Controller();
    return layer == 0 && _transition >= 0;
}

bool Animator::HasState(int layer, int stateHash) const
{
    AnimatorController* controller = Controller();
    // Logs nothing for an unknown state, so it can be asked before Play.
    return controller && layer == 0 && controller->FindState(stateHash) >= 0;
}

// --- Advancing ---

float Animator::StateSpeed(const AnimatorState& state) const
{
    // Read at every step, so a changed parameter counts from the next one. A state speed of 2 with
    // a parameter at 0.5 plays at 1.
    float multiplier = state.speedParameterIndex >= 0 ? _values[static_cast<size_t>(state.speedParameterIndex)] : 1.0f;
    return state.speed * multiplier;
}

bool Animator::DeliverEvent(const ClipEvent& event, unsigned generation)
{
    // The check tests this reference first, since its other terms read members and need a living
    // animator.
    Ref<Animator> self(this);
    // A receiver may have played another state, disabled us or destroyed the node.
    return DeliverClipEvent(
        GetNode(), event, [&] { return self && IsActiveAndEnabled() && generation == _generation; });
}

bool Animator::AdvanceSlot(Slot& slot, float seconds)
{
    const AnimatorState& state = Controller()->GetStates()[static_cast<size_t>(slot.state)];
    // Without events no outside code runs, so nothing can change the animator during the advance.
    if (state.events.empty())
    {
        slot.clock.Advance(static_cast<double>(seconds) * StateSpeed(state));
        return true;
    }
    // Taken before the clock moves, so that a state change by any receiver shows as a difference
    // afterwards.
    unsigned generation = _generation;
    slot.clock.Advance(
        static_cast<double>(seconds) * StateSpeed(state),
        state.length,
        state.loop,
        state.events,
        [this, generation](const ClipEvent& event) { return DeliverEvent(event, generation); });
    return generation == _generation && IsActiveAndEnabled();
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    // All conditions must hold. An empty list holds too, which is how a transition with only an
    // exit time passes.
    for (const AnimatorCondition& condition : transition.conditions)
    {
        float value = _values[static_cast<size_t>(condition.parameterIndex)];
        bool holds = false;
        switch (condition.kind)
        {
        case AnimatorConditionMode::If:
            holds = value != 0.0f;
            break;
        case AnimatorConditionMode::IfNot:
            holds = value == 0.0f;
            break;
        case AnimatorConditionMode::Greater:
            // Both comparisons are strict: a value equal to the threshold satisfies neither
            // Greater nor Less.
            holds = value > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = value < condition.threshold;
            break;
        }
        if (!holds)
        {
            return false;
        }
    }
    return true;
}

bool Animator::TryStartTransition()
{
    // Nothing to try again until a parameter, the state or the controller changes, unless a transition
    // waits for an exit time.
    if (_settled && _settledGeneration == _generation && _settledVersion == _parameterVersion)
    {
        return false;
    }
    const AnimatorController* controller = Controller();
    const auto& states = controller->GetStates();
    const AnimatorState& current = states[static_cast<size_t>(_current.state)];
    // Counts whole passes, so an exit time of 2.5 on a looping state waits until halfway through
    // the third pass, and one of 0.9 stays reached in later passes.
    float normalizedTime = static_cast<float>(_current.clock.GetTime() / current.length);
    const auto& transitions = controller->GetTransitions();
    // The first candidate that qualifies wins, so the order built by IndexTransitions is the
    // priority.
    for (int index : controller->GetCandidates(_current.state))
    {
        const AnimatorTransition& transition = transitions[static_cast<size_t>(index)];
        if (transition.exitTime >= 0.0f && normalizedTime < transition.exitTime)
        {
            continue;
        }
        // With neither conditions nor an exit time it would fire on the first step in the state;
        // FromJson rejects such a transition as well.
        if (transition.conditions.empty() && transition.exitTime < 0.0f)
        {
            continue;
        }
        if (!ConditionsHold(transition))
        {
            continue;
        }
        // A transition uses up the triggers it tested.
        for (const AnimatorCondition& condition : transition.conditions)
        {
            const AnimatorParameter& parameter =
                controller->GetParameters()[static_cast<size_t>(condition.parameterIndex)];
            // Reached only once all conditions hold, so a transition that fails its test leaves
            // its triggers set. Bools and floats keep their values.
            if (parameter.kind == AnimatorParameterType::Trigger)
            {
                _values[static_cast<size_t>(condition.parameterIndex)] = 0.0f;
                ++_parameterVersion;
            }
        }
        // Entering directly also keeps a zero duration away from the division in ApplyCurves.
        if (transition.duration <= 0.0f)
        {
            EnterState(transition.toIndex, 0.0f);
        }
        else
        {
            _transition = index;
            _transitionElapsed = 0.0f;
            _next.state = transition.toIndex;
            _next.clock.Reset();
            ++_generation;
        }
        return true;
    }
    // A candidate with an exit time can come due merely by time passing, which neither counter
    // shows, so the search must then run every step.
    _settled = !controller->HasTimedCandidate(_current.state);
    _settledGeneration = _generation;
    _settledVersion = _parameterVersion;
    return false;
}

void Animator::Advance(float seconds)
{
    AnimatorController* controller = Controller();
    if (!controller || _current.state < 0 || !IsActiveAndEnabled())
    {
        return;
    }
    // `speed` scales the clocks and the blend alike: 0.1 seconds at speed 2 moves a transition by
    // 0.2. The speeds of single states affect only their own clocks.
    float step = seconds * speed;
    // When a receiver changed the state, the rest of the transition work is dropped, because
    // `_transition` and `_next` may no longer be the ones this step began with.
    if (AdvanceSlot(_current, step))
    {
        if (_transition >= 0)
        {
            if (AdvanceSlot(_next, step))
            {
                _transitionElapsed += step;
                const AnimatorTransition& transition = controller->GetTransitions()[static_cast<size_t>(_transition)];
                if (_transitionElapsed >= transition.duration)
                {
                    // The destination becomes current with the time it already played.
                    _current = _next;
                    _next = Slot{};
                    _transition = -1;
                    _transitionElapsed = 0.0f;
                    // A follow-up transition from the new state is looked for in the next step.
                    ++_generation;
                }
            }
        }
        else
        {
            // Comes after the clock has moved, so an exit time reached in this step counts. A
            // blend begun here is posed at weight 0 and moves on from the next step.
            TryStartTransition();
        }
    }
    // Also after a receiver changed the state: the pose shows where the animator is now.
    if (IsActiveAndEnabled())
    {
        ApplyCurves();
    }
}

// --- Curves ---

void Animator::BindCurves(const AnimatorController* controller)
{
    // The early return keeps the first rest values. Reading them again on a reset would take an
    // animated pose for the rest.
    if (controller == _curvesController)
    {
        return;
    }
    _curvesController = controller;
    // What the old controller moved goes back to where it was, so a pooled model starts from its rest.
    if (!_curves.IsEmpty())
    {
        // Has to come before Clear, which drops the bindings this write goes through.
        _curves.Apply(_rest, true);
    }
    _curves.Clear();
    _rest = {};
    _posedValid = false;
    // These are channel indices of the old binding and mean nothing in the next one.
    _posed.clear();
    if (!controller || !controller->HasCurves())
    {
        return;
    }
    std::vector<const std::vector<AnimationCurve>*> clips;
    for (const AnimatorState& state : controller->GetStates())
    {
        // States without curves get an entry too, so that a clip's index equals its state's index.
        clips.push_back(&state.curves);
    }
    _curves.Bind(GetNode(), clips, GetEngine().GetTypes(), [controller](size_t state) {
        return controller->GetFile() + ": state '" + controller->GetStates()[state].name + "'";
    });
    _curves.Read(_rest);
    // The copies give both scratch poses one value per channel, so blending can index them
    // directly.
    _pose = _rest;
    _destination = _rest;
    _marks.assign(_curves.CountChannels(), 0);
}

// Builds the union of the channels both states drive. If the states drive {0, 1} and {1, 2} and
// `_posed` was {0, 3}, the marks keep 1 from being added twice, only 3 returns to rest, and
// `_posed` becomes {0, 1, 2}.
void Animator::PoseChannels(int current, int next)
{
    _posing.clear();
    for (int state : {current, next})
    {
        if (state < 0)
        {
            continue;
        }
        for (int channel : _curves.DrivenBy(static_cast<size_t>(state)))
        {
            if (_marks[static_cast<size_t>(channel)] == 0)
            {
                _marks[static_cast<size_t>(channel)] = 1;
                _posing.push_back(channel);
            }
        }
    }
    for (int channel : _posed)
    {
        if (_marks[static_cast<size_t>(channel)] == 0)
        {
            _curves.Write(static_cast<size_t>(channel), _rest.values[static_cast<size_t>(channel)]);
        }
    }
    // Marks must all be 0 between calls; clearing just the ones set above restores that.
    for (int channel : _posing)
    {
        _marks[static_cast<size_t>(channel)] = 0;
    }
    // Swapping keeps the storage of both lists for the next change of state.
    _posed.swap(_posing);
    _posedValid = true;
    _posedCurrent = current;
    _posedNext = next;
}

void Animator::ApplyCurves()
{
    const AnimatorController* controller = Controller();
    if (_curves.IsEmpty() || controller != _curvesController || _current.state < 0)
    {
        return;
    }
    const int next = _transition >= 0 ? _next.state : -1;
    // The end of a transition counts as an entry as well: the pair (A, B) becomes (B, -1), and
    // what only A drove returns to rest.
    const bool entered = !_posedValid || _current.state != _posedCurrent || next != _posedNext;
    if (entered)
    {
        PoseChannels(_current.state, next);
    }
    const auto& states = controller->GetStates();
    const AnimatorState& current = states[static_cast<size_t>(_current.state)];
    const double time = CurveChannels::ClipTime(_current.clock.GetTime(), current.length, current.loop);
    if (next < 0)
    {
        // A state's constant curves still hold what its entry wrote.
        _curves.ApplyClip(static_cast<size_t>(_current.state), current.curves, time, !entered);
        return;
    }
    // Each side gives the rest value for what it does not drive.
    for (int channel : _posed)
    {
        _pose.values[static_cast<size_t>(channel)] = _rest.values[static_cast<size_t>(channel)];
        _destination.values[static_cast<size_t>(channel)] = _rest.values[static_cast<size_t>(channel)];
    }
    const AnimatorState& destination = states[static_cast<size_t>(next)];
    _curves.Sample(static_cast<size_t>(_current.state), current.curves, time, _pose);
    _curves.Sample(
        static_cast<size_t>(next),
        destination.curves,
        CurveChannels::ClipTime(_next.clock.GetTime(), destination.length, destination.loop),
        _destination);
    const AnimatorTransition& transition = controller->GetTransitions()[static_cast<size_t>(_transition)];
    // The duration is above 0, since TryStartTransition blends only then. With 0.1 of 0.4 seconds
    // elapsed the weight is 0.25.
    const float weight = _transitionElapsed / transition.duration;
    for (int channel : _posed)
    {
        const auto index = static_cast<size_t>(channel);
        // A channel only one side drives blends with its rest value, which the loop above put in
        // the other pose.
        _curves.Write(index, _curves.Blend(index, _pose.values[index], _destination.values[index], weight));
    }
}

} // namespace engine
