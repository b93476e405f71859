#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <vector>

namespace engine::ui
{

enum class FontStyle
{
    Normal = 0,
    Bold = 1,
};

/// A text on a canvas. With `richText` on, colour and bold tags style parts of it; "\n" breaks lines.
/// `maxVisibleCharacters` (-1: all) shows only the first characters, as the typewriter does.
class Text : public Graphic
{
public:
    int fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1.0f;

    const std::string& GetText() const { return _text; }

    void SetText(std::string text);

    int GetMaxVisibleCharacters() const { return _maxVisibleCharacters; }

    void SetMaxVisibleCharacters(int count);

    /// The lines and runs to draw, limited to the visible characters.
    std::vector<TextLine> GetLines() const;
    /// What a reader sees now: tags removed, only the visible characters.
    std::string GetVisibleText() const;
    int GetCharacterCount() const;

    /// Size the text wants, measured by the UI system's text measure.
    Vector2 GetPreferredSize() const;

    static void Describe(TypeBuilder<Text>& type);

private:
    std::string _text;
    int _maxVisibleCharacters = -1;
};

/// A text placed in the world (timers and bubbles over the gym), drawn by the renderer facing
/// the camera when `faceCamera` is set. Its node's transform places and scales it.
class WorldText : public Behaviour
{
public:
    std::string text;
    Color color;
    float fontSize = 1.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool faceCamera = true;

    static void Describe(TypeBuilder<WorldText>& type);
};

} // namespace engine::ui
