#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/anim/CurveChannels.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <limits>
#include <string_view>
#include <vector>

namespace engine
{

/// What GetCurrentAnimatorStateInfo reports about a layer's state.
struct AnimatorStateInfo
{
    int shortNameHash = 0;
    /// Seconds of one pass.
    float length = 0.0f;
    /// Passes done: 0..1 during the first, growing past 1 (loops, or a finished clip holding its end).
    float normalizedTime = 0.0f;
    bool loop = false;
    float speed = 1.0f;

    bool IsName(std::string_view name) const;
};

/// Plays an animator controller on its node: one layer of states, parameters that drive transitions,
/// and clip events delivered to the node's ClipEventReceiver components. It advances in the engine's
/// animation phase (after tweens) on scaled time, times `speed`, while enabled and active.
///
///     auto& animator = node.AddComponent<Animator>();
///     animator.SetController(controller);
///     animator.SetTrigger(Animator::StringToHash("_isShow"));
///
/// Disabling the component pauses it where it is; deactivating its node resets it to the default state
/// and parameter values when it comes back, as a freshly spawned model expects.
///
/// States with curves pose the node's tree every step: the current state's curves at its time, blended
/// linearly with the destination's during a transition. A state writes only the values its curves
/// drive, and a curve whose keys all hold one value only when the state is entered. What the state
/// left drove and the new one does not goes back to the value it had when the animator bound to its
/// tree (its rest value): blended during a transition, at once when a state is played, so a door
/// closes again in a state that leaves it out. Values that neither side drives are left alone.
class Animator : public Behaviour
{
public:
    /// Play's default time: restart nothing when the state is already playing.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    /// The hash of a state or parameter name, shared with the game's name tables.
    static int StringToHash(std::string_view name);

    // --- Authored fields ---
    Ref<AnimatorController> runtimeAnimatorController;
    bool applyRootMotion = false;
    float speed = 1.0f;

    static void Describe(TypeBuilder<Animator>& type);

    // --- Controller ---
    /// Swaps the controller at run time; the animator starts over in its default state.
    void SetController(AnimatorController* controller);

    AnimatorController* GetController() const { return runtimeAnimatorController.Get(); }

    bool HasController() const { return GetController() != nullptr; }

    // --- Playing ---
    /// Plays a state of layer 0 (`layer` is 0 or -1). With the default time, a state that is already
    /// current goes on as it is; otherwise the state starts at `normalizedTime` of its length.
    /// A running transition is dropped. An unknown state logs a warning and changes nothing.
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);

    // --- Parameters ---
    void SetTrigger(int hash);

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }

    void ResetTrigger(int hash);

    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

    void SetBool(int hash, bool value);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }

    bool GetBool(int hash) const;
    void SetFloat(int hash, float value);

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }

    float GetFloat(int hash) const;
    /// True when a trigger is set and not yet used by a transition.
    bool IsTriggerSet(int hash) const;

    // --- State ---
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;

    /// One step of `seconds` (already scaled by the frame; `speed` applies here). The animation phase
    /// calls it; tests may too.
    void Advance(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Slot
    {
        int state = -1;
        ClipPlayback clock;
    };

    void ResetToDefault();
    AnimatorController* Controller() const;
    int ParameterIndex(int hash, AnimatorParameterType type, const char* operation) const;
    float StateSpeed(const AnimatorState& state) const;
    /// Advances one state's clock and fires its events; false when the animator changed under them.
    bool AdvanceSlot(Slot& slot, float seconds);
    bool TryStartTransition();
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void EnterState(int state, float normalizedTime);
    bool DeliverEvent(const ClipEvent& event, unsigned generation);
    /// Binds the controller's curves to this node's tree when the controller changed.
    void BindCurves(const AnimatorController* controller);
    /// The channels of the states now posed become `_posed`; what only the states left drove goes back
    /// to its rest value.
    void PoseChannels(int current, int next);
    void ApplyCurves();

    const AnimatorController* _boundController = nullptr;
    /// One value per controller parameter: floats as they are, bools and triggers as 0 or 1.
    std::vector<float> _values;
    Slot _current;
    Slot _next;
    int _transition = -1;
    float _transitionElapsed = 0.0f;
    /// Grows on every state change, so event delivery can tell that a receiver changed the state.
    unsigned _generation = 0;
    /// Grows on every parameter change.
    unsigned _parameterVersion = 0;
    /// No transition could start at `_settledGeneration` and `_settledVersion`, and none waits for time.
    bool _settled = false;
    unsigned _settledGeneration = 0;
    unsigned _settledVersion = 0;
    bool _resetOnEnable = false;
    CurveChannels _curves;
    /// The controller `_curves` were bound for, and the channels' values then.
    const AnimatorController* _curvesController = nullptr;
    CurveChannels::Pose _rest;
    /// Scratch poses of a blend, kept so a step allocates nothing.
    CurveChannels::Pose _pose;
    CurveChannels::Pose _destination;
    /// The states the last step posed (the destination -1 outside a transition), valid unless the
    /// animator started over since, and the channels they drive: the ones away from their rest.
    bool _posedValid = false;
    int _posedCurrent = -1;
    int _posedNext = -1;
    std::vector<int> _posed;
    /// Scratch of PoseChannels, one mark per channel.
    std::vector<int> _posing;
    std::vector<unsigned char> _marks;
};

} // namespace engine
