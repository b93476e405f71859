/*
 * Supplies the target and the test data for visual state tests. Gauge registers its fields by
 * name, so a VSPropertyBase built by MakeProperty can pick one by text and hold one value for each
 * state. The nested GaugeStyle gives member paths something to descend into, and the listener call
 * tallies notifications in a plain counter.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VSPropertyBase.h"

#include <string>
#include <vector>

namespace game::testing
{

/// A record member, reached by deeper paths.
struct GaugeStyle
{
    float size = 1.0f;
    engine::Color tint;

    static void Describe(engine::TypeBuilder<GaugeStyle>& type)
    {
        type.Field("size", &GaugeStyle::size).Field("tint", &GaugeStyle::tint);
    }
};

/// A component with one member of each kind a visual state writes.
class Gauge : public engine::Behaviour, public IVSListener
{
public:
    int count = 0;
    float fill = 0.0f;
    double total = 0.0;
    bool lit = false;
    std::string label;
    engine::Vector3 offset{0.0f};
    engine::Ref<engine::Object> icon;
    GaugeStyle style;
    std::vector<float> levels{1.0f, 2.0f, 3.0f};
    // Left out of Describe, so it is not among the registered fields; only OnVSChange raises it.
    int changes = 0;

    void OnVSChange() override { ++changes; }

    static void Describe(engine::TypeBuilder<Gauge>& type)
    {
        type.Field("count", &Gauge::count)
            .Field("fill", &Gauge::fill)
            .Field("total", &Gauge::total)
            .Field("lit", &Gauge::lit)
            .Field("label", &Gauge::label)
            .Field("offset", &Gauge::offset)
            .Field("icon", &Gauge::icon)
            .Field("style", &Gauge::style)
            .Field("levels", &Gauge::levels);
    }
};

// The position in values is the state number: {"0", "10", "20"} gives state 1 the text "10" and
// sets nStates to 3.
inline VSPropertyBase MakeProperty(engine::Object* target, std::string property, std::vector<std::string> values)
{
    VSPropertyBase made;
    made.target = engine::Ref<engine::Object>(target);
    made.property = std::move(property);
    for (std::string& value : values)
    {
        made.stateValues.push_back({.jsonValue = std::move(value), .referenceValue = nullptr});
    }
    made.nStates = static_cast<int>(made.stateValues.size());
    return made;
}

} // namespace game::testing
