#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include <functional>

namespace engine::ui
{

class RectTransform;

/// An ease: maps 0..1 time to 0..1 progress.
using EaseFunction = std::function<float(float)>;

/// The position engine of the snapping carousel. Its position is measured in items (0 is the first
/// item, 1 the second...). Dragging across the viewport moves it (one viewport length per item,
/// times `scrollSensitivity`); after a release it glides while `inertia` is set and, with `snap`,
/// settles on the nearest item over `snapDuration` with `snapEase`. Every change of the position
/// raises `onValueChanged`; choosing a new item (a snap, ScrollTo or JumpTo) raises
/// `onSelectionChanged` with its index. Moves run in the scroller's own update, on unscaled time.
class Scroller : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    Ref<RectTransform> viewport;
    bool vertical = false;
    bool draggable = true;
    bool inertia = true;
    float scrollSensitivity = 1.0f;
    /// The share of the speed kept after one second.
    float decelerationRate = 0.03f;
    bool snap = true;
    /// Below this speed (items per second) a glide ends in a snap.
    float snapVelocityThreshold = 0.5f;
    float snapDuration = 0.3f;
    /// Past the first and last items the position is clamped (no wrapping).
    int totalCount = 0;

    UiEvent<float> onValueChanged;
    UiEvent<int> onSelectionChanged;

    static float Linear(float t) { return t; }

    static float OutCubic(float t);
    EaseFunction snapEase = OutCubic;

    float GetPosition() const { return _position; }

    /// Sets the position at once (clamped), stopping any move.
    void SetPosition(float position);
    void SetTotalCount(int count);

    int GetSelectedIndex() const { return _selected; }

    /// Moves to the item over `duration` seconds with the ease, selecting it at once.
    void ScrollTo(int index, float duration, EaseFunction ease = OutCubic, std::function<void()> onComplete = {});
    /// Goes to the item at once and selects it.
    void JumpTo(int index);

    bool IsMoving() const { return _autoScrolling || _dragging || _velocity != 0.0f; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    static void Describe(TypeBuilder<Scroller>& type);

protected:
    void Update() override;

private:
    float Clamp(float position) const;
    void Move(float position);
    void Select(int index);
    float ViewportLength() const;
    void SnapToNearest();

    float _position = 0.0f;
    int _selected = -1;
    bool _dragging = false;
    float _velocity = 0.0f;
    bool _autoScrolling = false;
    float _autoFrom = 0.0f;
    float _autoTo = 0.0f;
    float _autoElapsed = 0.0f;
    float _autoDuration = 0.0f;
    EaseFunction _autoEase;
    std::function<void()> _autoComplete;
};

} // namespace engine::ui
