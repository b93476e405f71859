/*
 * Relays pointer events to listeners while tracking the pressed state, and lets a click through
 * only if the button is interactable at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui
{

bool Button::IsInteractable() const
{
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

void Button::OnPointerDown(const PointerEventData& data)
{
    // Updated before the event, so listeners already see the new state.
    _pressed = true;
    onPointerDown.Invoke(data);
}

void Button::OnPointerUp(const PointerEventData& data)
{
    _pressed = false;
    onPointerUp.Invoke(data);
}

void Button::OnPointerClick(const PointerEventData& /*data*/)
{
    if (IsInteractable())
    {
        onClick.Invoke();
    }
}

void Button::OnPointerExit(const PointerEventData& data)
{
    // Leaving the button doesn't clear the pressed flag.
    onPointerExit.Invoke(data);
}

void Button::Describe(TypeBuilder<Button>& type)
{
    type.Field("interactable", &Button::interactable);
}

} // namespace engine::ui
