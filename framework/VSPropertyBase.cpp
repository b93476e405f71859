/*
 * Holds one visual-state property, a member of a target object with one authored value per state,
 * and applies either a single state or a weighted blend of states. field() supplies the accessor,
 * its dataType decides how states() decodes the authored texts, and SetState, SetValue and
 * SetValueAmount write through it. A new accessor or a change of the state list leads to the texts
 * being decoded again on next use. References are taken from stateValues when a state is applied,
 * not from the decoded list.
 */
#include "VSPropertyBase.h"

#include "PrefabModule.h"
#include "VSEngineUtils.h"
#include "engine/core/Log.h"

namespace game
{

void PropertyItem::Describe(engine::TypeBuilder<PropertyItem>& type)
{
    type.Field("jsonValue", &PropertyItem::jsonValue).Field("referenceValue", &PropertyItem::referenceValue);
}

void AnimOverrideData::Describe(engine::TypeBuilder<AnimOverrideData>& type)
{
    type.Field("PercentOnLifeTime", &AnimOverrideData::PercentOnLifeTime)
        .Field("type", &AnimOverrideData::type)
        .Field("min", &AnimOverrideData::min)
        .Field("max", &AnimOverrideData::max);
}

VSGetSet* VSPropertyBase::field()
{
    // Resolved on first use and again once the object behind the accessor is gone. The new
    // accessor may have another dataType, so the decoded states are marked stale. A failed Create
    // leaves null and is tried again on the next call.
    if (!_field || !_field->invokeTarget)
    {
        _field = VSGetSet::Create(target.Get(), property, isReference);
        dirty = true;
    }
    return _field.get();
}

std::optional<VSValueType> VSPropertyBase::getFieldType()
{
    VSGetSet* accessor = field();
    return accessor ? std::optional<VSValueType>(accessor->dataType) : std::nullopt;
}

const std::vector<VSValue>& VSPropertyBase::states()
{
    // Besides `dirty` only a change of count is noticed, so a text edited in place needs `dirty`
    // set.
    if (!dirty && _states.size() == stateValues.size())
    {
        return _states;
    }
    _states.clear();
    VSGetSet* accessor = field();
    if (accessor == nullptr)
    {
        engine::Log::Warning("Field is null! " + property);
        return _states;
    }
    // Each item gets an entry even when Decode fails, so indices match stateValues.
    for (const PropertyItem& item : stateValues)
    {
        _states.push_back(
            isReference ? VSValue(item.referenceValue) : VSEngineUtils::Decode(item.jsonValue, accessor->dataType));
    }
    dirty = false;
    return _states;
}

VSValue VSPropertyBase::ReferenceAt(int state) const
{
    bool inside = state >= 0 && static_cast<size_t>(state) < stateValues.size();
    // A destroyed object reads as none.
    return engine::Ref<engine::Object>(inside ? stateValues[state].referenceValue : defaultValue.referenceValue);
}

// An index out of range differs by kind: a reference falls back to defaultValue, other kinds give
// the empty value, which SetState takes as nothing to write.
VSValue VSPropertyBase::GetStateValue(int state)
{
    if (isReference)
    {
        return ReferenceAt(state);
    }
    const std::vector<VSValue>& values = states();
    return state >= 0 && static_cast<size_t>(state) < values.size() ? values[state] : VSValue();
}

VSValue VSPropertyBase::GetStateValuePercent(int state, float percent)
{
    VSValue value = GetStateValue(state);
    return TypeOf(value) == VSValueType::None ? value : VSEngineUtils::Scale(value, percent);
}

bool VSPropertyBase::SetState(int state)
{
    VSGetSet* accessor = field();
    if (accessor == nullptr)
    {
        return false;
    }
    VSValue value = isReference ? ReferenceAt(state) : GetStateValue(state);
    if (!isReference && TypeOf(value) == VSValueType::None)
    {
        return false;
    }
    if (!accessor->SetValue(value))
    {
        engine::Log::Warning(
            "SetValue error on target: " + accessor->invokeTarget->GetName() + " property: " + property);
        return false;
    }
    cacheCurValue = value;
    engine::Object* written = accessor->invokeTarget.Get();
    // The notices run after the write so that listeners see the new value.
    if (auto* listener = dynamic_cast<IVSListener*>(written))
    {
        listener->OnVSChange();
    }
    VSEngineUtils::CheckUpdateDirtyState(written);
    if (auto* module = dynamic_cast<PrefabModule*>(written))
    {
        module->RefreshLocalize();
    }
    return true;
}

bool VSPropertyBase::SetValue(const VSValue& value)
{
    VSGetSet* accessor = field();
    if (accessor == nullptr)
    {
        return false;
    }
    if (!accessor->SetValue(value))
    {
        engine::Log::Warning(
            "SetValue error on target: " + accessor->invokeTarget->GetName() + " property: " + property);
        return false;
    }
    // Unlike SetState, this does not call OnVSChange itself, and neither does a blend, which
    // writes through here.
    cacheCurValue = value;
    VSEngineUtils::CheckUpdateDirtyState(accessor->invokeTarget.Get());
    return true;
}

void VSPropertyBase::SetValueAmount(const std::vector<AmountData>& weights, int fromState, int toState)
{
    VSGetSet* accessor = target ? field() : nullptr;
    if (accessor == nullptr)
    {
        return;
    }
    auto weightOf = [&weights](int state) {
        return state >= 0 && static_cast<size_t>(state) < weights.size() ? weights[state].amount : 0.0f;
    };
    VSValue value;
    if (animOverrideData.type == OverrideType::PercentOnLifeTime)
    {
        // Only a weight strictly below the threshold switches: with 0.5, a fromState weight of 0.4
        // shows toState, while 0.5 or 0.7 still shows fromState.
        value = GetStateValue(weightOf(fromState) < animOverrideData.PercentOnLifeTime ? toState : fromState);
    }
    else if (isReference || accessor->dataType == VSValueType::String || accessor->dataType == VSValueType::Json)
    {
        // No weighted sum: the state with the greatest weight (the first on a tie) shows.
        int best = 0;
        for (int i = 1; i < static_cast<int>(weights.size()); ++i)
        {
            if (weights[i].amount > weights[best].amount)
            {
                best = i;
            }
        }
        value = GetStateValue(best);
    }
    else
    {
        // Weighted sum: 10 and 20 at 0.25 and 0.75 give 2.5 + 15 = 17.5 as floats; ints are
        // rounded per share, giving 2 + 15 = 17. States without a weight or a decoded value add
        // nothing.
        size_t count = std::min(weights.size(), states().size());
        for (size_t i = 0; i < count; ++i)
        {
            VSValue share = GetStateValuePercent(static_cast<int>(i), weights[i].amount);
            if (TypeOf(share) != VSValueType::None)
            {
                value = VSEngineUtils::Add(value, share);
            }
        }
    }
    if (TypeOf(value) == VSValueType::None && !isReference)
    {
        return;
    }
    if (!SetValue(value))
    {
        engine::Log::Warning("Error on: " + (target ? target->GetName() : std::string("null")));
    }
}

void VSPropertyBase::Resize(int size)
{
    stateValues.resize(static_cast<size_t>(std::max(0, size)));
    // nStates mirrors the size of stateValues and must be updated with each change of the list.
    nStates = static_cast<int>(stateValues.size());
    SetDirty();
}

void VSPropertyBase::AddState(int stateClone)
{
    // An index outside the list, such as -1, adds a blank state instead of a copy.
    PropertyItem item = stateClone >= 0 && static_cast<size_t>(stateClone) < stateValues.size()
                            ? stateValues[stateClone]
                            : PropertyItem{};
    stateValues.push_back(std::move(item));
    nStates = static_cast<int>(stateValues.size());
    SetDirty();
}

void VSPropertyBase::RemoveState(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < stateValues.size())
    {
        stateValues.erase(stateValues.begin() + index);
        nStates = static_cast<int>(stateValues.size());
        SetDirty();
    }
}

