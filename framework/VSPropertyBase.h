#pragma once

#include "VSGetSet.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game
{

/// A target that wants to hear when a visual state wrote one of its members.
class IVSListener
{
public:
    virtual ~IVSListener() = default;
    virtual void OnVSChange() = 0;
};

enum class AmountTweenType
{
    Idle = 0,
    Up = 1,
    Down = 2,
    UpToZero = 3,
};

/// The weight of one state during a blend.
struct AmountData
{
    float amount = 0.0f;
    AmountTweenType type = AmountTweenType::Idle;
};

/// One authored state value: text for values, an object for references.
struct PropertyItem
{
    std::string jsonValue;
    engine::Ref<engine::Object> referenceValue;

    static void Describe(engine::TypeBuilder<PropertyItem>& type);
};

enum class OverrideType
{
    None = 0,
    Curve = 1,
    PercentOnLifeTime = 2,
    MinMax = 3,
};

/// Per-property blend options. A property whose window [min, max] is narrower than [0, 1] blends only
/// inside that part of the blend time.
struct AnimOverrideData
{
    float PercentOnLifeTime = 0.0f;
    OverrideType type = OverrideType::None;
    float min = 0.0f;
    float max = 1.0f;

    bool HasWindow() const { return min > 0.0f || max < 1.0f; }

    static void Describe(engine::TypeBuilder<AnimOverrideData>& type);
};

/// One recorded property of a visual state: a member of a target and its value in each state.
class VSPropertyBase
{
public:
    VSPropertyBase() = default;
    virtual ~VSPropertyBase() = default;
    VSPropertyBase(VSPropertyBase&&) = default;
    VSPropertyBase& operator=(VSPropertyBase&&) = default;

    // --- Authored ---
    int objectIndex = 0;
    engine::Ref<engine::Object> target;
    std::vector<PropertyItem> stateValues;
    AnimOverrideData animOverrideData;
    int nStates = 0;
    /// What a reference property writes for a state without a value.
    PropertyItem defaultValue;
    bool isIgnore = false;
    bool isReference = false;
    bool isStructValue = false;
    std::string property;

    // --- Run time ---
    bool dirty = true;
    /// Own weights, used when the property has a time window.
    std::vector<AmountData> _amounts;
    VSValue cacheCurValue;

    /// Writes the value of `state`; false (member unchanged) when there is none or it cannot be written.
    virtual bool SetState(int state);
    /// Writes the mix of the state values by `weights` (already eased), from `fromState` to `toState`.
    virtual void SetValueAmount(const std::vector<AmountData>& weights, int fromState, int toState);
    virtual bool SetValue(const VSValue& value);
    virtual VSValue GetStateValuePercent(int state, float percent);
    virtual VSValue GetStateValue(int state);
    /// Authoring operations on the value list.
    virtual void Resize(int size);
    virtual void AddState(int stateClone);
    virtual void RemoveState(int index);

    /// The decoded values, rebuilt when dirty or when the authored list changed length.
    const std::vector<VSValue>& states();

    void SetDirty() { dirty = true; }

    void InitStateAmountIfNeeded(int count);
    /// False when every value is the same (an authoring check).
    bool Validate() const;
    /// The accessor, made on first use.
    VSGetSet* field();
    std::optional<VSValueType> getFieldType();

    static void Describe(engine::TypeBuilder<VSPropertyBase>& type);

private:
    VSValue ReferenceAt(int state) const;

    std::unique_ptr<VSGetSet> _field;
    std::vector<VSValue> _states;
};

/// Operations over a list of properties.
class VSUtils
{
public:
    static void SetState(std::vector<VSPropertyBase>& list, int state);
};

} // namespace game
