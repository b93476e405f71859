/*
 * Guards the event name and animator hash tables against lost, doubled or respelled entries.
 */
#include "engine/anim/Animator.h"
#include "gamedata/AnimHash.h"
#include "gamedata/GEMessageName.h"

#include <gtest/gtest.h>

#include <set>

namespace game
{
namespace
{

TEST(NameTablesTest, EveryGameEventNameIsItsOwnValue)
{
    // The fixed count makes adding or removing a name a deliberate change here as well.
    EXPECT_EQ(GEMessageName::kAll.size(), 34u);
    EXPECT_EQ(GEMessageName::GE_Main, "GE_Main");
    EXPECT_EQ(GEMessageName::Boxing_SwipeLeft, "Boxing_SwipeLeft");
    EXPECT_EQ(GEMessageName::GE_UnlockCity, "GE_UnlockCity");
    std::set<std::string_view> distinct(GEMessageName::kAll.begin(), GEMessageName::kAll.end());
    EXPECT_EQ(distinct.size(), GEMessageName::kAll.size());
}

TEST(NameTablesTest, AnimatorHashesUseTheAuthoredSpelling)
{
    EXPECT_EQ(AnimHash::kAll.size(), 134u);
    // The misspelled texts are intended. A hash depends on the exact letters, so correcting "Selet
    // Off" would give a value that no longer matches the authored name.
    EXPECT_EQ(AnimHash::Select_Off, engine::Animator::StringToHash("Selet Off"));
    EXPECT_EQ(AnimHash::Hide_Function, engine::Animator::StringToHash("Hide Funtion"));
    EXPECT_EQ(AnimHash::pose_r04_07, engine::Animator::StringToHash("CharPose_BasicDefense_07"));
    EXPECT_EQ(AnimHash::IsOpen, engine::Animator::StringToHash("isOpen"));
    EXPECT_EQ(AnimHash::Jab, engine::Animator::StringToHash("Jab"));
    for (const AnimHash::Entry& entry : AnimHash::kAll)
    {
        // On failure the message names the field whose stored hash differs from its text.
        EXPECT_EQ(*entry.value, engine::Animator::StringToHash(entry.hashedName)) << entry.field;
    }
}

} // namespace
} // namespace game
