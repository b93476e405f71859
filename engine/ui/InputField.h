#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace engine::ui
{

class Graphic;
class Text;

/// A text box the player types into. A click focuses it; typed text and keys reach it through the
/// UI system while it has the focus. Control characters are dropped, and `characterLimit` (0: none)
/// caps the length in characters. `textComponent` shows the text, `placeholder` shows while it is
/// empty.
class InputField : public Behaviour, public IPointerClickHandler
{
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    bool multiLine = false;
    bool interactable = true;

    /// The text after every change.
    UiEvent<const std::string&> onValueChanged;
    /// The text when the field loses the focus.
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }

    /// Sets the text (cut to the limit) without focusing.
    void SetText(std::string_view text);

    bool IsFocused() const { return _focused; }

    void ActivateInputField();
    void DeactivateInputField();

    /// Typed text at the end of the current text.
    void AppendText(std::string_view text);
    /// Removes the last character.
    void Backspace();

    void OnPointerClick(const PointerEventData& data) override;
    /// Called by the UI system when the focus moves away.
    void OnFocusLost();

    static void Describe(TypeBuilder<InputField>& type);

protected:
    void Start() override { Refresh(); }

    void OnDisable() override { DeactivateInputField(); }

private:
    void Refresh();
    void Assign(std::string text);

    std::string _text;
    bool _focused = false;
};

} // namespace engine::ui
