/*
 * Tests the rating popup: where a rating or a feedback text goes, how the mail link is encoded and
 * cut, and when the popup may open. RatingScreen places it in a ShopWorld, which records
 * analytics, opened links and sent events, and the checks read those records. An event opens the
 * popup on the choice; a low rating leads on to the form, a high one to the store page. Sending
 * feedback or rating high sets isRated, and from then on the opening events are ignored.
 */
#include "screens/progression/ViewRating.h"

#include "ShopWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "framework/PrefabModule.h"
#include "screens/progression/AppLinks.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

struct RatingScreen
{
    RatingScreen() { rating = &world.MakeScreen<ViewRating>("ViewRating", "view_rating"); }

    // Follows the low-rating path in order: the form has to be up before its text is set and sent.
    void SendFeedback(const std::string& text)
    {
        world.Send("GE_Rating");
        rating->m_lowRateBtn->onClick.Invoke();
        rating->m_feedbackInput->SetText(text);
        rating->m_sendBtn->onClick.Invoke();
    }

    ShopWorld world;
    ViewRating* rating = nullptr;
};

// The texts are plain ASCII, so length is the same in bytes and in UTF-16 units.
struct FeedbackCase
{
    size_t length;
    bool mail;
};

// 99 units are reported to analytics and 100 go into a mail, never both. An empty text is still
// reported and still counts as rated.
TEST(ViewRatingTest, ShortFeedbackGoesToAnalyticsAndFromAHundredUnitsIntoAMail)
{
    for (const FeedbackCase& c : {FeedbackCase{99, false}, FeedbackCase{100, true}, FeedbackCase{0, false}})
    {
        // A fresh screen for each case, because isRated set by one case would keep the popup
        // closed in the next.
        RatingScreen s;
        const std::string text(c.length, 'a');
        s.SendFeedback(text);
        EXPECT_TRUE(s.world.info().isRated) << c.length;
        EXPECT_EQ(s.world.Analytics(ViewRating::kShortFeedbackEvent), c.mail ? 0 : 1) << c.length;
        if (c.mail)
        {
            ASSERT_EQ(s.world.links().Opened().size(), 1u);
            EXPECT_EQ(s.world.links().Opened()[0], "mailto:feedback%40boxgym.example?subject=Feedback&body=" + text);
        }
        else
        {
            EXPECT_TRUE(s.world.links().Opened().empty());
            EXPECT_EQ(
                s.world.analytics.back().params,
                (std::vector<std::pair<std::string, std::string>>{{"feedback", text}}));
        }
        s.world.Seconds(0.5);
        EXPECT_EQ(s.world.Count("GE_Main"), 1);
    }
}

// The encoding works on UTF-8 bytes: an accented letter of two bytes becomes two escapes, an emoji
// of four becomes four. A space turns into %20, not a plus sign.
TEST(ViewRatingTest, TheEncodingKeepsOnlyUnreservedCharacters)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a b", "a%20b"},
        {"1+1", "1%2B1"},
        {"you & me", "you%20%26%20me"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
        {"A-z_0.9~", "A-z_0.9~"},
        {"?=/#%", "%3F%3D%2F%23%25"},
    };
    for (const auto& [text, encoded] : cases)
    {
        EXPECT_EQ(ViewRating::MyEscapeURL(text), encoded) << text;
    }
    // The emoji takes a surrogate pair, so its four bytes count as 2. The accented letter is two
    // bytes but one unit, so the five bytes of the next text count as 4.
    EXPECT_EQ(ViewRating::Utf16Length("\xF0\x9F\x98\x80"), 2u);
    EXPECT_EQ(ViewRating::Utf16Length("caf\xC3\xA9"), 4u);
    EXPECT_EQ(ViewRating::Utf16Length("\xC3"), 1u) << "a cut character counts once";
}

