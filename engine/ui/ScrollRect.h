#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui
{

class RectTransform;

/// A scrolling list: dragging moves `content` inside `viewport` (its own node's rectangle when
/// unset), never past the content's edges. After a drag the content glides on and slows down
/// while `inertia` is set. The normalized position is 0..1 per axis; vertically 1 is the top.
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// The share of the speed kept after one second.
    float decelerationRate = 0.135f;
    /// Screen pixels the content moves per wheel step.
    float scrollSensitivity = 40.0f;

    UiEvent<Vector2> onValueChanged;

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }

    void SetVerticalNormalizedPosition(float position);

    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }

    void SetHorizontalNormalizedPosition(float position);
    /// Back to the top (and the left), with no glide left.
    void ScrollToTop();

    void StopMovement() { _velocity = {0.0f, 0.0f}; }

    Vector2 GetVelocity() const { return _velocity; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    /// The wheel moves the content at once, without a glide; a list that scrolls one way only takes
    /// the larger wheel axis.
    void OnScroll(const PointerEventData& data) override;

    static void Describe(TypeBuilder<ScrollRect>& type);

protected:
    void Update() override;

    void OnDisable() override { _dragging = false; }

private:
    RectTransform* View() const;
    /// Moves the content by screen pixels along the enabled axes, clamped to its edges.
    void MoveBy(Vector2 pixels);
    /// How far the content may still move (screen pixels): lowest and highest offset per axis.
    void Limits(Vector2& low, Vector2& high) const;

    Vector2 _velocity{0.0f, 0.0f};
    bool _dragging = false;
};

} // namespace engine::ui
