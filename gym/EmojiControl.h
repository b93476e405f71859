#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace game
{

class Emoji;

enum class EmojiType
{
    EMOJI_HAPPY = 0,
    EMOJI_ANGRY = 1,
    EMOJI_TIRED = 2,
};

/// Shows the pooled mood bubbles (happy, angry, tired) over customers.
///
///     emojis.PlayEmoji(EmojiType::EMOJI_TIRED, &customer.GetNode(), 2.0f);
class EmojiControl : public engine::Behaviour
{
public:
    /// Sprite ids.
    std::vector<std::string> lstSpriteTired;
    std::vector<std::string> lstSpriteHappy;
    std::vector<std::string> lstSpriteAngry;
    std::string prefixHappyEmoji = "emoji_happy";
    std::string prefixAngryEmoji = "emoji_angry";
    std::string prefixTiredEmoji = "emoji_tired";
    std::string emojiPoolId = "Emoji";

    /// A bubble of `type` over `target` for `duration` seconds; null without a bubble copy, without a
    /// target, or when the type has no sprite (logged once per type).
    Emoji* PlayEmoji(EmojiType type, engine::Node* target, float duration);
    /// A random sprite of `type`; empty (logged once) when its list is empty.
    std::string GetSprite(EmojiType type);

    /// Bubbles showing over a customer now.
    int LiveCount() const;

    int PlayedCount() const { return _played; }

    static void Describe(engine::TypeBuilder<EmojiControl>& type);

private:
    std::vector<engine::Ref<Emoji>> _handedOut;
    int _played = 0;
    bool _reportedEmpty[3] = {false, false, false};
    bool _reportedNoPool = false;
};

} // namespace game
