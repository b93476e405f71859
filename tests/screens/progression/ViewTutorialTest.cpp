/*
 * Steps a tutorial dialog frame by frame over small hand-written tables and checks its text,
 * buttons, fades, gesture prompts and log. DialogWorld brings the dialog up; a test then starts
 * the tutorial or jumps to a step, ticks frames and presses buttons through their onClick events.
 * Results are read from the dialog itself and from gTutorial, the global state holding the advance
 * count, the finished flag and the analytics entries. Time passes only when a test ticks, so
 * checks made right after a click see its immediate effect. The last test leaves this setup aside
 * and checks the authored table from the assets.
 */
#include "TutorialWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <set>

namespace game::test
{
namespace
{

using Rows = std::vector<TutorialInfo>;

// The action rows (types starting with A) leave the message out and so carry an empty one.
TutorialInfo R(const char* id, const char* type, const char* message = "")
{
    return TutorialWorld::Row(id, type, message);
}

/// The dialog started and shown, as the root starts it and the navigation shows it.
class DialogWorld : public TutorialWorld
{
public:
    // The finished flag is set before StartComponent, so the dialog already starts with it; the
    // finished-tutorial test depends on that order.
    DialogWorld(Rows rows, std::string id, std::string type, bool finished = false)
        : TutorialWorld(std::move(rows), std::move(id), std::move(type))
    {
        gTutorial.finished = finished;
        dialog->StartComponent();
        view->Show();
    }

    /// Frames with the root's per-frame call of the dialog.
    void Tick(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            dialog->UpdateControl();
            Frame();
        }
    }

    // Counts 60 frames to the second and adds 0.5 to round to the nearest frame: 0.15 s gives 9.5,
    // cut to 9 frames. A product landing just under a whole number would otherwise lose a frame.
    void TickSeconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.5)); }

    void Click() { dialog->m_nextStepBtn->onClick.Invoke(); }

    /// Ticks until the current line has typed itself out.
    void UntilTyped()
    {
        // Gives up after 600 frames, ten seconds, without reporting it; the checks that follow
        // have to notice. The index is tested first because it is negative while no line is
        // current.
        for (int i = 0; i < 600 && !(dialog->index() >= 0 && dialog->textFullyShown()); ++i)
        {
            Tick(1);
        }
    }

    // Keeps the order of logging and passes over events of other names, so a comparison checks
    // both the number and the sequence of dialog entries.
    std::vector<int> DialogSteps() const
    {
        std::vector<int> steps;
        for (const auto& [event, step] : gTutorial.analytics)
        {
            if (event == "tutorial_dialog")
            {
                steps.push_back(step);
            }
        }
        return steps;
    }
};

// The tests start at M1, so the leading A2 row is not played. The CHECK_IN row gives the close of
// the last line a step to advance to.
Rows ThreeLines()
{
    return {
        R("INTRO", "A2"),
        R("INTRO", "M1", "One."),
        R("INTRO", "M2", "Two."),
        R("INTRO", "M3", "Three."),
        R("CHECK_IN", "A2"),
    };
}

// Clicks between lines advance at once, while the click on the last line first hides the box.
// Three lines therefore give three advances, but the log runs one entry further, to 4.
TEST(ViewTutorialTest, ADialogOfThreeLinesLogsFourTimesAndAdvancesThreeTimes)
{
    DialogWorld world(ThreeLines(), "INTRO", "M1");
    world.control->StartTutorial();
    world.UntilTyped();
    EXPECT_TRUE(world.dialog->isShow());
    EXPECT_EQ(world.dialog->Text(), "One.");
    EXPECT_EQ(world.dialog->speaker(), "Manager");
    world.Click();
    EXPECT_EQ(TutorialWorld::At(), "INTRO/M2");
    world.UntilTyped();
    EXPECT_EQ(world.dialog->Text(), "Two.");
    world.Click();
    world.UntilTyped();
    EXPECT_EQ(TutorialWorld::At(), "INTRO/M3");
    EXPECT_EQ(gTutorial.advances, 2);
    world.Click();
    // The close advances once its hide has run.
    EXPECT_EQ(gTutorial.advances, 2);
    // The extra 0.05 s is three frames, so rounding to whole frames cannot end the wait before the
    // hide is over.
    world.TickSeconds(ViewTutorial::kHideSeconds + 0.05);
    EXPECT_EQ(gTutorial.advances, 3);
    EXPECT_EQ(TutorialWorld::At(), "CHECK_IN/A2");
    EXPECT_FALSE(world.dialog->isShow());
    EXPECT_EQ(world.DialogSteps(), (std::vector<int>{1, 2, 3, 4}));
    // A click with no dialog running does nothing.
    world.Click();
    world.TickSeconds(0.5);
    EXPECT_EQ(gTutorial.advances, 3);
}