void VSPropertyBase::InitStateAmountIfNeeded(int count)
{
    // Weights are reset only when the count differs; state 0 then starts with full weight.
    if (static_cast<int>(_amounts.size()) != count)
    {
        _amounts.assign(static_cast<size_t>(std::max(0, count)), AmountData{});
        if (!_amounts.empty())
        {
            _amounts[0].amount = 1.0f;
        }
    }
}

// True when some states differ or there are fewer than two; false when all are equal. Comparing
// neighbours is enough: "1", "1", "0" differ at the last pair. Texts are compared undecoded, so
// "1" and "true" count as different.
bool VSPropertyBase::Validate() const
{
    if (stateValues.size() < 2)
    {
        return true;
    }
    for (size_t i = 1; i < stateValues.size(); ++i)
    {
        if (stateValues[i].jsonValue != stateValues[i - 1].jsonValue ||
            !(stateValues[i].referenceValue == stateValues[i - 1].referenceValue))
        {
            return true;
        }
    }
    return false;
}

void VSPropertyBase::Describe(engine::TypeBuilder<VSPropertyBase>& type)
{
    // The accessor, the decoded states and the running weights are not registered; they are built
    // again at run time.
    type.Field("objectIndex", &VSPropertyBase::objectIndex)
        .Field("target", &VSPropertyBase::target)
        .Field("stateValues", &VSPropertyBase::stateValues)
        .Field("animOverrideData", &VSPropertyBase::animOverrideData)
        .Field("nStates", &VSPropertyBase::nStates)
        .Field("defaultValue", &VSPropertyBase::defaultValue)
        .Field("isIgnore", &VSPropertyBase::isIgnore)
        .Field("isReference", &VSPropertyBase::isReference)
        .Field("isStructValue", &VSPropertyBase::isStructValue)
        .Field("property", &VSPropertyBase::property);
}

void VSUtils::SetState(std::vector<VSPropertyBase>& list, int state)
{
    for (VSPropertyBase& item : list)
    {
        if (!item.isIgnore)
        {
            // The result is dropped, so one failed property does not stop the rest.
            item.SetState(state);
        }
    }
}

} // namespace game
