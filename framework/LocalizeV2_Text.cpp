/*
 * Shows a localised value in a UI text, in capitals when asked, and builds a text id from the
 * words the UI text already holds. Reads and writes both go through the target, so Add has to bind
 * it before reading the default text.
 */
#include "LocalizeV2_Text.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace game
{

namespace
{

std::string Upper(std::string text)
{
    // toupper is undefined for negative values, so the characters pass through unsigned char.
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

void LocalizeV2_Text::Describe(engine::TypeBuilder<LocalizeV2_Text>& type)
{
    type.Base<LocalizeV2::LocalizedText>()
        .Field("target", &LocalizeV2_Text::target)
        .Field("toUpper", &LocalizeV2_Text::toUpper);
}

std::string LocalizeV2_Text::GetText() const
{
    const engine::ui::Text* text = target.Get();
    return text ? text->GetText() : "";
}

void LocalizeV2_Text::SetText(const std::string& value)
{
    if (engine::ui::Text* text = target.Get())
    {
        text->SetText(toUpper ? Upper(value) : value);
    }
}

void LocalizeV2_Text::Add()
{
    target = engine::Ref<engine::ui::Text>(GetNode().GetComponent<engine::ui::Text>());
    defaultText = GetText();
    const std::string kSpace = " \t\r\n\v\f";
    const size_t first = defaultText.find_first_not_of(kSpace);
    const std::string trimmed =
        first == std::string::npos ? "" : defaultText.substr(first, defaultText.find_last_not_of(kSpace) - first + 1);
    // Split at each blank, keeping empty words between two blanks.
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t blank = trimmed.find(' '); blank != std::string::npos; blank = trimmed.find(' ', start))
    {
        words.push_back(trimmed.substr(start, blank - start));
        start = blank + 1;
    }
    // Runs even when there is no blank, so words[0] exists; an empty text gives one empty word.
    words.push_back(trimmed.substr(start));
    std::string key;
    if (words.size() == 1)
    {
        key = words[0];
    }
    else
    {
        // Two to five words join first and last, longer texts join the first two: "Play the game"
        // gives PLAY_GAME after the prefix.
        key = words[0] + "_" + (words.size() <= 5 ? words.back() : words[1]);
    }
    locID = Upper(LocalizeV2::GUI_ID_STRING_PREFIX + key);
}

} // namespace game