TEST(ViewTutorialTest, AClickWhileTheLineTypesShowsItWholeWithoutAdvancing)
{
    // The line must be long enough to be still typing a few frames after it appears, or the first
    // click would advance instead of completing it.
    DialogWorld world(
        {R("INTRO", "M1", "A long first line that takes the typewriter a good while to show."),
         R("INTRO", "M2", "Second.")},
        "INTRO",
        "M1");
    world.control->StartTutorial();
    // Waits up to two seconds for the line to begin. UntilTyped would run on to its end and leave
    // nothing to interrupt.
    for (int i = 0; i < 120 && world.dialog->index() < 0; ++i)
    {
        world.Tick(1);
    }
    world.Tick(3);
    ASSERT_FALSE(world.dialog->textFullyShown());
    world.Click();
    EXPECT_TRUE(world.dialog->textFullyShown());
    EXPECT_EQ(TutorialWorld::At(), "INTRO/M1");
    // Completing a line adds no log entry of its own; the count is still that of a single line.
    EXPECT_EQ(world.DialogSteps().size(), 1u);
    world.Click();
    EXPECT_EQ(TutorialWorld::At(), "INTRO/M2");
}

// The button depends on id and type together: UPGRADE_DEPT/A1 shares its type with skippable steps
// and INTRO/A1001 shares its id, yet neither may show it.
TEST(ViewTutorialTest, TheSkipButtonShowsOnTheSixLongStepsAndFastForwardsOnlyTheCurrentOne)
{
    const Rows rows{
        R("INTRO", "M1", "Hi."),
        R("INTRO", "A1"),
        R("INTRO", "A2"),
        R("CHECK_IN", "A1"),
        R("CHECK_IN", "A2"),
        R("LOCKER_ROOM", "A1"),
        R("INTRO_GAMEPLAY", "A1"),
        R("UPGRADE_DEPT", "A1"),
        R("INTRO", "A1001"),
    };
    DialogWorld world(rows, "INTRO", "M1");
    const std::set<std::string> skippable{
        "INTRO/A1", "INTRO/A2", "CHECK_IN/A1", "CHECK_IN/A2", "LOCKER_ROOM/A1", "INTRO_GAMEPLAY/A1"};
    for (const TutorialInfo& row : rows)
    {
        // EnterStep jumps straight to the row, so the steps before it need not be played through.
        TutorialWorld::EnterStep(row.id, row.type);
        const std::string step = row.id + "/" + row.type;
        EXPECT_EQ(world.dialog->SkipShown(), skippable.count(step) > 0) << step;
    }
    TutorialWorld::EnterStep("INTRO", "A2");
    world.dialog->m_skipBtn->onClick.Invoke();
    EXPECT_FLOAT_EQ(world.TimeScale(), ViewTutorial::kSkipTimeScale);
    EXPECT_FALSE(world.dialog->SkipShown());
    // Ending the step must bring the time scale back to 1, or the fast-forward would spill into
    // the next step. CHECK_IN/A1 is skippable too, so the button, hidden by the press, has to come
    // back.
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
    EXPECT_EQ(TutorialWorld::At(), "CHECK_IN/A1");
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
    EXPECT_TRUE(world.dialog->SkipShown());
}

TEST(ViewTutorialTest, TheFadeToBlackHidesTheBoxAndAdvancesOnlyWhenTheScreenIsBlack)
{
    DialogWorld world({R("INTRO", "M1", "Hi."), R("INTRO", "A1"), R("INTRO", "A2")}, "INTRO", "M1");
    world.control->StartTutorial();
    world.UntilTyped();
    ASSERT_TRUE(world.dialog->isShow());
    TutorialWorld::EnterStep("INTRO", "A1");
    // Entering an action step drops the current line at once, before a frame has run.
    EXPECT_EQ(world.dialog->index(), -1);
    // Twelve frames in, the screen is partly black and the step must not have changed yet.
    world.TickSeconds(0.2);
    EXPECT_EQ(TutorialWorld::At(), "INTRO/A1");
    EXPECT_GT(world.dialog->BlackAlpha(), 0.3f);
    EXPECT_LT(world.dialog->BlackAlpha(), 1.0f);
    // Stops on the very frame the step changes, so the alpha read next is the one at the moment of
    // the advance. The limit of 60 frames keeps a stuck fade from looping forever.
    for (int i = 0; i < 60 && TutorialWorld::At() == "INTRO/A1"; ++i)
    {
        world.Tick(1);
    }
    EXPECT_EQ(TutorialWorld::At(), "INTRO/A2");
    EXPECT_FLOAT_EQ(world.dialog->BlackAlpha(), 1.0f);
    // The box went away without moving the tutorial on.
    EXPECT_FALSE(world.dialog->isShow());
    // A single advance belongs to the fade. If hiding the box advanced as well, as it does when
    // the last line is clicked away, this would be 2.
    EXPECT_EQ(gTutorial.advances, 1);
    // Black is held for at least two frames after the advance, is clearing nine frames later and
    // is gone after 24 more.
    world.Tick(2);
    EXPECT_FLOAT_EQ(world.dialog->BlackAlpha(), 1.0f);
    world.TickSeconds(0.15);
    EXPECT_LT(world.dialog->BlackAlpha(), 1.0f);
    world.TickSeconds(0.4);
    EXPECT_FLOAT_EQ(world.dialog->BlackAlpha(), 0.0f);
}

