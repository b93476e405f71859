/*
 * Turns marked-up text into styled runs, and counts or cuts it by shown characters. Parse,
 * StripTags and TakeVisible scan the bytes the same way: at a '<' they ask ReadTag, jump over the
 * whole tag when it is known, and otherwise treat the '<' as ordinary text. Sharing ReadTag keeps
 * them agreed on what is a tag, so a count from CountVisibleCharacters fits TakeVisible. The text
 * is taken as UTF-8, where a character may span several bytes.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <utility>

namespace engine::ui
{

namespace
{

enum class TagKind
{
    None,
    BoldOpen,
    BoldClose,
    ColorOpen,
    ColorClose,
};

struct Tag
{
    TagKind kind = TagKind::None;
    size_t length = 0;
    Color color;
};

// The match is exact and case-sensitive, so "Red" is not found. On failure `out` is left as it
// was.
bool TryNamedColor(std::string_view name, Color& out)
{
    static const std::array<std::pair<std::string_view, Color>, 10> kNames{{
        {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"green", {0.0f, 0.5f, 0.0f, 1.0f}},
        {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
        {"orange", {1.0f, 0.647f, 0.0f, 1.0f}},
        {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
        {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
        {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
    }};
    for (const auto& [known, color] : kNames)
    {
        if (known == name)
        {
            out = color;
            return true;
        }
    }
    return false;
}

/// Reads the tag starting at `text[0]` ('<'), or kind None when it is not one we know.
Tag ReadTag(std::string_view text)
{
    // The first '>' ends the tag, whatever lies between. In "<<b>" the first '<' reads the body
    // "<b", which is unknown and stays as text; the scan then moves one byte on and finds "<b>".
    size_t close = text.find('>');
    if (close == std::string_view::npos)
    {
        return {};
    }
    std::string_view body = text.substr(1, close - 1);
    Tag tag;
    tag.length = close + 1;
    if (body == "b")
    {
        tag.kind = TagKind::BoldOpen;
    }
    else if (body == "/b")
    {
        tag.kind = TagKind::BoldClose;
    }
    else if (body == "/color")
    {
        tag.kind = TagKind::ColorClose;
    }
    else if (body.starts_with("color="))
    {
        std::string value(body.substr(6));
        // The size check keeps a lone quote, which is its own front and back, from making size() -
        // 2 wrap around.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        {
            value = value.substr(1, value.size() - 2);
        }
        if (value.starts_with('#') ? Color::TryParseHtml(value, tag.color) : TryNamedColor(value, tag.color))
        {
            tag.kind = TagKind::ColorOpen;
        }
    }
    // Drops the length and any colour already written, so an unknown tag comes back as a default
    // Tag.
    return tag.kind == TagKind::None ? Tag{} : tag;
}

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::vector<TextLine> RichText::Parse(std::string_view text, Color baseColor, bool baseBold, bool richText)
{
    // There is at least one line, even for empty text, so lines.back() in flush is valid.
    std::vector<TextLine> lines(1);
    std::vector<Color> colors{baseColor};
    // Bold is a depth and not a flag: in "<b>a<b>b</b>c</b>" the c is still bold. Depth and
    // colours carry over line breaks.
    int boldDepth = 0;
    std::string pending;

    auto flush = [&]() {
        if (pending.empty())
        {
            return;
        }
        TextRun run{std::move(pending), colors.back(), baseBold || boldDepth > 0};
        // A moved-from string has an unspecified value, so it is emptied before it is used again.
        pending.clear();
        std::vector<TextRun>& runs = lines.back().runs;
        // Merges runs of equal style, so "a<b></b>b" gives the single run "ab".
        if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold)
        {
            runs.back().text += run.text;
        }
        else
        {
            runs.push_back(std::move(run));
        }
    };

    for (size_t i = 0; i < text.size();)
    {
        char c = text[i];
        if (c == '\n')
        {
            flush();
            lines.emplace_back();
            ++i;
            continue;
        }
        if (c == '<' && richText)
        {
            Tag tag = ReadTag(text.substr(i));
            if (tag.kind != TagKind::None)
            {
                // The text gathered so far belongs to the old style, so it must be flushed before
                // the style changes.
                flush();
                switch (tag.kind)
                {
                case TagKind::BoldOpen:
                    ++boldDepth;
                    break;
                case TagKind::BoldClose:
                    boldDepth = boldDepth > 0 ? boldDepth - 1 : 0;
                    break;
                case TagKind::ColorOpen:
                    colors.push_back(tag.color);
                    break;
                case TagKind::ColorClose:
                    // The base colour at the bottom is never popped, so colors.back() stays valid.
                    // A stray closing tag is removed from the text and has no other effect.
                    if (colors.size() > 1)
                    {
                        colors.pop_back();
                    }
                    break;
                case TagKind::None:
                    break;
                }
                i += tag.length;
                continue;
            }
        }
        pending += c;
        ++i;
    }
    flush();
    return lines;
}

std::string RichText::StripTags(std::string_view text, bool richText)
{
    std::string plain;
    for (size_t i = 0; i < text.size();)
    {
        if (text[i] == '<' && richText)
        {
            Tag tag = ReadTag(text.substr(i));
            if (tag.kind != TagKind::None)
            {
                i += tag.length;
                continue;
            }
        }
        plain += text[i];
        ++i;
    }
    return plain;
}

int RichText::CountVisibleCharacters(std::string_view text, bool richText)
{
    int count = 0;
    // Counts the bytes that start a character: a two-byte letter such as C3 A9 counts once,
    // because A9 is a continuation byte.
    for (char c : StripTags(text, richText))
    {
        if (c != '\n' && !IsContinuationByte(c))
        {
            ++count;
        }
    }
    return count;
}

std::string RichText::TakeVisible(std::string_view text, int count, bool richText)
{
    std::string taken;
    int shown = 0;
    for (size_t i = 0; i < text.size();)
    {
        if (text[i] == '<' && richText)
        {
            Tag tag = ReadTag(text.substr(i));
            if (tag.kind != TagKind::None)
            {
                // Tags are copied even after the cut: "<b>abc</b>d" with a count of 2 gives
                // "<b>ab</b>".
                taken += text.substr(i, tag.length);
                i += tag.length;
                continue;
            }
        }
        char c = text[i];
        bool startsCharacter = c != '\n' && !IsContinuationByte(c);
        if (startsCharacter && shown >= count)
        {
            // Keep closing tags that follow, so that the cut text stays balanced.
            ++i;
            // Drops the rest of the cut character here. Left to the main loop, its continuation
            // bytes would be appended, as those of the last shown character must be.
            while (i < text.size() && IsContinuationByte(text[i]))
            {
                ++i;
            }
            continue;
        }
        if (startsCharacter)
        {
            ++shown;
        }
        // Line breaks after the last shown character are dropped: "ab\ncd" gives "ab" for a count
        // of 2 and "ab\nc" for 3.
        if (c == '\n' && shown >= count)
        {
            ++i;
            continue;
        }
        taken += c;
        ++i;
    }
    return taken;
}

} // namespace engine::ui
