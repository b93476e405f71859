#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine::ui
{

class Progressor;

enum class TargetProgress
{
    /// 0 at the minimum, 1 at the maximum.
    Progress = 0,
    /// 1 at the minimum, 0 at the maximum.
    InverseProgress = 1,
};

/// Something a progress bar drives (a fill, a rectangle's anchor, a look). The bar calls
/// UpdateTarget after every change of its current value.
class ProgressTarget : public Behaviour
{
public:
    TargetProgress targetProgress = TargetProgress::Progress;

    virtual void UpdateTarget(const Progressor& progressor) = 0;

    /// The bar's progress or inverse progress, as `targetProgress` says.
    float ProgressFor(const Progressor& progressor) const;

    static void Describe(TypeBuilder<ProgressTarget>& type);
};

/// A progress bar: a value within [`minValue`, `maxValue`] and its progress 0..1. A set either
/// takes effect at once (`instantUpdate`) or moves the current value to the new one over
/// `animationDuration` seconds in the bar's own per-frame update (linearly; unscaled time when
/// `useUnscaledTime`). A new set during a move starts a new move from where the bar is.
class Progressor : public Behaviour
{
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float animationDuration = 0.5f;
    bool useUnscaledTime = false;
    std::vector<Ref<ProgressTarget>> progressTargets;

    /// The current value, while it moves and after.
    UiEvent<float> onValueChanged;
    /// The current progress (0..1).
    UiEvent<float> onProgressChanged;
    /// The move reached the value that was set.
    UiEvent<> onFinished;

    /// The value now (moving towards the target while animating).
    float GetValue() const { return _current; }

    /// The value last set.
    float GetTargetValue() const { return _target; }

    float GetProgress() const;

    float GetInverseProgress() const { return 1.0f - GetProgress(); }

    bool IsAnimating() const { return _animating; }

    /// Clamped to the bar's range.
    void SetValue(float value, bool instantUpdate = false);
    /// `progress` is clamped to 0..1 and mapped onto the range.
    void SetProgress(float progress, bool instantUpdate = false);
    /// Moves the range, keeping the values inside it.
    void SetRange(float min, float max);
    /// Calls every target with the current value.
    void UpdateTargets();

    static void Describe(TypeBuilder<Progressor>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void SetCurrent(float value);

    float _current = 0.0f;
    float _target = 0.0f;
    float _from = 0.0f;
    float _elapsed = 0.0f;
    bool _animating = false;
};

class Image;
class RectTransform;

/// Fills an image: its fill amount follows the progress.
class ProgressTargetImage : public ProgressTarget
{
public:
    Ref<Image> image;

    void UpdateTarget(const Progressor& progressor) override;

    static void Describe(TypeBuilder<ProgressTargetImage>& type);
};

/// Stretches a rectangle: its maximum anchor (x for horizontal, y for vertical) follows the
/// progress, so a bar inside a frame grows from the minimum side.
class ProgressTargetRect : public ProgressTarget
{
public:
    Ref<RectTransform> rect;
    bool vertical = false;

    void UpdateTarget(const Progressor& progressor) override;

    static void Describe(TypeBuilder<ProgressTargetRect>& type);
};

} // namespace engine::ui
