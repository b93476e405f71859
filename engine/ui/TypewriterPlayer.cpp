/*
 * Reveals a text over time by raising the visible-character limit of a Text. ShowText resets the
 * progress and hides everything, StartShowingText begins the count, and Update turns elapsed time
 * into a number of characters. Both Update and SkipTypewriter end in Finish, which lifts the limit
 * and runs the finished callback.
 */
#include "engine/ui/TypewriterPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace engine::ui
{

Text* TypewriterPlayer::Target() const
{
    if (Text* target = text.Get())
    {
        return target;
    }
    return GetNode().GetComponent<Text>();
}

void TypewriterPlayer::ShowText(std::string value)
{
    Text* target = Target();
    if (!target)
    {
        Log::Warning("TypewriterPlayer on '" + GetNode().GetPath() + "' has no Text to show");
        return;
    }
    _typing = false;
    _visible = 0;
    _elapsed = 0.0f;
    // Read before the move below, after which the content of the string is unspecified.
    bool empty = value.empty();
    target->SetText(std::move(value));
    target->SetMaxVisibleCharacters(0);
    if (!empty && startMode == TypewriterStart::OnShowText)
    {
        StartShowingText();
    }
}

void TypewriterPlayer::StartShowingText()
{
    Text* target = Target();
    if (!target || target->GetCharacterCount() == 0)
    {
        return;
    }
    _typing = true;
    _visible = 0;
    _elapsed = 0.0f;
    target->SetMaxVisibleCharacters(0);
    onTypewriterStart.Invoke();
}

void TypewriterPlayer::SkipTypewriter()
{
    Text* target = Target();
    // Also true for a text that was set but not started yet, so a skip shows that one too. A limit
    // of -1 means nothing is hidden.
    bool hidden = target && target->GetMaxVisibleCharacters() >= 0 &&
                  target->GetMaxVisibleCharacters() < target->GetCharacterCount();
    if (_typing || hidden)
    {
        Finish();
    }
}

void TypewriterPlayer::Finish()
{
    // Cleared first, with the callback last, so a listener that shows the next text starts a new
    // run that nothing here overwrites.
    _typing = false;
    if (Text* target = Target())
    {
        _visible = target->GetCharacterCount();
        target->SetMaxVisibleCharacters(-1);
    }
    onTextShowed.Invoke();
}

void TypewriterPlayer::Update()
{
    if (!_typing)
    {
        return;
    }
    Text* target = Target();
    if (!target)
    {
        _typing = false;
        return;
    }
    const Time& time = GetEngine().GetTime();
    _elapsed += useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
    int total = target->GetCharacterCount();
    // Computed from the total time, so fractions of a character are not lost between frames: 0.55
    // s at 30 per second shows 16. A speed of zero or less shows everything at once.
    int shown = charactersPerSecond > 0.0f ? static_cast<int>(_elapsed * charactersPerSecond) : total;
    if (shown >= total)
    {
        Finish();
        return;
    }
    _visible = shown;
    target->SetMaxVisibleCharacters(shown);
}

void TypewriterPlayer::Describe(TypeBuilder<TypewriterPlayer>& type)
{
    type.Field("text", &TypewriterPlayer::text)
        .Field("charactersPerSecond", &TypewriterPlayer::charactersPerSecond)
        .Field("startMode", &TypewriterPlayer::startMode)
        .Field("useUnscaledTime", &TypewriterPlayer::useUnscaledTime);
}

} // namespace engine::ui
