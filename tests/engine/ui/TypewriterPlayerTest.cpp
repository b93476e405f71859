/*
 * Checks how TypewriterPlayer reveals a text letter by letter on the Text beside it. The fixture
 * types 10 characters a second and logs the start and finish callbacks in order; as 60 scene steps
 * make a second, a letter takes 6 steps.
 */
#include "engine/ui/TypewriterPlayer.h"

#include "UiTestScene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::ui
{
namespace
{

using testing::UiTestScene;

class TypewriterPlayerTest : public ::testing::Test
{
protected:
    TypewriterPlayerTest()
    {
        RectTransform& rect = scene.MakeRect(canvas.GetNode(), "Dialog", 0, 0, 400, 100);
        text = &rect.GetNode().AddComponent<Text>();
        player = &rect.GetNode().AddComponent<TypewriterPlayer>();
        player->charactersPerSecond = 10;
        player->onTypewriterStart.AddListener([this] { calls.push_back("start"); });
        player->onTextShowed.AddListener([this] { calls.push_back("shown"); });
        scene.Step();
    }

    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    Text* text = nullptr;
    TypewriterPlayer* player = nullptr;
    std::vector<std::string> calls;
};

TEST_F(TypewriterPlayerTest, LettersAppearOverTimeAndTagsAppearWhole)
{
    player->ShowText("Hi <color=#FF0000>coach</color>!");
    // The start callback comes from ShowText itself, before any step and before the first letter.
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    EXPECT_EQ(text->GetVisibleText(), "");

    scene.Step(30); // 0.5 s at 10 per second
    // Half a second gives 5 characters, counting the space. The colour tag costs no time, and "co"
    // is already red although its closing tag has not been reached.
    EXPECT_EQ(text->GetVisibleText(), "Hi co");
    std::vector<TextLine> lines = text->GetLines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[1].text, "co");
    EXPECT_EQ(lines[0].runs[1].color, (Color{1, 0, 0, 1}));

    // The 9 visible characters need 0.9 s, so one second in total is enough to finish.
    scene.Step(30);
    EXPECT_EQ(text->GetVisibleText(), "Hi coach!");
    EXPECT_FALSE(player->IsShowingText());
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "shown"}));
}

TEST_F(TypewriterPlayerTest, SkipShowsEverythingAndFinishesOnce)
{
    player->ShowText("A long line\nand a second one");
    // A tenth of a second, time for one letter, so the skip comes in the middle of typing.
    scene.Step(6);
    EXPECT_TRUE(player->IsShowingText());

    player->SkipTypewriter();
    EXPECT_EQ(text->GetVisibleText(), "A long line\nand a second one");
    EXPECT_FALSE(player->IsShowingText());

    // Neither a second skip nor more time may report the finish again.
    player->SkipTypewriter();
    scene.Step(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "shown"}));
}

TEST_F(TypewriterPlayerTest, EmptyTextClearsWithoutCallbacksAndScriptStartWaits)
{
    // There is nothing to type, so the text is cleared and neither callback runs.
    player->ShowText("");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(text->GetText(), "");

    // In this mode ShowText only takes the text and keeps it hidden; typing waits for
    // StartShowingText.
    player->startMode = TypewriterStart::FromScriptOnly;
    player->ShowText("Wait");
    scene.Step(60);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(text->GetVisibleText(), "");

    player->StartShowingText();
    scene.Step(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "shown"}));
}

TEST_F(TypewriterPlayerTest, TypingIgnoresTheGameSpeed)
{
    scene.engine.GetTime().SetTimeScale(10.0f);
    player->ShowText("abcdefghij");
    // Half a second of real time is 5 letters. Time scaled by 10 would have shown all ten.
    scene.Step(30);
    EXPECT_EQ(player->GetVisibleCharacters(), 5);
}

} // namespace
} // namespace engine::ui
