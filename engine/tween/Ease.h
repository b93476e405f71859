#pragma once

namespace engine
{

/// The standard easing family. Each maps a normalised time t in [0, 1] to a progress; In eases start
/// slow, Out eases end slow, InOut do both. Back overshoots; Elastic and Bounce oscillate.
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease a tween gets when none is set ("the library's default ease").
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress of `ease` at normalised time `t`; t is clamped to [0, 1], and 0 and 1 map exactly to 0 and 1.
float EvaluateEase(Ease ease, float t);

} // namespace engine
