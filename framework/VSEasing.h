#pragma once

namespace game
{

/// The easings a visual state can blend with, in authored order (stored as these numbers).
enum class EaseType
{
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,
};

/// The visual states' easing equations: start + (end - start) * f(value), value in [0, 1].
class VSEasing
{
public:
    using Function = float (*)(float start, float end, float value);

    /// The function of an ease type; `punch` has no state easing and blends linearly.
    static Function Get(EaseType type);

    static float Linear(float start, float end, float value);
    static float Spring(float start, float end, float value);
    /// Angles in degrees along the shorter arc.
    static float Clerp(float start, float end, float value);
    /// A decaying shake of `amplitude`, 0 at both ends.
    static float Punch(float amplitude, float value);
};

} // namespace game
