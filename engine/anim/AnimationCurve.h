#pragma once

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine
{

/// What a curve drives on the node its path names.
enum class CurveTarget
{
    LocalPosition,
    /// Authored as Euler degrees; sampled as a rotation.
    LocalRotation,
    LocalScale,
    /// A float member of a component, reached by its registered type and field names.
    Field,
};

enum class CurveInterpolation
{
    Linear,
    /// Each key's value holds until the next key.
    Stepped,
};

struct CurveKey
{
    /// Seconds from the start of the clip.
    float time = 0.0f;
    /// A number for fields, [x, y, z] for the transform (Euler degrees for a rotation).
    nlohmann::json value;

    static void Describe(TypeBuilder<CurveKey>& type)
    {
        type.Field("time", &CurveKey::time).Field("value", &CurveKey::value);
    }
};

/// One keyframed value of a clip: a node below the animated one (by path) and what on it to drive.
///
///     {"path": "Door", "property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]},
///                                                            {"time": 0.4, "value": [0, 110, 0]}]}
///     {"path": "Panel", "component": "CanvasGroup", "property": "alpha", "interpolation": "Stepped", ...}
class AnimationCurve
{
public:
    /// From the animated node, "a/b"; empty for the node itself.
    std::string path;
    /// Empty for the transform; else the registered name of a component type on the node.
    std::string component;
    /// "localPosition", "localRotation", "localScale", or the component's field, with a channel for
    /// colours and vectors ("color.a", "anchoredPosition.y").
    std::string property;
    /// "Linear" or "Stepped".
    std::string interpolation = "Linear";
    std::vector<CurveKey> keys;

    static void Describe(TypeBuilder<AnimationCurve>& type);

    /// Checks the authored form and readies it for sampling: key values of the target's width, keys
    /// sorted by time, and keys outside 0..`length` moved onto the nearer end. Problems are appended
    /// as "`where`: curve 'path' (property): problem".
    void Prepare(float length, const std::string& where, std::vector<std::string>& problems);

    /// The curve's value at `time` (seconds of the clip): position and scale in x, y, z, a rotation as
    /// the quaternion's x, y, z, w, a field in x. Before the first key the first value holds, after
    /// the last the last.
    Vector4 Evaluate(double time) const;

    CurveTarget GetTarget() const { return _target; }

    /// True once Prepare found nothing wrong.
    bool IsReady() const { return _ready; }

    /// Every key holds the same value: the curve gives it at any time.
    bool IsConstant() const { return _constant; }

    /// "'path' (property)", for messages.
    std::string Label() const;

private:
    CurveTarget _target = CurveTarget::Field;
    CurveInterpolation _interpolation = CurveInterpolation::Linear;
    std::vector<float> _times;
    /// Three numbers per key for the transform, one for fields.
    std::vector<float> _values;
    int _width = 1;
    bool _ready = false;
    bool _constant = false;
};

/// Clips' curves that come with their clips: a list of them, readied against the clip's length, each
/// appending its problems to `problems` prefixed with `where`.
void PrepareCurves(
    std::vector<AnimationCurve>& curves, float length, const std::string& where, std::vector<std::string>& problems);

} // namespace engine
