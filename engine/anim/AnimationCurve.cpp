/*
 * Turns authored keyframes into flat number arrays and samples them. Prepare must run first: it
 * checks the authored strings and JSON values, then fills _times and _values, which Evaluate reads
 * without looking at keys again. Values lie one after another, _width per key, so key k starts at
 * k * _width. Bad input is reported as text in a list, and a later change to keys has no effect on
 * sampling until Prepare runs again.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine
{

void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& type)
{
    type.Field("path", &AnimationCurve::path)
        .Field("component", &AnimationCurve::component)
        .Field("property", &AnimationCurve::property)
        .Field("interpolation", &AnimationCurve::interpolation)
        .Field("keys", &AnimationCurve::keys);
}

// Alpha of a CanvasGroup on Panel gives 'Panel' (CanvasGroup.alpha); a transform property has no
// component prefix.
std::string AnimationCurve::Label() const
{
    return "'" + path + "' (" + (component.empty() ? "" : component + ".") + property + ")";
}

void AnimationCurve::Prepare(float length, const std::string& where, std::vector<std::string>& problems)
{
    // The list may already hold other curves' problems, so success is judged by whether this call
    // made it longer.
    size_t problemsBefore = problems.size();
    auto fail = [&](const std::string& problem) { problems.push_back(where + ": curve " + Label() + ": " + problem); };
    _ready = false;
    _constant = false;
    _width = 1;
    if (component.empty())
    {
        if (property == "localPosition")
        {
            _target = CurveTarget::LocalPosition;
        }
        else if (property == "localRotation")
        {
            _target = CurveTarget::LocalRotation;
        }
        else if (property == "localScale")
        {
            _target = CurveTarget::LocalScale;
        }
        else
        {
            fail("a node's property is \"localPosition\", \"localRotation\" or \"localScale\"; a field needs "
                 "'component'");
            return;
        }
        _width = 3;
    }
    else
    {
        _target = CurveTarget::Field;
        if (property.empty())
        {
            fail("field 'property' is empty");
            return;
        }
    }
    if (interpolation == "Linear")
    {
        _interpolation = CurveInterpolation::Linear;
    }
    else if (interpolation == "Stepped")
    {
        _interpolation = CurveInterpolation::Stepped;
    }
    else
    {
        // No return here, so problems in the keys are reported in the same run; the added entry
        // alone keeps _ready false.
        fail("interpolation must be \"Linear\" or \"Stepped\", not '" + interpolation + "'");
    }
    if (keys.empty())
    {
        fail("a curve needs at least one key");
        return;
    }
    // Sorts indices rather than the keys, so messages can name a key by its authored position. The
    // sort is stable: keys with equal times stay in authored order, and Evaluate lets the last of
    // them win.
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return keys[a].time < keys[b].time; });
    _times.clear();
    _values.clear();
    for (size_t index : order)
    {
        const CurveKey& key = keys[index];
        std::string at = "key " + std::to_string(index) + ": ";
        // With length 1, keys at -0.5, 0.4 and 1.5 become 0, 0.4 and 1. Clamping cannot disorder
        // sorted times, and the inner max keeps the upper bound from falling below the lower,
        // which std::clamp requires.
        _times.push_back(std::clamp(key.time, 0.0f, std::max(length, 0.0f)));
        if (_width == 1)
        {
            if (!key.value.is_number())
            {
                fail(at + "expected a number");
                return;
            }
            _values.push_back(key.value.get<float>());
            continue;
        }
        if (!key.value.is_array() || key.value.size() != 3 ||
            !std::all_of(key.value.begin(), key.value.end(), [](const nlohmann::json& v) { return v.is_number(); }))
        {
            fail(at + "expected [x, y, z]");
            return;
        }
        for (const nlohmann::json& v : key.value)
        {
            _values.push_back(v.get<float>());
        }
    }
    _ready = problems.size() == problemsBefore;
    _constant = true;
    // Compares each number with the same channel of the first key: with width 3, index 7 is
    // checked against index 1, both y. A single key never enters the loop and counts as constant.
    for (size_t i = static_cast<size_t>(_width); i < _values.size(); ++i)
    {
        _constant = _constant && _values[i] == _values[i % static_cast<size_t>(_width)];
    }
}

Vector4 AnimationCurve::Evaluate(double time) const
{
    Vector4 result(0.0f);
    const size_t count = _times.size();
    if (count == 0)
    {
        return result;
    }
    // The first key after `time`; ties go to the later key, so a step lands exactly on its time. Clips
    // have a handful of keys, which a scan finds sooner than a binary search.
    const auto at = static_cast<float>(time);
    size_t next = 0;
    if (count <= 16)
    {
        while (next < count && !(at < _times[next]))
        {
            ++next;
        }
    }
    else
    {
        next = static_cast<size_t>(std::upper_bound(_times.begin(), _times.end(), at) - _times.begin());
    }
    // For linear keys at 0 and 0.4, time 0.1 gives next 1, previous 0 and weight 0.25, so values 0
    // and 110 blend to 27.5. Before the first key both indices are 0. Stepped curves keep weight 0
    // and so give the previous key's value.
    const size_t previous = next == 0 ? 0 : next - 1;
    float weight = 0.0f;
    if (next > 0 && next < count && _interpolation == CurveInterpolation::Linear)
    {
        const float span = _times[next] - _times[previous];
        weight = span > 0.0f ? (at - _times[previous]) / span : 1.0f;
    }
    // Past the last key both ends become that key, which keeps the read inside _values.
    if (next >= count)
    {
        next = previous;
    }
    // The weight is already within 0..1.
    const float* from = _values.data() + previous * static_cast<size_t>(_width);
    const float* to = _values.data() + next * static_cast<size_t>(_width);
    if (_width == 1)
    {
        result.x = from[0] + (to[0] - from[0]) * weight;
        return result;
    }
    result.x = from[0] + (to[0] - from[0]) * weight;
    result.y = from[1] + (to[1] - from[1]) * weight;
    result.z = from[2] + (to[2] - from[2]) * weight;
    if (_target == CurveTarget::LocalRotation)
    {
        // Euler angles blend per axis, so a door may swing past 180 degrees between two keys. Most limbs
        // swing about one axis: that turn needs one sine and one cosine.
        const int turning = (result.x != 0.0f ? 1 : 0) | (result.y != 0.0f ? 2 : 0) | (result.z != 0.0f ? 4 : 0);
        // Each axis with a non-zero angle sets one bit, so 1, 2 or 4 means exactly one axis turns.
        // A y of 110 gives 2, its half is 55 degrees, and the result is about (0, 0.819, 0,
        // 0.574). Zero or several turning axes take the general conversion.
        if (turning == 1 || turning == 2 || turning == 4)
        {
            const float angle = turning == 1 ? result.x : turning == 2 ? result.y : result.z;
            const float half = glm::radians(angle) * 0.5f;
            const float sine = std::sin(half);
            return Vector4(
                turning == 1 ? sine : 0.0f, turning == 2 ? sine : 0.0f, turning == 4 ? sine : 0.0f, std::cos(half));
        }
        Quaternion rotation = math::FromEulerDegrees(Vector3(result));
        result = Vector4(rotation.x, rotation.y, rotation.z, rotation.w);
    }
    return result;
}

// A faulty curve does not stop the rest, so one run reports on the whole list.
void PrepareCurves(
    std::vector<AnimationCurve>& curves, float length, const std::string& where, std::vector<std::string>& problems)
{
    for (AnimationCurve& curve : curves)
    {
        curve.Prepare(length, where, problems);
    }
}

} // namespace engine
