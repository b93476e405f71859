/*
 * Edits UTF-8 text for an input field. SetText, AppendText and Backspace all end in Assign, which
 * stores the text, refreshes the display and then reports a change. Focus is kept both here and in
 * the UI system, so activation and deactivation go through that system, and OnFocusLost closes the
 * edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui
{

namespace
{

bool IsContinuationByte(char c)
{
    // UTF-8 bytes of the form 10xxxxxx continue a character; any other byte starts one.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Keeps printable text (and line breaks when allowed), at most `limit` characters (0: any).
std::string Filter(std::string_view text, bool multiLine, int limit, int already)
{
    std::string kept;
    // Starting from the characters already in the field makes appended text share the same limit.
    int count = already;
    for (size_t i = 0; i < text.size(); ++i)
    {
        auto c = static_cast<unsigned char>(text[i]);
        bool lineBreak = c == '\n' && multiLine;
        if ((c < 0x20 || c == 0x7F) && !lineBreak)
        {
            continue;
        }
        if (!IsContinuationByte(text[i]))
        {
            // The limit is tested only where a character starts, so the last one accepted keeps
            // its remaining bytes. With limit 3 and 2 already there, a two-byte letter is kept
            // whole and the next character ends the loop.
            if (limit > 0 && count >= limit)
            {
                break;
            }
            ++count;
        }
        kept += text[i];
    }
    // Never leave half a character at the end.
    while (!kept.empty() && static_cast<unsigned char>(kept.back()) >= 0x80)
    {
        size_t start = kept.size() - 1;
        while (start > 0 && IsContinuationByte(kept[start]))
        {
            --start;
        }
        auto lead = static_cast<unsigned char>(kept[start]);
        // The lead byte gives the length: 0xE2 expects 3 bytes, so if only 2 remain the piece is
        // erased and the new end is checked again.
        size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (kept.size() - start == expected)
        {
            break;
        }
        kept.erase(start);
    }
    return kept;
}

int CountCharacters(std::string_view text)
{
    int count = 0;
    for (char c : text)
    {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}

} // namespace

void InputField::SetText(std::string_view text)
{
    Assign(Filter(text, multiLine, characterLimit, 0));
}

void InputField::Assign(std::string text)
{
    // Equal text still refreshes the display but raises no event.
    if (text == _text)
    {
        Refresh();
        return;
    }
    _text = std::move(text);
    Refresh();
    onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField()
{
    if (!interactable || !IsActiveAndEnabled() || _focused)
    {
        return;
    }
    _focused = true;
    GetEngine().GetService<UiSystem>().SetFocusedField(this);
}

void InputField::DeactivateInputField()
{
    if (!_focused)
    {
        return;
    }
    // Clearing the system's focus is the usual route to OnFocusLost; the direct call below covers
    // a system that is gone or holds another field.
    if (UiSystem* system = GetEngine().FindService<UiSystem>(); system && system->GetFocusedField() == this)
    {
        system->SetFocusedField(nullptr);
        return;
    }
    OnFocusLost();
}

void InputField::OnFocusLost()
{
    if (!_focused)
    {
        return;
    }
    // Cleared before the event, so a listener that deactivates the field again returns at once and
    // the edit ends once.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::AppendText(std::string_view text)
{
    if (!_focused)
    {
        return;
    }
    Assign(_text + Filter(text, multiLine, characterLimit, CountCharacters(_text)));
}

void InputField::Backspace()
{
    if (!_focused || _text.empty())
    {
        return;
    }
    std::string text = _text;
    size_t end = text.size() - 1;
    // Steps back to the character's first byte: for a one-byte letter followed by a two-byte one,
    // end goes from 2 to 1 and the first letter remains.
    while (end > 0 && IsContinuationByte(text[end]))
    {
        --end;
    }
    text.erase(end);
    Assign(std::move(text));
}

void InputField::OnPointerClick(const PointerEventData& /*data*/)
{
    ActivateInputField();
}

void InputField::Refresh()
{
    if (Text* text = textComponent.Get())
    {
        // Typed text is shown as typed: no tags are read from it.
        text->richText = false;
        text->SetText(_text);
    }
    if (Graphic* shown = placeholder.Get())
    {
        shown->SetEnabled(_text.empty());
    }
}

void InputField::Describe(TypeBuilder<InputField>& type)
{
    // Writing "text" filters it with the limit and line-break setting in force at that moment, and
    // can raise onValueChanged.
    type.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("multiLine", &InputField::multiLine)
        .Field("interactable", &InputField::interactable)
        .Property<std::string>(
            "text",
            [](const InputField& field) { return field.GetText(); },
            [](InputField& field, std::string text) { field.SetText(text); });
}

} // namespace engine::ui
