/*
 * Derives what is drawn, read and measured from one stored string and a limit on its visible
 * characters. The setters mark everything dirty only on a real change, and nothing derived is
 * cached here, so each getter parses again. The limit is applied before parsing or tag stripping,
 * so the drawn lines and the plain text are cut at the same place.
 */
#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui
{

void Text::SetText(std::string text)
{
    if (text != _text)
    {
        _text = std::move(text);
        SetAllDirty();
    }
}

void Text::SetMaxVisibleCharacters(int count)
{
    // Any negative count becomes -1, so going from -1 to -5 is no change and marks nothing dirty.
    int value = count < 0 ? -1 : count;
    if (value != _maxVisibleCharacters)
    {
        _maxVisibleCharacters = value;
        SetAllDirty();
    }
}

std::vector<TextLine> Text::GetLines() const
{
    bool bold = fontStyle == FontStyle::Bold;
    if (_maxVisibleCharacters < 0)
    {
        return RichText::Parse(_text, color, bold, richText);
    }
    return RichText::Parse(RichText::TakeVisible(_text, _maxVisibleCharacters, richText), color, bold, richText);
}

std::string Text::GetVisibleText() const
{
    if (_maxVisibleCharacters < 0)
    {
        return RichText::StripTags(_text, richText);
    }
    return RichText::StripTags(RichText::TakeVisible(_text, _maxVisibleCharacters, richText), richText);
}

int Text::GetCharacterCount() const
{
    return RichText::CountVisibleCharacters(_text, richText);
}

Vector2 Text::GetPreferredSize() const
{
    // Without a current engine, or without a UiSystem in it, the static estimate still gives a
    // size.
    if (Engine::HasCurrent())
    {
        if (UiSystem* system = Engine::Current().FindService<UiSystem>())
        {
            return system->MeasureText(*this);
        }
    }
    return UiSystem::EstimateTextSize(*this);
}

void Text::Describe(TypeBuilder<Text>& type)
{
    type.Base<Graphic>()
        .Property<std::string>(
            "text",
            [](const Text& text) { return text.GetText(); },
            [](Text& text, std::string value) { text.SetText(std::move(value)); })
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing);
}

void WorldText::Describe(TypeBuilder<WorldText>& type)
{
    type.Field("text", &WorldText::text)
        .Field("color", &WorldText::color)
        .Field("fontSize", &WorldText::fontSize)
        .Field("alignment", &WorldText::alignment)
        .Field("faceCamera", &WorldText::faceCamera);
}

} // namespace engine::ui