TEST(ViewTutorialTest, TheGesturePromptsAskForEachGestureAndShowTheNextOneWhenDone)
{
    DialogWorld world(
        {R("INTRO", "A1001"),
         R("INTRO", "A1002"),
         R("INTRO", "A1003"),
         R("INTRO", "A1004"),
         R("INTRO", "M2003", "Ow.")},
        "INTRO",
        "A1001");
    world.control->StartTutorial();
    EXPECT_TRUE(world.dialog->GestureShown());
    EXPECT_EQ(world.dialog->m_tapTxt->GetText(), "Tap on the screen");
    EXPECT_EQ(world.dialog->handPlayed(), "Hand Tap");
    EXPECT_EQ(world.dialog->handState(), ViewTutorial::kHandTap);
    EXPECT_FALSE(world.dialog->m_tapCheckObject->IsActiveSelf());

    // Passing true reports the gesture as done: the check mark goes on and the tutorial moves to
    // the next prompt within the call, with no frame needed.
    world.dialog->ShowTutorialTap(true);
    EXPECT_TRUE(world.dialog->m_tapCheckObject->IsActiveSelf());
    EXPECT_EQ(TutorialWorld::At(), "INTRO/A1002");
    EXPECT_TRUE(world.dialog->GestureShown());
    EXPECT_EQ(world.dialog->m_swipeTxt->GetText(), "Swipe to right");
    // The text changes at once, but the hand's swipe clip is checked only after 18 frames. Between
    // two swipes, below, the clip changes without any tick.
    world.TickSeconds(0.3);
    EXPECT_EQ(world.dialog->handPlayed(), "Hand Swipe Right");

    world.dialog->ShowTutorialSwipeRight(true);
    EXPECT_EQ(world.dialog->m_swipeTxt->GetText(), "Swipe to left");
    EXPECT_EQ(world.dialog->handPlayed(), "Hand Swipe Left");
    world.dialog->ShowTutorialSwipeLeft(true);
    EXPECT_EQ(world.dialog->m_swipeTxt->GetText(), "Swipe up");
    EXPECT_EQ(world.dialog->handPlayed(), "Hand Swipe Up");
    world.dialog->ShowTutorialSwipeUp(true);
    EXPECT_EQ(TutorialWorld::At(), "INTRO/M2003");
    // The next row is a message, so no further prompt follows. The prompt goes away while the last
    // check mark stays on.
    EXPECT_FALSE(world.dialog->GestureShown());
    EXPECT_TRUE(world.dialog->m_swipeCheckObject->IsActiveSelf());
    world.TickSeconds(0.2);
    EXPECT_EQ(world.dialog->handPlayed(), "TutorialHandDefault");
}

TEST(ViewTutorialTest, EachSpeakerHasItsPortrait)
{
    struct Case
    {
        const char* type;
        const char* command;
        const char* speaker;
    };

    // M99 and M92 share one portrait, so two types may lead to the same command and speaker.
    for (const Case& step :
         {Case{"M100", "CMD_CameraRenderModelControl_SpeakerBoss", "Boss"},
          Case{"M99", "CMD_CameraRenderModelControl_SpeakerMainCharacter", "MainCharacter"},
          Case{"M92", "CMD_CameraRenderModelControl_SpeakerMainCharacter", "MainCharacter"},
          Case{"M1", "CMD_CameraRenderModelControl_SpeakerManager", "Manager"}})
    {
        DialogWorld world({R("INTRO", step.type, "Line."), R("END", "M2", "Bye.")}, "INTRO", step.type);
        world.control->StartTutorial();
        world.UntilTyped();
        EXPECT_TRUE(TutorialWorld::Logged(std::string("cmd:") + step.command)) << step.type;
        EXPECT_EQ(world.dialog->speaker(), step.speaker) << step.type;
    }
}

