#pragma once

#include "ActionList.h"
#include "VSEasing.h"
#include "VSPropertyBase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game
{

enum class LoopType
{
    None = 0,
    Pingpong = 1,
    Restart = 2,
};

/// A small set of named looks of a node tree, switched by index. Each recorded property keeps one value
/// per state; a switch writes them at once, or, with `useAnim` and without force, blends them over
/// `animTime` seconds of scaled game time with `easeType`.
///
///     button->SetState(kMaxed, true);   // at once, every value written before the call returns
///     badge->SetState(1);               // blended when useAnim is on; nothing when 1 is current
class VisualState : public engine::Behaviour
{
public:
    /// Raised before a switch is applied, after each blend step and when a switch or blend is done.
    ActionList OnBeforeChange;
    ActionList OnUpdateChange;
    ActionList OnAfterChange;

    // --- Authored ---
    bool useAnim = false;
    EaseType easeType = EaseType::linear;
    LoopType loopType = LoopType::None;
    bool recordChildrenOnly = true;
    bool skipChildrenOfOtherVS = true;
    bool setDefaultStateOnStart = false;
    int defaultState = 0;
    std::vector<std::string> stateNames;
    std::vector<VSPropertyBase> listValue;
    float animTime = 1.0f;

    // --- Run time ---
    int _state = 0;
    bool _awaked = false;
    std::optional<std::vector<AmountData>> amounts;
    int oldState = 0;
    bool forceSet = false;
    std::function<void()> delayAction;
    bool haveDelay = false;
    float countTime = 0.0f;
    bool isTweening = false;
    int tweenDir = 1;

    static inline std::set<std::string> logMap;

    /// Switches to `stateIndex`. Before the component has woken the call is remembered (the last one
    /// wins) and made when it wakes. Without force, a switch to the current state does nothing.
    void SetState(int stateIndex, bool force = false);
    /// By name (exact); an unknown name does nothing.
    void SetState(const std::string& stateName, bool force);

    int State() const { return _state; }

    /// Writing the state property switches with force.
    void State(int value) { SetState(value, true); }

    int nStates() const { return static_cast<int>(stateNames.size()); }

    void SetStateAmount(int fromState, int toState, float amount);
    void SetAmountForAll(float amount);
    void ApplyBlend(const std::vector<AmountData>& amountDatas);
    void InitStateAmountIfNeeded();
    /// Applies the current state again, at once or blended as the last switch was.
    void ApplyCurrentState();

    void NotifyBeforeChange();
    void NotifyUpdateChange();
    void NotifyAfterChange();

    VSEasing::Function ease();

    void ease(VSEasing::Function function) { _ease = function; }

    void ClearEasing() { _ease = nullptr; }

    /// Each weight eased after dividing by the sum of weights (0 when the sum is 0).
    std::vector<AmountData> CalculateWeight(const std::vector<AmountData>& amountDatas);

    static void LogWarningOnce(const std::string& str);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<VisualState>& type);

private:
    void Apply();
    void StartBlend();
    void StopBlend();
    void BlendStep();
    static void StepWeights(std::vector<AmountData>& weights, float step);
    static void FinishWeights(std::vector<AmountData>& weights);
    void FreshWeights(std::vector<AmountData>& weights) const;
    void Raise(ActionList& list);
    Action StepAction();

    VSEasing::Function _ease = nullptr;
    float _lastProgress = 0.0f;
};

} // namespace game
