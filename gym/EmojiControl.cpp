/*
 * Puts pooled mood bubbles over customers and counts those still showing. PlayEmoji picks a sprite
 * through GetSprite, takes a node from the pool, starts its Emoji component and remembers it in
 * _handedOut, which LiveCount reads later. The bubble ends its own showing, so nothing here has to
 * be called to take it down.
 */
#include "EmojiControl.h"

#include "Emoji.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "framework/EasyPool.h"

#include <algorithm>

namespace game
{

std::string EmojiControl::GetSprite(EmojiType type)
{
    const std::vector<std::string>& sprites = type == EmojiType::EMOJI_ANGRY   ? lstSpriteAngry
                                              : type == EmojiType::EMOJI_HAPPY ? lstSpriteHappy
                                                                               : lstSpriteTired;
    if (sprites.empty())
    {
        // Indexed by the enum's value, 0 to 2, so a new bubble type needs a larger array as well
        // as a sprite list.
        bool& reported = _reportedEmpty[static_cast<size_t>(type)];
        if (!reported)
        {
            reported = true;
            engine::Log::Warning(
                "EmojiControl: no sprite for bubble type " + std::to_string(static_cast<int>(type)) +
                "; that bubble is not shown");
        }
        return {};
    }
    // The index is used unchecked and so relies on Range leaving out its upper bound: three
    // sprites need 0, 1 or 2.
    const int index = engine::Random::Get().Range(0, static_cast<int>(sprites.size()));
    return sprites[static_cast<size_t>(index)];
}

Emoji* EmojiControl::PlayEmoji(EmojiType type, engine::Node* target, float duration)
{
    if (target == nullptr)
    {
        return nullptr;
    }
    // Chosen before the pool is touched, so a type without a sprite leaves no copy to give back.
    const std::string sprite = GetSprite(type);
    if (sprite.empty())
    {
        return nullptr;
    }
    engine::Node* copy = EasyPool::Get(emojiPoolId, target);
    Emoji* emoji = copy ? copy->GetComponent<Emoji>() : nullptr;
    if (emoji == nullptr)
    {
        if (copy != nullptr)
        {
            EasyPool::Return(copy);
        }
        if (!_reportedNoPool)
        {
            _reportedNoPool = true;
            engine::Log::Warning("EmojiControl: no bubble from pool \"" + emojiPoolId + "\"");
        }
        return nullptr;
    }
    copy->SetActive(true);
    copy->SetName(
        type == EmojiType::EMOJI_ANGRY   ? prefixAngryEmoji
        : type == EmojiType::EMOJI_HAPPY ? prefixHappyEmoji
                                         : prefixTiredEmoji);
    copy->SetLocalPosition(engine::Vector3(0.0f));
    emoji->PlayEmoji(sprite, target, duration);
    // Drops dead references and any earlier entry for this same bubble, since the pool can hand it
    // out again. A bubble played twice has one entry and counts once in LiveCount, while _played
    // rises by 2.
    std::erase_if(_handedOut, [emoji](const engine::Ref<Emoji>& entry) { return !entry || entry.Get() == emoji; });
    _handedOut.emplace_back(emoji);
    ++_played;
    return emoji;
}

int EmojiControl::LiveCount() const
{
    return static_cast<int>(std::count_if(_handedOut.begin(), _handedOut.end(), [](const engine::Ref<Emoji>& entry) {
        return entry && entry->IsLive();
    }));
}

void EmojiControl::Describe(engine::TypeBuilder<EmojiControl>& type)
{
    type.Field("lstSpriteTired", &EmojiControl::lstSpriteTired)
        .Field("lstSpriteHappy", &EmojiControl::lstSpriteHappy)
        .Field("lstSpriteAngry", &EmojiControl::lstSpriteAngry)
        .Field("prefixHappyEmoji", &EmojiControl::prefixHappyEmoji)
        .Field("prefixAngryEmoji", &EmojiControl::prefixAngryEmoji)
        .Field("prefixTiredEmoji", &EmojiControl::prefixTiredEmoji)
        .Field("emojiPoolId", &EmojiControl::emojiPoolId);
}

} // namespace game
