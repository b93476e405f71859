/*
 * Computes the value between a start and an end for a progress number, with one plain function per
 * curve. The curves in the unnamed namespace are reached from outside through Get, which turns an
 * ease type into a bare function pointer; the class's own functions can also be called by name.
 * Nothing here keeps state, so calls may come in any order. Most curves begin by turning `end`
 * into the distance end - start, so after that step `end` is no longer the target value and
 * `start` has to be added back in the result.
 */
#include "VSEasing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game
{
namespace
{

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves overshoot. With it the factor in InBack falls to about -0.1 near v
// = 0.42 before it climbs to 1, so a move from 0 to 100 first dips to about -10.
constexpr float kBack = 1.70158f;
// Progress taken by one full sine swing in the elastic curves and in Punch: the angle grows by 2 *
// pi whenever v grows by 0.3.
constexpr float kElasticPeriod = 0.3f;

float InQuad(float start, float end, float v)
{
    end -= start;
    return end * v * v + start;
}

// v * (v - 2) runs from 0 down to -1, hence the minus sign. At v = 0.5 it is -0.75, so three
// quarters of the way is done at half time.
float OutQuad(float start, float end, float v)
{
    end -= start;
    return -end * v * (v - 2) + start;
}

// Progress is doubled so that each half of the curve gets its own 0 to 1 range and covers half the
// distance. For v = 0.75 the doubled value 1.5 becomes 0.5, and -0.5 * (0.5 * -1.5 - 1) gives
// 0.875.
float InOutQuad(float start, float end, float v)
{
    v /= 0.5f;
    end -= start;
    if (v < 1)
    {
        return end * 0.5f * v * v + start;
    }
    v--;
    return -end * 0.5f * (v * (v - 2) - 1) + start;
}

float InCubic(float start, float end, float v)
{
    end -= start;
    return end * v * v * v + start;
}

float OutCubic(float start, float end, float v)
{
    v--;
    end -= start;
    return end * (v * v * v + 1) + start;
}

float InOutCubic(float start, float end, float v)
{
    v /= 0.5f;
    end -= start;
    if (v < 1)
    {
        return end * 0.5f * v * v * v + start;
    }
    // Shifts the second half to -1 to 0, so that the cube plus 2 rises from 1 to 2 and joins the
    // first half at the middle. For an original v of 0.75 this is -0.5, giving 0.5 * 1.875 =
    // 0.9375.
    v -= 2;
    return end * 0.5f * (v * v * v + 2) + start;
}

float InQuart(float start, float end, float v)
{
    end -= start;
    return end * v * v * v * v + start;
}

float OutQuart(float start, float end, float v)
{
    v--;
    end -= start;
    // The even power loses the sign of v and falls from 1 to 0, so this form is negated, unlike
    // the cubic and quintic ones.
    return -end * (v * v * v * v - 1) + start;
}

float InOutQuart(float start, float end, float v)
{
    v /= 0.5f;
    end -= start;
    if (v < 1)
    {
        return end * 0.5f * v * v * v * v + start;
    }
    v -= 2;
    return -end * 0.5f * (v * v * v * v - 2) + start;
}

float InQuint(float start, float end, float v)
{
    end -= start;
    return end * v * v * v * v * v + start;
}

float OutQuint(float start, float end, float v)
{
    v--;
    end -= start;
    return end * (v * v * v * v * v + 1) + start;
}

float InOutQuint(float start, float end, float v)
{
    v /= 0.5f;
    end -= start;
    if (v < 1)
    {
        return end * 0.5f * v * v * v * v * v + start;
    }
    v -= 2;
    return end * 0.5f * (v * v * v * v * v + 2) + start;
}

float InSine(float start, float end, float v)
{
    end -= start;
    return -end * std::cos(v * (kPi * 0.5f)) + end + start;
}

float OutSine(float start, float end, float v)
{
    end -= start;
    return end * std::sin(v * (kPi * 0.5f)) + start;
}

float InOutSine(float start, float end, float v)
{
    end -= start;
    return -end * 0.5f * (std::cos(kPi * v) - 1) + start;
}

float InExpo(float start, float end, float v)
{
    if (v <= 0.0f || v >= 1.0f)
    {
        return v <= 0.0f ? start : end; // the equation misses its ends by 2^-10
    }
    // Must stay below the early return, which hands out `end` while it is still the target value.
    end -= start;
    return end * std::pow(2.0f, 10 * (v - 1)) + start;
}

float OutExpo(float start, float end, float v)
{
    if (v <= 0.0f || v >= 1.0f)
    {
        return v <= 0.0f ? start : end; // the equation misses its ends by 2^-10
    }
    end -= start;
    return end * (-std::pow(2.0f, -10 * v) + 1) + start;
}

float InOutExpo(float start, float end, float v)
{
    if (v <= 0.0f || v >= 1.0f)
    {
        return v <= 0.0f ? start : end; // the equation misses its ends by 2^-10
    }
    v /= 0.5f;
    end -= start;
    if (v < 1)
    {
        return end * 0.5f * std::pow(2.0f, 10 * (v - 1)) + start;
    }
    v--;
    return end * 0.5f * (-std::pow(2.0f, -10 * v) + 2) + start;
}

float InCirc(float start, float end, float v)
{
    end -= start;
    // The max keeps the root real when v lies outside -1 to 1: v = 1.1 would give the root of
    // -0.21, which is NaN.
    return -end * (std::sqrt(std::max(0.0f, 1 - v * v)) - 1) + start;
}

float OutCirc(float start, float end, float v)
{
    v--;
    end -= start;
    return end * std::sqrt(std::max(0.0f, 1 - v * v)) + start;
}

float InOutCirc(float start, float end, float v)
{
    v /= 0.5f;
    end -= start;
    if (v < 1)
    {
        return -end * 0.5f * (std::sqrt(std::max(0.0f, 1 - v * v)) - 1) + start;
    }
    v -= 2;
    return end * 0.5f * (std::sqrt(std::max(0.0f, 1 - v * v)) + 1) + start;
}

// Four parabolas of equal steepness that meet at 1, each later one shallower. The subtraction
// centres v on its arc and the added constant is the arc's lowest point: v = 0.5 falls in the
// second arc, becomes about -0.045 and yields 0.0156 + 0.75 = 0.766.
float OutBounce(float start, float end, float v)
{
    end -= start;
    if (v < 1 / 2.75f)
    {
        return end * (7.5625f * v * v) + start;
    }
    if (v < 2 / 2.75f)
    {
        v -= 1.5f / 2.75f;
        return end * (7.5625f * v * v + 0.75f) + start;
    }
    if (v < 2.5f / 2.75f)
    {
        v -= 2.25f / 2.75f;
        return end * (7.5625f * v * v + 0.9375f) + start;
    }
    v -= 2.625f / 2.75f;
    return end * (7.5625f * v * v + 0.984375f) + start;
}

float InBounce(float start, float end, float v)
{
    end -= start;
    // OutBounce played backwards. It is called with 0 and the distance so that `start` is added
    // only once, here.
    return end - OutBounce(0, end, 1 - v) + start;
}

float InOutBounce(float start, float end, float v)
{
    end -= start;
    if (v < 0.5f)
    {
        return InBounce(0, end, v * 2) * 0.5f + start;
    }
    return OutBounce(0, end, v * 2 - 1) * 0.5f + end * 0.5f + start;
}

float InBack(float start, float end, float v)
{
    end -= start;
    return end * v * v * ((kBack + 1) * v - kBack) + start;
}

float OutBack(float start, float end, float v)
{
    end -= start;
    v = v - 1;
    return end * (v * v * ((kBack + 1) * v + kBack) + 1) + start;
}

float InOutBack(float start, float end, float v)
{
    // The larger overshoot makes up for halving the distance: the inner factor dips to about -0.2,
    // and times 0.5 that is the same -0.1 as in InBack.
    float s = kBack * 1.525f;
    end -= start;
    v /= 0.5f;
    if (v < 1)
    {
        return end * 0.5f * (v * v * ((s + 1) * v - s)) + start;
    }
    v -= 2;
    return end * 0.5f * (v * v * ((s + 1) * v + s) + 2) + start;
}

float InElastic(float start, float end, float v)
{
    end -= start;
    if (v == 0)
    {
        return start;
    }
    if (v == 1)
    {
        // `end` is already the distance here, so the sum is the target value.
        return start + end;
    }
    const float p = kElasticPeriod;
    // A quarter swing of shift puts the sine at -1 where the power is 1, which makes the curve
    // arrive exactly at its target.
    const float s = p / 4;
    v -= 1;
    return -(end * std::pow(2.0f, 10 * v) * std::sin((v - s) * (2 * kPi) / p)) + start;
}

float OutElastic(float start, float end, float v)
{
    end -= start;
    if (v == 0)
    {
        return start;
    }
    if (v == 1)
    {
        return start + end;
    }
    const float p = kElasticPeriod;
    const float s = p / 4;
    return end * std::pow(2.0f, -10 * v) * std::sin((v - s) * (2 * kPi) / p) + end + start;
}

float InOutElastic(float start, float end, float v)
{
    end -= start;
    if (v == 0)
    {
        return start;
    }
    v /= 0.5f;
    // Progress has been doubled by now, so 2 stands for the original 1.
    if (v == 2)
    {
        return start + end;
    }
    const float p = kElasticPeriod;
    const float s = p / 4;
    v -= 1;
    if (v < 0)
    {
        return -0.5f * (end * std::pow(2.0f, 10 * v) * std::sin((v - s) * (2 * kPi) / p)) + start;
    }
    return end * std::pow(2.0f, -10 * v) * std::sin((v - s) * (2 * kPi) / p) * 0.5f + end + start;
}

} // namespace

float VSEasing::Linear(float start, float end, float value)
{
    return start + (end - start) * value;
}

float VSEasing::Spring(float start, float end, float value)
{
    float v = std::clamp(value, 0.0f, 1.0f);
    // The clamp above is needed because a negative 1 - v raised to 2.2 is NaN. The expression is 0
    // at v = 0 and 1 at v = 1, and may pass 1 in between.
    v = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1 - v, 2.2f) + v) * (1 + 1.2f * (1 - v));
    return start + (end - start) * v;
}

