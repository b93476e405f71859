#pragma once

namespace game
{

/// The unit-time parabola y(t), t in [0, 1], from hA to hB whose top lies hJump above the higher end.
struct Parabol
{
    float g = 0.0f;
    float v0 = 0.0f;
    float y0 = 0.0f;

    /// [Limit: hJump >= 0]
    static Parabol Calculate(float hA, float hB, float hJump);

    float GetY(float t) const { return y0 + v0 * t + g * t * t * 0.5f; }

    float GetVY(float t) const { return v0 + g * t; }
};

} // namespace game
