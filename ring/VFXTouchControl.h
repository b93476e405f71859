#pragma once

#include "VFXElement.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/TouchDetector.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine::ui
{
class GestureBinding;
}

namespace game
{

/// The ring screen's touch effects: a burst where the player taps (each tap then goes to the ring manager
/// as a punch) and along a dragging finger, from a small pool of copies of one burst.
class VFXTouchControl : public engine::Behaviour
{
public:
    static constexpr float kDragCheckSeconds = 0.02f;
    static constexpr float kDragMinPixels = 10.0f;

    engine::Ref<VFXElement> vfxElement;
    /// The ring screen's tap gesture, whose taps reach CallFromGesture.
    engine::Ref<engine::ui::GestureBinding> gestureBinding;
    int lengthPool = 3;
    std::vector<engine::Ref<VFXElement>> pool;
    int _counter = 0;
    bool _dragFx = false;
    float _timeCounter = 0.0f;

    /// A burst at the touch's start, then the tap to "CMD_BoxingRingManager_HandleActionTap".
    void CallFromGesture(const engine::GestureRecord& touch);
    /// The next pooled burst (1, 2, 0, ... with three) at `worldPosition`, keeping its own depth.
    void PlayVFX(engine::Vector3 worldPosition);
    void Clean(VFXElement* element);

    void TestPlay() { PlayVFX(engine::Vector3(0.0f)); }

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<VFXTouchControl>& type);

private:
    engine::Vector3 ScreenToWorld(engine::Vector2 screen) const;
    void Listen(bool listen);

    engine::ui::ListenerId _tapListener = 0;
};

} // namespace game
