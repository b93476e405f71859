/*
 * Evaluates a curve by turning its control points into world-space samples with a running length
 * beside each, then looking positions up by distance instead of by curve parameter. The const
 * queries share this cache through Refresh, which rebuilds it after a point edit or a change of
 * the node's matrix. Directions and travel are derived from the same lengths, so they agree with
 * the positions.
 */
#include "Spline.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace engine
{

namespace
{

// Chords per smooth segment: a higher value follows the curve and its length more closely but
// makes each rebuild and the cache larger.
constexpr int kSamplesPerSegment = 16;

} // namespace

void Spline::Describe(TypeBuilder<Spline>& type)
{
    // Points are set through SetLocalPoints so that a deserialised list also marks the samples as
    // stale.
    type.Field("type", &Spline::type)
        .Property<std::vector<Vector3>>(
            "points",
            [](const Spline& spline) { return spline._points; },
            [](Spline& spline, std::vector<Vector3> points) { spline.SetLocalPoints(std::move(points)); });
}

Vector3 Spline::GetPointPosition(int index) const
{
    if (index < 0 || index >= GetPointCount())
    {
        return GetNode().GetPosition();
    }
    return GetNode().TransformPoint(_points[static_cast<size_t>(index)]);
}

void Spline::SetPointPosition(int index, Vector3 worldPosition)
{
    if (index < 0 || index >= GetPointCount())
    {
        return;
    }
    // Stored in local space, so the point follows later moves of the node.
    _points[static_cast<size_t>(index)] = GetNode().InverseTransformPoint(worldPosition);
    _dirty = true;
}

void Spline::SetLocalPoints(std::vector<Vector3> points)
{
    _points = std::move(points);
    _dirty = true;
}

// Gives the local point at t in 0..1 between control points segment and segment + 1. At least one
// point must exist, since the index clamp needs last to be 0 or more.
Vector3 Spline::LocalAt(int segment, float t) const
{
    const int last = GetPointCount() - 1;
    auto point = [&](int i) { return _points[static_cast<size_t>(std::clamp(i, 0, last))]; };
    const Vector3 p1 = point(segment);
    const Vector3 p2 = point(segment + 1);
    if (type == SplineType::Linear)
    {
        return glm::mix(p1, p2, t);
    }
    // Uniform Catmull-Rom; the end points repeat so the curve starts and ends on them.
    const Vector3 p0 = point(segment - 1);
    // With four points, segment 0 uses indices 0, 0, 1, 2 and segment 2 uses 1, 2, 3, 3. The
    // formula gives p1 at t = 0 and p2 at t = 1, so neighbouring segments meet.
    const Vector3 p3 = point(segment + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void Spline::Refresh() const
{
    // Comparing the whole matrix catches moves, turns and scaling, including those inherited from
    // parents, without any notification from the node.
    const Matrix4 matrix = GetNode().GetLocalToWorld();
    if (!_dirty && matrix == _sampledMatrix)
    {
        return;
    }
    _dirty = false;
    _sampledMatrix = matrix;
    _samples.clear();
    _lengths.clear();
    const int count = GetPointCount();
    if (count == 0)
    {
        return;
    }
    auto world = [&](Vector3 local) { return Vector3(matrix * Vector4(local, 1.0f)); };
    _samples.push_back(world(_points[0]));
    _lengths.push_back(0.0f);
    for (int segment = 0; segment + 1 < count; ++segment)
    {
        const int steps = type == SplineType::Linear ? 1 : kSamplesPerSegment;
        // Starts at 1 because the previous segment, or the push before the loop, already added the
        // start point. Three smooth points give 1 + 2 * 16 = 33 samples.
        for (int step = 1; step <= steps; ++step)
        {
            const Vector3 sample = world(LocalAt(segment, static_cast<float>(step) / static_cast<float>(steps)));
            _lengths.push_back(_lengths.back() + glm::distance(_samples.back(), sample));
            _samples.push_back(sample);
        }
    }
}

float Spline::CalculateLength() const
{
    Refresh();
    return _lengths.empty() ? 0.0f : _lengths.back();
}

Vector3 Spline::EvaluatePosition(double percent) const
{
    Refresh();
    if (_samples.empty())
    {
        return GetNode().GetPosition();
    }
    const float total = _lengths.back();
    if (_samples.size() == 1 || total <= 0.0f)
    {
        return _samples.front();
    }
    const float wanted = static_cast<float>(std::clamp(percent, 0.0, 1.0)) * total;
    // Finds the first sample at or beyond the wanted length. With lengths 0, 4, 10 and percent
    // 0.7, wanted is 7, i is 2 and t is (7 - 4) / 6 = 0.5, halfway along the second chord.
    auto upper = std::lower_bound(_lengths.begin(), _lengths.end(), wanted);
    if (upper == _lengths.begin())
    {
        return _samples.front();
    }
    if (upper == _lengths.end())
    {
        return _samples.back();
    }
    const size_t i = static_cast<size_t>(upper - _lengths.begin());
    const float span = _lengths[i] - _lengths[i - 1];
    const float t = span > 0.0f ? (wanted - _lengths[i - 1]) / span : 0.0f;
    return glm::mix(_samples[i - 1], _samples[i], t);
}

Vector3 Spline::EvaluateDirection(double percent) const
{
    const float length = CalculateLength();
    if (length <= 0.0f)
    {
        return GetNode().Forward();
    }
    // A short chord around the point; at the ends it looks one way only.
    const double step = std::min(0.5, 0.01 / static_cast<double>(length) + 1e-4);
    // For a length of 10, step is 0.0011, so mid-curve the chord spans about 0.022 units; at
    // percent 0 it runs from 0 to 0.0011.
    const double from = std::clamp(percent - step, 0.0, 1.0);
    const double to = std::clamp(percent + step, 0.0, 1.0);
    const Vector3 chord = EvaluatePosition(to) - EvaluatePosition(from);
    const float chordLength = glm::length(chord);
    return chordLength > 1e-6f ? chord / chordLength : GetNode().Forward();
}

double Spline::Travel(double percent, float distance) const
{
    const float length = CalculateLength();
    if (length <= 0.0f)
    {
        return std::clamp(percent, 0.0, 1.0);
    }
    // On a length of 20, moving -5 from 0.5 gives 0.5 - 0.25 = 0.25. Clamping makes an overshoot
    // land on exactly 0.0 or 1.0, which SplineFollower::Step compares against.
    return std::clamp(percent + static_cast<double>(distance) / static_cast<double>(length), 0.0, 1.0);
}

} // namespace engine
