#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui
{

/// A clickable control. A click (press and release over it) runs `onClick` when the button is
/// active, enabled and interactable, and no canvas group above it locks interaction;
/// `onClick.Invoke()` runs the listeners directly (hold-to-repeat does that).
///
/// The pointer events are relayed as they come, whatever `interactable` says, so that looks
/// (pressed, released) can follow the finger; they stop while the component is disabled.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler
{
public:
    bool interactable = true;

    UiEvent<> onClick;
    UiEvent<const PointerEventData&> onPointerDown;
    UiEvent<const PointerEventData&> onPointerUp;
    UiEvent<const PointerEventData&> onPointerExit;

    /// Interactable here and by every canvas group above, and active and enabled.
    bool IsInteractable() const;

    /// True between a press on the button and its release.
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

    static void Describe(TypeBuilder<Button>& type);

protected:
    void OnDisable() override { _pressed = false; }

private:
    bool _pressed = false;
};

} // namespace engine::ui
