#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine::ui
{

class Text;

enum class TypewriterStart
{
    /// ShowText starts typing at once.
    OnShowText = 0,
    /// ShowText only sets the text; StartShowingText starts typing.
    FromScriptOnly = 1,
};

/// Shows a text letter by letter on a Text (its `text` reference, or the Text on its own node).
/// Tags of rich text appear whole, never letter by letter. `onTypewriterStart` runs when typing
/// begins, `onTextShowed` once the whole text is visible (at the end of typing, or on a skip).
/// Letters appear in the player's own per-frame update, on unscaled time by default, so a fast
/// game speed does not rush the reading.
class TypewriterPlayer : public Behaviour
{
public:
    Ref<Text> text;
    float charactersPerSecond = 30.0f;
    TypewriterStart startMode = TypewriterStart::OnShowText;
    bool useUnscaledTime = true;

    UiEvent<> onTypewriterStart;
    UiEvent<> onTextShowed;

    /// Sets the text with nothing visible yet and, by the start mode, starts typing.
    /// An empty text just clears: there is nothing to type, so no callback runs.
    void ShowText(std::string value);
    void StartShowingText();
    /// Shows the whole text at once; the finished callback runs if any of it was still hidden.
    void SkipTypewriter();

    bool IsShowingText() const { return _typing; }

    /// Characters visible now.
    int GetVisibleCharacters() const { return _visible; }

    static void Describe(TypeBuilder<TypewriterPlayer>& type);

protected:
    void Update() override;

private:
    Text* Target() const;
    void Finish();

    bool _typing = false;
    int _visible = 0;
    float _elapsed = 0.0f;
};

} // namespace engine::ui
