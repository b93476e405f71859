/*
 * Moves a bar's value and passes its progress on to the targets. SetValue either applies the value
 * at once or records a move, which Update then advances each frame. Both ways end in SetCurrent,
 * which stores the value, updates the targets and then raises the change events, so listeners run
 * after the targets have been updated.
 */
#include "engine/ui/Progressor.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui
{

float ProgressTarget::ProgressFor(const Progressor& progressor) const
{
    return targetProgress == TargetProgress::Progress ? progressor.GetProgress() : progressor.GetInverseProgress();
}

void ProgressTarget::Describe(TypeBuilder<ProgressTarget>& type)
{
    type.Field("targetProgress", &ProgressTarget::targetProgress);
}

float Progressor::GetProgress() const
{
    // An empty or reversed range would divide by zero or a negative number, so its progress is 0
    // and its inverse 1. Otherwise 50 in 0..200 gives 0.25.
    if (maxValue <= minValue)
    {
        return 0.0f;
    }
    return math::Clamp01((_current - minValue) / (maxValue - minValue));
}

void Progressor::SetValue(float value, bool instantUpdate)
{
    // std::clamp needs its low bound not to exceed the high one, so a reversed range is sorted
    // first.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    float clamped = std::clamp(value, low, high);
    _target = clamped;
    if (instantUpdate || animationDuration <= 0.0f)
    {
        bool wasAnimating = _animating;
        _animating = false;
        SetCurrent(clamped);
        // Finishing is announced only if this set cut a running move short; an instant set on a
        // resting bar raises no onFinished.
        if (wasAnimating)
        {
            onFinished.Invoke();
        }
        return;
    }
    // A resting bar already at the value starts no move, so no event follows.
    if (clamped == _current && !_animating)
    {
        return;
    }
    _from = _current;
    _elapsed = 0.0f;
    _animating = true;
}

void Progressor::SetProgress(float progress, bool instantUpdate)
{
    SetValue(math::Lerp(minValue, maxValue, math::Clamp01(progress)), instantUpdate);
}

void Progressor::SetRange(float min, float max)
{
    minValue = min;
    maxValue = max;
    float low = std::min(min, max);
    float high = std::max(min, max);
    _target = std::clamp(_target, low, high);
    SetCurrent(std::clamp(_current, low, high));
}

void Progressor::UpdateTargets()
{
    for (const Ref<ProgressTarget>& target : progressTargets)
    {
        if (ProgressTarget* live = target.Get())
        {
            live->UpdateTarget(*this);
        }
    }
}

void Progressor::SetCurrent(float value)
{
    bool changed = value != _current;
    _current = value;
    // Targets are updated even when the value is unchanged, because SetRange can alter the
    // progress alone: 5 is 0.5 of 0..10 but 0.25 of 0..20.
    UpdateTargets();
    if (changed)
    {
        onValueChanged.Invoke(_current);
        onProgressChanged.Invoke(GetProgress());
    }
}

void Progressor::Start()
{
    UpdateTargets();
}

void Progressor::Update()
{
    if (!_animating)
    {
        return;
    }
    const Time& time = GetEngine().GetTime();
    _elapsed += useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
    float t = math::Clamp01(_elapsed / animationDuration);
    if (t >= 1.0f)
    {
        _animating = false;
        // Ends on the stored target itself, free of interpolation rounding.
        SetCurrent(_target);
        onFinished.Invoke();
        return;
    }
    SetCurrent(math::Lerp(_from, _target, t));
}

void Progressor::Describe(TypeBuilder<Progressor>& type)
{
    // `value` reads the target, so during a move it gives the end value, and writing it skips the
    // animation.
    type.Field("minValue", &Progressor::minValue)
        .Field("maxValue", &Progressor::maxValue)
        .Field("animationDuration", &Progressor::animationDuration)
        .Field("useUnscaledTime", &Progressor::useUnscaledTime)
        .Field("progressTargets", &Progressor::progressTargets)
        .Property<float>(
            "value",
            [](const Progressor& bar) { return bar.GetTargetValue(); },
            [](Progressor& bar, float value) { bar.SetValue(value, true); });
}

void ProgressTargetImage::UpdateTarget(const Progressor& progressor)
{
    if (Image* target = image.Get())
    {
        target->SetFillAmount(ProgressFor(progressor));
    }
}

void ProgressTargetImage::Describe(TypeBuilder<ProgressTargetImage>& type)
{
    type.Base<ProgressTarget>().Field("image", &ProgressTargetImage::image);
}

void ProgressTargetRect::UpdateTarget(const Progressor& progressor)
{
    if (RectTransform* target = rect.Get())
    {
        // Index 0 is x and 1 is y; the other axis and the minimum anchor stay untouched.
        target->anchorMax[vertical ? 1 : 0] = ProgressFor(progressor);
    }
}

void ProgressTargetRect::Describe(TypeBuilder<ProgressTargetRect>& type)
{
    type.Base<ProgressTarget>()
        .Field("rect", &ProgressTargetRect::rect)
        .Field("vertical", &ProgressTargetRect::vertical);
}

} // namespace engine::ui
