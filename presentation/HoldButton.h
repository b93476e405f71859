#pragma once

#include "presentation/ButtonAnimation.h"

#include <string>

namespace engine::ui
{
class Button;
}

namespace game
{

/// A ButtonAnimation whose held press repeats the button's click, faster and faster: the first repeat
/// `maxRepeatDelay` seconds after the press, each next delay shorter by `acceleration`, down to
/// `minRepeatDelay`. The press and every repeat show the pooled particle burst `nameEffectClickButton`
/// with the sound "Button_Upgrade". Lifting the finger, leaving the button, a Disabled look, disabling
/// the node or the last screen closing (`GlobalVA::hasViewIsShow` false) end the hold. The ordinary click on release
/// stays the button's.
class HoldButton : public ButtonAnimation
{
public:
    /// Pool id of the click burst; empty shows no burst and plays no sound.
    std::string nameEffectClickButton = "VFX_Button";
    float acceleration = 0.3f;
    float maxRepeatDelay = 0.45f;
    float minRepeatDelay = 0.075f;

    /// Invokes the button's click (unless Disabled), then shows the click effect.
    void HandleButtonClick();
    void ShowEffectClickButton();
    /// Ends a hold: not pressed, no repeats.
    void ClearStateButton();

    bool isPress() const { return _isPress; }

    engine::ui::Button* GetButton() const { return _button.Get(); }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;
    void OnPointerExit(const engine::ui::PointerEventData& data) override;

    static void Describe(engine::TypeBuilder<HoldButton>& type);

private:
    engine::Routine RepeatClick();
    void PlayClickSound();
    void Release();
    void StopRepeat();

    engine::RoutineHandle m_routine;
    engine::Ref<engine::Node> _thisObject;
    engine::Ref<engine::ui::Button> _button;
    bool _isPress = false;
};

} // namespace game
