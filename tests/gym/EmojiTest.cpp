/*
 * Follows the emotion bubbles shown over customers from appearance to reuse. A bubble is attached
 * to the customer's node, hides when its time is up and is cleaned a second later, or is released
 * early when the customer leaves or is switched off. In each case the same copy must come back for
 * the next request, which the tests check by comparing pointers. Requests without a sprite or a
 * parent must yield null.
 */
#include "CustomerWorld.h"
#include "engine/ui/Image.h"
#include "gamedata/AnimHash.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

int BubbleState(Emoji& emoji)
{
    return emoji.animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
}

TEST(EmojiTest, ABubbleShowsHidesAfterItsTimeAndIsCleanedASecondLater)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    Emoji* emoji = world.emojis->PlayEmoji(EmojiType::EMOJI_TIRED, &cus.GetNode(), 2.0f);
    ASSERT_NE(emoji, nullptr);
    EXPECT_EQ(emoji->GetNode().GetParent(), &cus.GetNode());
    EXPECT_EQ(emoji->GetNode().GetName(), "emoji_tired");
    EXPECT_EQ(emoji->icon->GetSprite(), "emoji_tired_01");
    EXPECT_EQ(BubbleState(*emoji), AnimHash::emojiShow);
    EXPECT_EQ(world.emojis->LiveCount(), 1);

    // The checks fall at 1.9, 2.1, 2.9 and 3.2 seconds. With a time of 2 seconds, hiding is due at
    // 2 and cleaning at 3, so each change is bracketed from both sides.
    world.Seconds(1.9);
    EXPECT_EQ(BubbleState(*emoji), AnimHash::emojiShow);
    world.Seconds(0.2);
    EXPECT_EQ(BubbleState(*emoji), AnimHash::emojiHide) << "hidden after its time";
    EXPECT_TRUE(emoji->IsLive());
    world.Seconds(0.8);
    EXPECT_TRUE(emoji->IsLive());
    world.Seconds(0.3);
    EXPECT_FALSE(emoji->IsLive()) << "cleaned a second later";
    EXPECT_EQ(world.emojis->LiveCount(), 0);
    EXPECT_FALSE(emoji->icon->IsEnabled());
    EXPECT_EQ(emoji->GetNode().GetParent(), &cus.GetNode()) << "it stays with its customer, hidden";

    // The next bubble reuses the copy.
    Emoji* next = world.emojis->PlayEmoji(EmojiType::EMOJI_HAPPY, &cus.GetNode(), 4.0f);
    EXPECT_EQ(next, emoji);
    EXPECT_EQ(next->GetNode().GetName(), "emoji_happy");
    EXPECT_TRUE(next->IsLive());
}

TEST(EmojiTest, ABubbleIsReleasedWhenItsCustomerIsSwitchedOff)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    Emoji* emoji = world.emojis->PlayEmoji(EmojiType::EMOJI_ANGRY, &cus.GetNode(), 4.0f);
    ASSERT_NE(emoji, nullptr);
    EXPECT_EQ(emoji->GetNode().GetName(), "emoji_angry");
    // Ties the bubble to the customer's departure, so that Release ends it well before its 4
    // seconds are over.
    cus.RegisterActionToEventCusFreedom(Action(emoji, &Emoji::ReleaseEmoji));
    world.Seconds(1.0);
    // Capturing starts before Release, so a second return of the same bubble to its pool would be
    // counted.
    engine::LogCapture log;
    cus.Release();
    EXPECT_FALSE(emoji->IsLive());
    EXPECT_EQ(world.emojis->LiveCount(), 0);
    EXPECT_EQ(CountLog(log, "already back in pool"), 0) << "returned once";
    // This reaches 6 seconds, past both the 4-second time and the cleaning due at 5, so a leftover
    // timer would have run by now.
    world.Seconds(5.0);
    EXPECT_FALSE(emoji->IsLive());

    CusController& other = world.Spawn();
    Emoji* again = world.emojis->PlayEmoji(EmojiType::EMOJI_TIRED, &other.GetNode(), 2.0f);
    EXPECT_EQ(again, emoji) << "back in its pool";
    // No departure action is registered for this customer, so switching off its node must release
    // the bubble by itself.
    other.GetNode().SetActive(false);
    EXPECT_FALSE(again->IsLive());
}

TEST(EmojiTest, AnEmptySpriteListShowsNoBubbleAndLogsOnce)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    // Only the happy list is emptied; the angry sprite must still be found. Two requests fail but
    // the message may appear once, which keeps repeated requests from flooding the log.
    world.emojis->lstSpriteHappy.clear();
    engine::LogCapture log;
    EXPECT_EQ(world.emojis->PlayEmoji(EmojiType::EMOJI_HAPPY, &cus.GetNode(), 4.0f), nullptr);
    EXPECT_EQ(world.emojis->PlayEmoji(EmojiType::EMOJI_HAPPY, &cus.GetNode(), 4.0f), nullptr);
    EXPECT_EQ(CountLog(log, "no sprite"), 1);
    EXPECT_EQ(world.emojis->LiveCount(), 0);
    EXPECT_EQ(world.emojis->GetSprite(EmojiType::EMOJI_ANGRY), "emoji_angry_01");
    EXPECT_EQ(world.emojis->PlayEmoji(EmojiType::EMOJI_ANGRY, nullptr, 4.0f), nullptr);
}

} // namespace
} // namespace game::test