// Each of the 800 letters is two bytes and takes six characters once encoded, 4,800 in total, so
// the link must be cut. Dropping whole letters leaves it at most 5 short of the limit, hence the
// lower bound of limit minus 6.
TEST(ViewRatingTest, ALongMailIsCutAtAWholeCharacter)
{
    std::string body;
    for (int i = 0; i < 800; ++i)
    {
        body += "\xC3\xA9";
    }
    const std::string link = ViewRating::FeedbackMailLink("a@b.example", body);
    EXPECT_LE(link.size(), ViewRating::kMailLinkLimit);
    EXPECT_GT(link.size(), ViewRating::kMailLinkLimit - 6);
    // Ending on a full pair of escapes shows that the cut split neither an escape nor a letter.
    EXPECT_EQ(link.substr(link.size() - 6), "%C3%A9");
    // A search with rfind from position 0 can match at the start alone, so this tests the prefix.
    EXPECT_EQ(link.rfind("mailto:a%40b.example?subject=Feedback&body=", 0), 0u);
}

TEST(ViewRatingTest, WhenRatedTheEventsDoNothing)
{
    RatingScreen s;
    s.world.info().isRated = true;
    s.world.Send("GE_Rating");
    s.world.Send("GE_Portal_Rating");
    s.world.Seconds(0.5);
    EXPECT_FALSE(s.rating->IsShown());
    // Nothing was opened, so there is nothing to hand back to the main screen.
    EXPECT_EQ(s.world.Count("GE_Main"), 0);
    // The view package shows the canvas anyway; the pop-up is not there.
    EXPECT_FALSE(s.rating->m_view->GetNode().IsActiveSelf());
}

// A popup that has faded out but still blocks raycasts would swallow taps meant for the screen
// below. The second event must not bring it back either, since the high rating has set isRated.
TEST(ViewRatingTest, OnceHiddenThePopUpLetsTapsThrough)
{
    RatingScreen s;
    s.world.Send("GE_Rating");
    EXPECT_TRUE(s.rating->m_view->GetNode().IsActiveSelf());
    EXPECT_TRUE(s.rating->m_viewGroup->blocksRaycasts);
    s.rating->m_highRateBtn->onClick.Invoke();
    s.world.Seconds(0.5);
    s.world.Send("GE_Rating");
    EXPECT_FALSE(s.rating->m_viewGroup->blocksRaycasts);
    EXPECT_NEAR(s.rating->m_viewGroup->alpha, 0.0f, 1e-4);
}

// Leaving the form by exit keeps isRated false, so the next event opens the popup again. It has to
// start on the choice, not on the form it was left on.
TEST(ViewRatingTest, LowThenExitStaysUnratedAndReopensOnTheChoice)
{
    RatingScreen s;
    s.world.Send("GE_Portal_Rating");
    ASSERT_TRUE(s.rating->IsShown());
    EXPECT_TRUE(s.rating->m_viewGroup->blocksRaycasts);
    s.rating->m_lowRateBtn->onClick.Invoke();
    EXPECT_EQ(s.rating->ContentState(), ViewRating::kContentForm);
    s.rating->m_exitBtn->onClick.Invoke();
    s.world.Seconds(0.5);
    EXPECT_FALSE(s.world.info().isRated);
    EXPECT_EQ(s.world.Count("GE_Main"), 1);
    s.world.Send("GE_Rating");
    EXPECT_TRUE(s.rating->IsShown());
    EXPECT_EQ(s.rating->ContentState(), ViewRating::kContentChoice);
}

TEST(ViewRatingTest, AHighRatingMarksRatedAndOpensTheStorePage)
{
    RatingScreen s;
    s.world.Send("GE_Rating");
    s.rating->m_highRateBtn->onClick.Invoke();
    EXPECT_TRUE(s.world.info().isRated);
    EXPECT_EQ(s.world.links().Opened(), (std::vector<std::string>{AppLinks::kDefaultStore}));
    s.world.Seconds(0.5);
    EXPECT_EQ(s.world.Count("GE_Main"), 1);
    s.world.Send("GE_Rating");
    EXPECT_FALSE(s.rating->IsShown());
}

} // namespace
} // namespace game::test