TEST(ViewTutorialTest, AMessageStepWithoutRowsMovesOnInsteadOfStalling)
{
    DialogWorld world({R("INTRO", "A2"), R("END", "M2", "Bye.")}, "INTRO", "A2");
    // M77 has no row and so no line to click through. Waiting for a click would hold the player
    // here, so the dialog has to move on by itself within a few frames.
    TutorialWorld::EnterStep("INTRO", "M77");
    world.Tick(3);
    EXPECT_TRUE(gTutorial.finished);
}

TEST(ViewTutorialTest, AFinishedTutorialLeavesTheNextButtonDeadUntilTheRingWiresIt)
{
    DialogWorld world({R("INTRO", "M2003", "Ow."), R("INTRO", "M20033", "Again.")}, "INTRO", "M2003", true);
    world.Click();
    EXPECT_TRUE(world.DialogSteps().empty());
    // The command only prepares the message: one line is counted, but the index stays at -1 until
    // StartTutorialMessage runs.
    EXPECT_TRUE(ApiSystem::Execute<bool>(ViewTutorial::CMD_ViewTutorial_ShowTutorialBoxingRing));
    EXPECT_EQ(world.dialog->index(), -1);
    EXPECT_EQ(world.dialog->dialogCount(), 1);
    world.dialog->StartTutorialMessage();
    world.UntilTyped();
    world.Click();
    // The single line gives the entries 1 and 2, again one more than the lines, and the click
    // moves on to the next row although the tutorial was marked finished.
    EXPECT_EQ(world.DialogSteps(), (std::vector<int>{1, 2}));
    EXPECT_EQ(TutorialWorld::At(), "INTRO/M20033");
}

TEST(ViewTutorialTest, TheAuthoredTableHoldsEveryStepTheCodeNamesAndEndsAtEndM2)
{
    engine::Engine engine({.assetsDir = BOXGYM_ASSETS_DIR});
    engine::Log::SetEcho(false);
    app::GameSetup::RegisterTypes(engine);
    // The types are registered before the asset is fetched, and the table is read only after
    // DesignParse::Init has run.
    engine.GetService<VAssetLibrary>().Get<GlobalVA>("global_va")->ReInit();
    DesignParse::Init();
    const std::vector<TutorialInfo>& rows = *GlobalVA::dsTutorial();
    // Has to stop the test, because front and back of an empty vector are undefined.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().id + "/" + rows.front().type, "INTRO/A100");
    EXPECT_EQ(rows.back().id + "/" + rows.back().type, "END/M2");
    std::set<std::string> pairs;
    for (const TutorialInfo& row : rows)
    {
        // Insert reports false for a pair already in the set, so a step listed twice fails here
        // and is named in the message.
        EXPECT_TRUE(pairs.insert(row.id + "/" + row.type).second) << "twice: " << row.id << "/" << row.type;
        if (row.IsMessage())
        {
            EXPECT_FALSE(row.message.empty()) << row.id << "/" << row.type;
            // The result can be empty-handed in two ways, no list or a list without entries, and
            // the first is tested before the list is used.
            const auto messages = DesignParse::GetListTutorialMessageInfo(row.id, row.type);
            EXPECT_TRUE(messages && !messages->empty()) << row.id << "/" << row.type;
        }
    }
    // The early end is no step of the tutorial: it would end the gym sequence too.
    EXPECT_EQ(pairs.count("INTRO/A97"), 0u);
    // A step the code acts on but the table lacks would never be reached. A set holds a pair once
    // at most, so the count is 0 or 1.
    for (const TutorialControl::StepAction& step : TutorialControl::kStepActions)
    {
        const std::string pair = std::string(step.id) + "/" + step.type;
        if (pair != "INTRO/A97")
        {
            EXPECT_EQ(pairs.count(pair), 1u) << pair;
        }
    }
    for (const char* pair :
         {"INTRO/A99",
          "INTRO/A98",
          "INTRO/A1",
          "INTRO/A1004",
          "INTRO/M1",
          "INTRO/M100",
          "INTRO/M99",
          "INTRO/M92",
          "INTRO/M2003",
          "INTRO/M20033",
          "UPGRADE_PARKING_LOT/A3",
          "END/M2"})
    {
        EXPECT_EQ(pairs.count(pair), 1u) << pair;
    }
}

} // namespace
} // namespace game::test
