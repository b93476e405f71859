/*
 * Drives InputField the way a player would, through taps, submitted text and keys on the scene's
 * UI, and checks the stored text, the focus and the end-of-edit callback. Text goes to the field
 * that has focus, which comes from a tap or from ActivateInputField.
 */
#include "engine/ui/InputField.h"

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

TEST(InputFieldTest, TapFocusesTypingFillsAndTappingAwayEndsTheEdit)
{
    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    RectTransform& box = scene.MakeRect(canvas.GetNode(), "Feedback", 100, 100, 400, 60);
    box.GetNode().AddComponent<Image>();
    InputField& field = box.GetNode().AddComponent<InputField>();
    RectTransform& label = scene.MakeRect(box.GetNode(), "Text", 0, 0, 400, 60);
    Text& text = label.GetNode().AddComponent<Text>();
    field.textComponent = &text;
    RectTransform& hint = scene.MakeRect(box.GetNode(), "Placeholder", 0, 0, 400, 60);
    Text& placeholder = hint.GetNode().AddComponent<Text>();
    field.placeholder = &placeholder;
    field.characterLimit = 8;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& value) { ended.push_back(value); });
    scene.Step();

    // Nothing has focus yet, so this text must not reach the field.
    scene.ui.SubmitText("ignored");
    EXPECT_EQ(field.GetText(), "");

    scene.ui.Tap({200, 120});
    EXPECT_TRUE(field.IsFocused());
    scene.ui.SubmitText("Gr\teat <b>"); // the tab is dropped, the tag is kept as typed
    // Without its tab the first text has 9 characters and is cut to the limit of 8, losing the
    // ">". The field is then full, so nothing of this one fits.
    scene.ui.SubmitText("gym!");
    EXPECT_EQ(field.GetText(), "Great <b");
    EXPECT_EQ(text.GetVisibleText(), "Great <b");
    EXPECT_FALSE(placeholder.IsEnabled());

    scene.ui.SubmitKey(UiKey::Backspace);
    EXPECT_EQ(field.GetText(), "Great <");

    // The box spans 100 to 500 by 100 to 160, so this tap lands outside it and takes the focus
    // away.
    scene.ui.Tap({900, 900});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Great <"}));
}

TEST(InputFieldTest, LimitCountsCharactersNotBytes)
{
    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    InputField& field = scene.MakeRect(canvas.GetNode(), "Field", 0, 0, 10, 10).GetNode().AddComponent<InputField>();
    field.characterLimit = 3;
    field.ActivateInputField();
    // In UTF-8 "é" takes two bytes and "€" three, so a byte limit of 3 would stop after "é".
    // Counted in characters, only "y" is dropped, and each Backspace removes one whole character.
    scene.ui.SubmitText("é€xy");
    EXPECT_EQ(field.GetText(), "é€x");
    scene.ui.SubmitKey(UiKey::Backspace);
    scene.ui.SubmitKey(UiKey::Backspace);
    EXPECT_EQ(field.GetText(), "é");
}

} // namespace
} // namespace engine::ui
