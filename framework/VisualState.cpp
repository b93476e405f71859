/*
 * Switches a set of recorded properties between states, either at once or as a weighted blend over
 * time. SetState records the old and new index and Apply chooses the path: a direct write of each
 * property, or StartBlend, which registers BlendStep with the shared helper's update list. Each
 * step moves the raw weights in amounts linearly, and CalculateWeight then produces eased copies
 * for the properties. Nothing is applied before Awake, and a running blend must leave the update
 * list before the object goes away.
 */
#include "VisualState.h"

#include "VUtils.h"
#include "VisualStateHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game
{

void VisualState::SetState(int stateIndex, bool force)
{
    if (!_awaked)
    {
        // Replaces any earlier remembered call. The lambda holds a raw this, which is fine while
        // the component itself owns it.
        delayAction = [this, stateIndex, force] { SetState(stateIndex, force); };
        return;
    }
    if (!force && stateIndex == _state)
    {
        return;
    }
    // The old index must be saved before _state is overwritten, because a blend starts from it. A
    // forced switch to the current state leaves both equal.
    oldState = _state;
    _state = stateIndex;
    forceSet = force;
    Apply();
}

// If a name occurs twice, the first index is used.
void VisualState::SetState(const std::string& stateName, bool force)
{
    auto found = std::find(stateNames.begin(), stateNames.end(), stateName);
    if (found != stateNames.end())
    {
        SetState(static_cast<int>(found - stateNames.begin()), force);
    }
}

void VisualState::ApplyCurrentState()
{
    Apply();
}

void VisualState::Apply()
{
    if (!_awaked)
    {
        return;
    }
    NotifyBeforeChange();
    int count = nStates();
    // Both ends must be real states, since StartBlend uses _state as an index into the weights.
    // Otherwise the values are written directly.
    bool blendable = _state >= 0 && _state < count && oldState >= 0 && oldState < count;
    if (forceSet || !useAnim || !blendable)
    {
        // A running blend would overwrite these values on its next step.
        StopBlend();
        for (VSPropertyBase& property : listValue)
        {
            if (!property.isIgnore)
            {
                property.SetState(_state);
            }
        }
        NotifyAfterChange();
        return;
    }
    StartBlend();
}

void VisualState::StartBlend()
{
    // Looked up anew for each blend so that a changed easeType takes effect; this also replaces a
    // function set through ease().
    _ease = VSEasing::Get(easeType);
    haveDelay = std::any_of(listValue.begin(), listValue.end(), [](const VSPropertyBase& property) {
        return property.animOverrideData.HasWindow();
    });
    InitStateAmountIfNeeded();
    std::vector<AmountData>& weights = *amounts;
    // Example with animTime 1: a blend from 0 to 1 stands at weights 0.6 and 0.4 when state 0 is
    // requested again. State 0 rises from 0.6, countTime becomes 0.6, and the way back takes the
    // remaining 0.4 seconds. With time windows the blend starts over instead, because each
    // property then has its own weights.
    if (isTweening && !haveDelay)
    {
        // Go on from where the blend stands: the new state rises from its present weight.
        for (int i = 0; i < static_cast<int>(weights.size()); ++i)
        {
            if (i == _state)
            {
                weights[i].type = AmountTweenType::Up;
            }
            else if (i == oldState || weights[i].amount > 0.0f)
            {
                weights[i].type = AmountTweenType::Down;
            }
            else
            {
                weights[i].type = AmountTweenType::Idle;
            }
        }
        countTime = animTime * weights[_state].amount;
    }
    else
    {
        countTime = 0.0f;
        FreshWeights(weights);
        if (haveDelay)
        {
            for (VSPropertyBase& property : listValue)
            {
                property._amounts.assign(weights.size(), AmountData{});
                FreshWeights(property._amounts);
            }
        }
    }
    // Starts level with countTime so that the first step counts only newly elapsed progress. A
    // zero animTime gives 0 here, and the first step then covers the full 1.
    _lastProgress = animTime > 0.0f ? std::min(countTime / animTime, 1.0f) : 0.0f;
    isTweening = true;
    ActionList& update = VisualStateHelper::Instance().OnUpdate;
    // Removing first keeps a single registration when a blend is redirected; a double one would
    // advance time twice per update.
    update.Remove(StepAction());
    update.Add(StepAction());
}

void VisualState::StopBlend()
{
    if (!isTweening)
    {
        return;
    }
    isTweening = false;
    // The helper may not exist, for instance during teardown; then there is no list to leave.
    if (VisualStateHelper* helper = VisualStateHelper::Find())
    {
        helper->OnUpdate.Remove(StepAction());
    }
}

void VisualState::FreshWeights(std::vector<AmountData>& weights) const
{
    for (int i = 0; i < static_cast<int>(weights.size()); ++i)
    {
        weights[i] = i == oldState ? AmountData{1.0f, AmountTweenType::Down}
                     : i == _state ? AmountData{0.0f, AmountTweenType::Up}
                                   : AmountData{0.0f, AmountTweenType::Idle};
    }
}

void VisualState::StepWeights(std::vector<AmountData>& weights, float step)
{
    // Counted before the loop, because states that reach zero turn Idle inside it and would change
    // the share of those after them.
    int downs = static_cast<int>(std::count_if(
        weights.begin(), weights.end(), [](const AmountData& weight) { return weight.type == AmountTweenType::Down; }));
    for (AmountData& weight : weights)
    {
        if (weight.type == AmountTweenType::Up)
        {
            weight.amount = std::min(1.0f, weight.amount + step);
        }
        else if (weight.type == AmountTweenType::Down)
        {
            weight.amount -= step / static_cast<float>(downs);
            if (weight.amount <= 0.0f)
            {
                weight.amount = 0.0f;
                weight.type = AmountTweenType::Idle;
            }
        }
    }
}

// Sets exact end values, so rounding in the steps leaves no trace of the old state.
void VisualState::FinishWeights(std::vector<AmountData>& weights)
{
    for (AmountData& weight : weights)
    {
        if (weight.type == AmountTweenType::Up)
        {
            weight.amount = 1.0f;
        }
        else
        {
            weight = AmountData{0.0f, AmountTweenType::Idle};
        }
    }
}

void VisualState::BlendStep()
{
    if (!isTweening || !amounts)
    {
        return;
    }
    countTime += engine::Time::Get().DeltaTime() * static_cast<float>(tweenDir);
    bool done = countTime >= animTime;
    float progress = done || animTime <= 0.0f ? 1.0f : countTime / animTime;
    float previous = _lastProgress;
    _lastProgress = progress;
    StepWeights(*amounts, progress - previous);
    if (done)
    {
        FinishWeights(*amounts);
    }
    if (!haveDelay)
    {
        ApplyBlend(*amounts);
    }
    else
    {
        for (VSPropertyBase& property : listValue)
        {
            if (property.isIgnore)
            {
                continue;
            }
            // The share of this step that falls inside the property's window, spread over the window.
            const AnimOverrideData& window = property.animOverrideData;
            float span = window.max - window.min;
            // For the window [0.5, 1], a step from 0.4 to 0.6 overlaps it by 0.1, which is 0.2 of
            // its span. Steps wholly outside give a negative overlap, cut to 0. A window without
            // width jumps fully once progress reaches min.
            float inside = std::max(0.0f, std::min(progress, window.max) - std::max(previous, window.min));
            StepWeights(property._amounts, span > 0.0f ? inside / span : (progress >= window.min ? 1.0f : 0.0f));
            if (done)
            {
                FinishWeights(property._amounts);
            }
            property.SetValueAmount(CalculateWeight(property._amounts), oldState, _state);
        }
    }
    NotifyUpdateChange();
    if (!done)
    {
        return;
    }
    // Must come before the loop handling: SetState may register a new blend there, which a later
    // stop would cancel.
    StopBlend();
    // SetState swaps the two indices, so each finished blend leads back to the state it came from.
    if (loopType == LoopType::Pingpong)
    {
        SetState(oldState, false);
    }
    else if (loopType == LoopType::Restart)
    {
        // Kept aside because the forced jump back overwrites _state. After a blend from 0 to 1,
        // state 0 is written at once and a new blend to 1 begins.
        int reached = _state;
        SetState(oldState, true);
        SetState(reached, false);
    }
    NotifyAfterChange();
}

// Sets just these two weights, skipping an index out of range; other states keep theirs, and
// _state does not change.
void VisualState::SetStateAmount(int fromState, int toState, float amount)
{
    InitStateAmountIfNeeded();
    std::vector<AmountData>& weights = *amounts;
    if (fromState >= 0 && fromState < static_cast<int>(weights.size()))
    {
        weights[fromState].amount = 1.0f - amount;
    }
    if (toState >= 0 && toState < static_cast<int>(weights.size()))
    {
        weights[toState].amount = amount;
    }
    ApplyBlend(weights);
}

// Spreads 0 to 1 evenly over the states in order. With three states the step is 0.5, so 0.75 falls
// halfway between states 1 and 2 and gives weights 0, 0.5 and 0.5.
void VisualState::SetAmountForAll(float amount)
{
    InitStateAmountIfNeeded();
    std::vector<AmountData>& weights = *amounts;
    int n = static_cast<int>(weights.size());
    // With a single state, the division by n - 1 below would be by zero.
    if (n < 2)
    {
        ApplyBlend(weights);
        return;
    }
    float step = 1.0f / static_cast<float>(n - 1);
    for (int i = 0; i < n - 1; ++i)
    {
        float low = step * static_cast<float>(i);
        float high = low + step;
        // Each interval excludes its lower end, so an amount of exactly 0 needs its own case.
        if ((amount > low && amount <= high) || (i == 0 && amount == 0.0f))
        {
            float share = std::clamp((amount - low) / step, 0.0f, 1.0f);
            weights[i].amount = 1.0f - share;
            weights[i + 1].amount = share;
            for (int later = i + 2; later < n; ++later)
            {
                weights[later].amount = 0.0f;
            }
            break;
        }
        weights[i].amount = 0.0f;
    }
    ApplyBlend(weights);
}

void VisualState::ApplyBlend(const std::vector<AmountData>& amountDatas)
{
    std::vector<AmountData> weights = CalculateWeight(amountDatas);
    for (VSPropertyBase& property : listValue)
    {
        if (!property.isIgnore)
        {
            property.SetValueAmount(weights, oldState, _state);
        }
    }
}

std::vector<AmountData> VisualState::CalculateWeight(const std::vector<AmountData>& amountDatas)
{
    VSEasing::Function easing = ease();
    float sum = 0.0f;
    for (const AmountData& weight : amountDatas)
    {
        sum += weight.amount;
    }
    // Works on a copy: the stored weights must stay linear, or each step would ease values that
    // were already eased. Raw weights 0.5 and 1.5 are passed to the easing as 0.25 and 0.75.
    std::vector<AmountData> eased = amountDatas;
    for (AmountData& weight : eased)
    {
        weight.amount = easing(0.0f, 1.0f, sum > 0.0f ? weight.amount / sum : 0.0f);
    }
    return eased;
}

void VisualState::InitStateAmountIfNeeded()
{
    // Rebuilds the weights when the number of states has changed, with full weight on state 0
    // whatever the current state is. Call it before taking a reference to the vector.
    if (!amounts || static_cast<int>(amounts->size()) != nStates())
    {
        amounts.emplace(static_cast<size_t>(nStates()), AmountData{});
        if (!amounts->empty())
        {
            (*amounts)[0].amount = 1.0f;
        }
    }
}

VSEasing::Function VisualState::ease()
{
    if (_ease == nullptr)
    {
        _ease = VSEasing::Get(easeType);
    }
    return _ease;
}

// Catching here lets a switch or blend step carry on when a listener throws; otherwise the
// property writes after OnBeforeChange would be skipped.
void VisualState::Raise(ActionList& list)
{
    try
    {
        list.Invoke();
    }
    catch (...)
    {
        engine::Log::Warning("Exception: " + VUtils::DescribeCurrentException());
    }
}

void VisualState::NotifyBeforeChange()
{
    Raise(OnBeforeChange);
}

void VisualState::NotifyUpdateChange()
{
    Raise(OnUpdateChange);
}

void VisualState::NotifyAfterChange()
{
    Raise(OnAfterChange);
}

void VisualState::LogWarningOnce(const std::string& str)
{
    // The set is static, so a text is logged once across all instances.
    if (logMap.insert(str).second)
    {
        engine::Log::Warning(str);
    }
}

// Builds a new Action on each call, so removal relies on two Actions for the same object and
// method comparing equal.
Action VisualState::StepAction()
{
    return Action(this, &VisualState::BlendStep);
}

void VisualState::Awake()
{
    // Must be set before the remembered call runs, or SetState would only store it again.
    _awaked = true;
    if (delayAction)
    {
        std::function<void()> remembered = std::move(delayAction);
        delayAction = nullptr;
        remembered();
    }
}

void VisualState::Start()
{
    // A blend begun between waking and starting keeps the state it blends from.
    if (!isTweening)
    {
        oldState = _state;
    }
    if (setDefaultStateOnStart)
    {
        // Forced, because defaultState may equal the current index and its values must still be
        // written. It also overrides a switch remembered before waking.
        SetState(defaultState, true);
    }
}

void VisualState::OnDestroy()
{
    // The registered Action points to this object and must not outlive it in the update list.
    StopBlend();
}

// Registers the authored members only; run-time data such as _state and amounts is left out.
void VisualState::Describe(engine::TypeBuilder<VisualState>& type)
{
    type.Field("useAnim", &VisualState::useAnim)
        .Field("easeType", &VisualState::easeType)
        .Field("loopType", &VisualState::loopType)
        .Field("recordChildrenOnly", &VisualState::recordChildrenOnly)
        .Field("skipChildrenOfOtherVS", &VisualState::skipChildrenOfOtherVS)
        .Field("setDefaultStateOnStart", &VisualState::setDefaultStateOnStart)
        .Field("defaultState", &VisualState::defaultState)
        .Field("stateNames", &VisualState::stateNames)
        .Field("listValue", &VisualState::listValue)
        .Field("animTime", &VisualState::animTime);
}

} // namespace game
