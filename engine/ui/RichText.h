#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui
{

/// A stretch of text drawn in one colour and weight.
struct TextRun
{
    std::string text;
    Color color;
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

struct TextLine
{
    std::vector<TextRun> runs;

    bool operator==(const TextLine&) const = default;
};

/// Splits a text into lines ("\n") of runs. With rich text on, `<b>`..`</b>` and
/// `<color=#RRGGBB>` / `<color=#RRGGBBAA>` / `<color=name>`..`</color>` change the runs and nest;
/// a tag that is not one of these, or is malformed, stays in the text as written.
class RichText
{
public:
    static std::vector<TextLine> Parse(std::string_view text, Color baseColor, bool baseBold, bool richText);
    /// The text as shown: tags removed, line breaks kept.
    static std::string StripTags(std::string_view text, bool richText = true);
    /// Characters shown (code points, line breaks excluded), tags not counted.
    static int CountVisibleCharacters(std::string_view text, bool richText = true);
    /// The first `count` shown characters, with the tags around them kept.
    static std::string TakeVisible(std::string_view text, int count, bool richText = true);
};

} // namespace engine::ui
