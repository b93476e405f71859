#pragma once

#include "UiEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/TouchDetector.h"

#include <string>

namespace engine::ui
{

/// Turns the touch detector's gestures that start on this node's graphic (the topmost one hit there, so a
/// button above it keeps its own taps) into UI game events, and hands taps to its listeners with the
/// touch record. The event names are authored; an empty name sends nothing.
///
///     binding.tapEvent = "Boxing_Tap";
///     binding.onTap.AddListener(owner, [](const GestureRecord& touch) { Burst(touch.startPosition); });
class GestureBinding : public Behaviour
{
public:
    std::string tapEvent;
    std::string swipeLeftEvent;
    std::string swipeRightEvent;
    std::string swipeUpEvent;

    UiEvent<const GestureRecord&> onTap;

    /// What a gesture does here: the event sent and, for a tap, the listeners. False when it did not start
    /// on this node or is no gesture this binding knows.
    bool Handle(GestureType gesture, const GestureRecord& record);

    /// Gestures handled so far (each sent its event).
    int handledCount() const { return _handled; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<GestureBinding>& type);

private:
    bool StartsHere(const GestureRecord& record) const;
    void Listen(bool listen);

    int _listener = 0;
    int _handled = 0;
};

} // namespace engine::ui
