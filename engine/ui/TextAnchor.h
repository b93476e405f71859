#pragma once

namespace engine::ui
{

/// Where content sits inside a rectangle: three rows (upper, middle, lower) of three columns.
enum class TextAnchor
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

/// 0 for left, 0.5 for centre, 1 for right.
inline float HorizontalFraction(TextAnchor anchor)
{
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}

/// Measured from the top: 0 for upper, 0.5 for middle, 1 for lower.
inline float VerticalFractionFromTop(TextAnchor anchor)
{
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

} // namespace engine::ui