// A gap of more than 180 degrees is taken through the 0/360 seam. The result isn't wrapped back:
// from 350 to 10 it runs up to 370, and from 10 to 350 down to -10. A gap of exactly 180 is
// blended directly.
float VSEasing::Clerp(float start, float end, float value)
{
    const float max = 360.0f;
    const float half = 180.0f;
    if (end - start < -half)
    {
        return start + ((max - start) + end) * value;
    }
    if (end - start > half)
    {
        return start - ((max - end) + start) * value;
    }
    return start + (end - start) * value;
}

// Returns an offset around 0, not a position. The swing shrinks as it goes: amplitude 10 gives
// about 5.9 at value 0.075, a quarter period in. The test for 1 removes the small swing that would
// be left there.
float VSEasing::Punch(float amplitude, float value)
{
    if (value == 0 || value == 1)
    {
        return 0;
    }
    const float period = kElasticPeriod;
    return amplitude * std::pow(2.0f, -10 * value) * std::sin(value * (2 * kPi) / period);
}

VSEasing::Function VSEasing::Get(EaseType type)
{
    switch (type)
    {
    case EaseType::easeInQuad:
        return InQuad;
    case EaseType::easeOutQuad:
        return OutQuad;
    case EaseType::easeInOutQuad:
        return InOutQuad;
    case EaseType::easeInCubic:
        return InCubic;
    case EaseType::easeOutCubic:
        return OutCubic;
    case EaseType::easeInOutCubic:
        return InOutCubic;
    case EaseType::easeInQuart:
        return InQuart;
    case EaseType::easeOutQuart:
        return OutQuart;
    case EaseType::easeInOutQuart:
        return InOutQuart;
    case EaseType::easeInQuint:
        return InQuint;
    case EaseType::easeOutQuint:
        return OutQuint;
    case EaseType::easeInOutQuint:
        return InOutQuint;
    case EaseType::easeInSine:
        return InSine;
    case EaseType::easeOutSine:
        return OutSine;
    case EaseType::easeInOutSine:
        return InOutSine;
    case EaseType::easeInExpo:
        return InExpo;
    case EaseType::easeOutExpo:
        return OutExpo;
    case EaseType::easeInOutExpo:
        return InOutExpo;
    case EaseType::easeInCirc:
        return InCirc;
    case EaseType::easeOutCirc:
        return OutCirc;
    case EaseType::easeInOutCirc:
        return InOutCirc;
    case EaseType::linear:
        return Linear;
    case EaseType::spring:
        return Spring;
    case EaseType::easeInBounce:
        return InBounce;
    case EaseType::easeOutBounce:
        return OutBounce;
    case EaseType::easeInOutBounce:
        return InOutBounce;
    case EaseType::easeInBack:
        return InBack;
    case EaseType::easeOutBack:
        return OutBack;
    case EaseType::easeInOutBack:
        return InOutBack;
    case EaseType::easeInElastic:
        return InElastic;
    case EaseType::easeOutElastic:
        return OutElastic;
    case EaseType::easeInOutElastic:
        return InOutElastic;
    case EaseType::punch:
        // Punch takes an amplitude and a value, so it doesn't fit the Function signature.
        return Linear;
    }
    // Reached when the number is no listed ease type, such as a stored one out of range; callers
    // therefore never get a null pointer.
    return Linear;
}

} // namespace game
