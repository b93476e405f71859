#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace engine
{

enum class SplineType
{
    /// A smooth curve through every control point.
    CatmullRom = 0,
    /// Straight lines between the control points.
    Linear = 1,
};

/// A path through control points stored in the node's local space. Positions along it are relative,
/// 0 at its start and 1 at its end, spread evenly by length (so a follower's speed is even).
class Spline : public Behaviour
{
public:
    static void Describe(TypeBuilder<Spline>& type);

    SplineType type = SplineType::CatmullRom;

    int GetPointCount() const { return static_cast<int>(_points.size()); }

    /// World position of a control point; the origin of the node for an index out of range.
    Vector3 GetPointPosition(int index) const;
    /// Moves a control point to a world position; out-of-range indices are ignored.
    void SetPointPosition(int index, Vector3 worldPosition);

    const std::vector<Vector3>& GetLocalPoints() const { return _points; }

    void SetLocalPoints(std::vector<Vector3> points);

    /// We draw every point, so the visible range is the whole spline.
    int FirstVisiblePoint() const { return 0; }

    int LastVisiblePoint() const { return GetPointCount() - 1; }

    /// World position at `percent` (clamped to 0..1).
    Vector3 EvaluatePosition(double percent) const;
    /// World direction of travel at `percent`, normalised (forward for a spline of one point).
    Vector3 EvaluateDirection(double percent) const;
    /// World length.
    float CalculateLength() const;
    /// The percent reached after moving `distance` metres from `percent` (negative moves back), clamped.
    double Travel(double percent, float distance) const;

private:
    void Refresh() const;
    Vector3 LocalAt(int segment, float t) const;

    std::vector<Vector3> _points;
    // Samples of the world curve and their running length, rebuilt when points or the transform change.
    mutable std::vector<Vector3> _samples;
    mutable std::vector<float> _lengths;
    mutable Matrix4 _sampledMatrix{0.0f};
    mutable bool _dirty = true;
};

} // namespace engine
