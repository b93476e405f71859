/*
 * Checks the Async scheduler by feeding the engine frames of chosen length, so due times follow
 * the numbers passed in and not the wall clock. The fixture creates the scheduler and runs one
 * zero-length frame; tests then schedule callbacks, often through Record, which adds a name to
 * _runs, and advance with Step or Run. The content and order of _runs show what ran and when.
 * Entries are changed or removed through the returned pointer, an id or a group.
 */
#include "framework/Async.h"

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"
#include "framework/DiscordLogger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace game
{
namespace
{

// Runs a hook in its Update, to schedule from inside a frame's updates.
class UpdateHook : public engine::Behaviour
{
public:
    std::function<void()> onUpdate;

    void Update() override
    {
        // Calling an empty std::function throws, and the hook is empty before a test sets it and
        // after the test clears it.
        if (onUpdate)
        {
            onUpdate();
        }
    }
};

class AsyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        // A fatal failure here makes gtest skip the test body, so no test goes on without a
        // scheduler.
        ASSERT_NE(Async::CreateInstance(), nullptr);
        Step(0.0);
    }

    // One frame, `seconds` of real time after the last.
    void Step(double seconds) { _engine.RunFrame(seconds); }

    // Frames of `frame` seconds until `seconds` have passed.
    void Run(double seconds, double frame = 0.05)
    {
        // The small margin absorbs rounding in the sum. If eighteen steps of 0.05 add up to a hair
        // under 0.9, a plain comparison would run a nineteenth frame.
        for (double t = 0.0; t < seconds - 1e-9; t += frame)
        {
            Step(frame);
        }
    }

    std::function<void()> Record(std::string name)
    {
        // The name is captured by value because the callback runs long after the argument is gone.
        return [this, name] { _runs.push_back(name); };
    }

    engine::Engine _engine;
    std::vector<std::string> _runs;
};

TEST_F(AsyncTest, ADelayedCallRunsOnceAtItsDueTimeOnRealTime)
{
    // Game time stands still here, so a call that still comes due must be counting real time.
    _engine.GetTime().SetTimeScale(0.0f);
    Async::Call(Record("a"), 1.0f);
    Run(0.9);
    EXPECT_TRUE(_runs.empty());
    // Total time goes from 0.9 s to 1.1 s, which crosses the due time of 1.0 s.
    Run(0.2);
    EXPECT_EQ(_runs, std::vector<std::string>{"a"});
    Run(2.0);
    EXPECT_EQ(_runs.size(), 1u);
}

TEST_F(AsyncTest, CallsDueInOnePassRunNewestFirst)
{
    Async::Call(Record("first"), 0.0f);
    Async::Call(Record("second"), 0.0f);
    Step(0.1);
    EXPECT_EQ(_runs, (std::vector<std::string>{"second", "first"}));
}

TEST_F(AsyncTest, ACallFromAnUpdateRunsInThatFramesPassAndFromACallbackInTheNext)
{
    auto& hook = _engine.GetScenes().GetActiveScene().CreateNode("hook").AddComponent<UpdateHook>();
    hook.onUpdate = [&] {
        hook.onUpdate = nullptr;
        Async::Call([&] {
            _runs.push_back("outer");
            Async::Call(Record("inner"), 0.0f);
        });
    };
    Step(0.1);
    // The update schedules "outer" before the scheduler's pass of the same frame, so it runs at
    // once. "inner" is added during that pass and waits for the next frame, even with no delay.
    EXPECT_EQ(_runs, std::vector<std::string>{"outer"});
    Step(0.1);
    EXPECT_EQ(_runs, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(AsyncTest, AnEntryKilledDuringThePassDoesNotRun)
{
    // The victim has to be scheduled first: a pass runs the newest entry first, so the killer gets
    // its turn while the victim is still waiting.
    Async::Call(Record("victim"), 0.0f, "victim");
    Async::Call([&] {
        _runs.push_back("killer");
        Async::Kill("victim");
    });
    Step(0.1);
    EXPECT_EQ(_runs, std::vector<std::string>{"killer"});
}

TEST_F(AsyncTest, ANewCallWithTheSameIdReplacesThePendingOne)
{
    Async::Call(Record("a"), 1.0f, "x");
    Async::Call(Record("b"), 1.0f, "x");
    Run(1.5);
    EXPECT_EQ(_runs, std::vector<std::string>{"b"});
}

TEST_F(AsyncTest, KillRemovesThePendingCallAndWarnsOnAnEmptyId)
{
    engine::LogCapture log;
    Async::Call(Record("a"), 1.0f, "x");
    Async::Kill("x");
    Async::Kill("");
    Run(2.0);
    EXPECT_TRUE(_runs.empty());
    EXPECT_TRUE(log.Contains("Kill Error - id should not be null or empty", engine::LogLevel::Warning));
}

TEST_F(AsyncTest, RepeatRunsCountPlusOneTimesAtTheInterval)
{
    std::vector<float> times;
    // Repeat counts the extra runs: the first run plus 2 repeats gives 3.
    Async::Call([&] { times.push_back(Async::realTime); }, 0.0f)->Repeat(2, 0.5f);
    // Frames of 0.25 s are exact in binary and two of them make one interval, so the gaps come out
    // at 0.5. The 3 s leave room for a surplus run to show up.
    Run(3.0, 0.25);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_FLOAT_EQ(times[1] - times[0], 0.5f);
    EXPECT_FLOAT_EQ(times[2] - times[1], 0.5f);
}

TEST_F(AsyncTest, SpeedUpCatchesUpOneRunPerPass)
{
    int runs = 0;
    Async::Call([&] { ++runs; }, 0.0f)->Repeat(10, 0.1f).AllowSpeedUp(true);
    Step(0.1);
    EXPECT_EQ(runs, 1);
    Step(1.0); // ten intervals late: one run per pass until the schedule is back in the future
    // These frames add no time, so their runs come from the backlog alone: 1 run before the long
    // frame, 1 in it and 1 in each of these makes 4.
    Step(0.0);
    Step(0.0);
    EXPECT_EQ(runs, 4);
}

TEST_F(AsyncTest, WaitRunsOnceAtTheFirstPassAfterItsConditionHolds)
{
    bool ready = false;
    Async::Wait([&] { return ready; }, Record("waited"), 0.5f);
    // The condition stays false far beyond the 0.5 s argument, so that value does not force the
    // callback to run.
    Run(3.0);
    EXPECT_TRUE(_runs.empty());
    ready = true;
    Step(0.05);
    EXPECT_EQ(_runs, std::vector<std::string>{"waited"});
    Run(1.0);
    EXPECT_EQ(_runs.size(), 1u);
}

TEST_F(AsyncTest, KillGroupRemovesTheGroupAndAnEmptyGroupMeansNoGroup)
{
    Async::Call(Record("shop1"), 0.5f)->SetGroup("shop");
    Async::Call(Record("shop2"), 0.5f)->SetGroup("shop");
    Async::Call(Record("plain"), 0.5f);
    Async::Call(Record("other"), 0.5f)->SetGroup("other");
    Async::KillGroup("shop");
    // An empty name matches the entries that were never given a group, so "plain" goes too and
    // "other" is the one left.
    Async::KillGroup("");
    Run(1.0);
    EXPECT_EQ(_runs, std::vector<std::string>{"other"});
}

TEST_F(AsyncTest, SetIdAndGetByIdFollowTheEntry)
{
    engine::LogCapture log;
    Async::CallbackPtr entry = Async::Call(Record("a"), 1.0f, "old");
    // Lookup and Kill go by the current id, so the old one stops matching as soon as it is
    // changed.
    entry->SetId("new");
    Async& api = *Async::Api();
    EXPECT_EQ(api.GetById("old"), nullptr);
    EXPECT_EQ(api.GetById("new"), entry);
    EXPECT_EQ(api.GetById(""), nullptr);
    EXPECT_TRUE(log.Contains("GetById Error - id should not be null or empty", engine::LogLevel::Warning));
    Async::Kill("new");
    Run(1.5);
    EXPECT_TRUE(_runs.empty());
}

TEST_F(AsyncTest, AStoppedEntryIsRemovedAtItsDueTimeWithoutRunning)
{
    Async::Call(Record("a"), 0.5f, "x")->Stop();
    // Unlike Kill, Stop leaves the entry in place, where it can still be found by id until its due
    // time.
    EXPECT_NE(Async::Api()->GetById("x"), nullptr);
    Run(1.0);
    EXPECT_TRUE(_runs.empty());
    EXPECT_EQ(Async::Api()->GetById("x"), nullptr);
}

TEST_F(AsyncTest, AThrowingCallbackIsReportedAndTheOthersStillRun)
{
    engine::LogCapture log;
    Async::Call(Record("before"), 0.0f);
    // Scheduled between the two others, so it also runs between them. "before" can then run only
    // if the pass goes on after the exception.
    Async::Call([] { throw std::runtime_error("scheduled failure"); }, 0.0f, "boom");
    Async::Call(Record("after"), 0.0f);
    Step(0.1);
    EXPECT_EQ(_runs, (std::vector<std::string>{"after", "before"}));
    EXPECT_TRUE(log.ContainsText("Async callback failed: scheduled failure"));
    bool reported = false;
    for (const std::string& stack : DiscordLogger::lastErrors)
    {
        // A search from the end limited to position 0 is a starts-with test: the recorded stack
        // must open with the exception type and message.
        reported = reported || stack.rfind("std::runtime_error: scheduled failure\n", 0) == 0;
    }
    EXPECT_TRUE(reported);
    // Removed at the next pass like any finished one-shot entry.
    EXPECT_NE(Async::Api()->GetById("boom"), nullptr);
    Step(0.1);
    EXPECT_EQ(Async::Api()->GetById("boom"), nullptr);
}

TEST_F(AsyncTest, TwoDifferentFailingCallbacksGiveTwoReports)
{
    engine::LogCapture log;
    // lastErrors is static and may hold entries from earlier tests, so the checks compare growth
    // and not absolute size.
    const size_t before = DiscordLogger::lastErrors.size();
    Async::Call([] { throw std::runtime_error("first failure"); }, 0.0f);
    Async::Call([] { throw std::runtime_error("second failure"); }, 0.0f);
    Step(0.1);
    EXPECT_EQ(DiscordLogger::lastErrors.size(), before + 2);
    // The same callback failing the same way again is the same report.
    Async::Call([] { throw std::runtime_error("repeated failure"); }, 0.0f)->Repeat(2, 0.1f);
    Run(1.0);
    EXPECT_EQ(DiscordLogger::lastErrors.size(), before + 3);
}

TEST_F(AsyncTest, ASecondInstanceWarnsAndRemovesItself)
{
    engine::LogCapture log;
    Async* first = Async::Api();
    engine::Node& node = _engine.GetScenes().GetActiveScene().CreateNode("extra");
    node.AddComponent<Async>();
    Step(0.1);
    EXPECT_TRUE(log.Contains("Multiple Async found!!!", engine::LogLevel::Warning));
    EXPECT_EQ(node.GetComponent<Async>(), nullptr);
    EXPECT_EQ(Async::Api(), first);
    Async::Call(Record("a"), 0.0f);
    Step(0.1);
    EXPECT_EQ(_runs, std::vector<std::string>{"a"});
}

TEST_F(AsyncTest, TheSchedulerSurvivesSceneLoadsAndComesBackAfterItIsDestroyed)
{
    Async::Call(Record("pending"), 1.0f, "UserInfo.dat");
    // Loading in Single mode must not take the scheduler away with the old scene.
    _engine.GetScenes().CreateScene("next", engine::LoadSceneMode::Single);
    Step(0.1);
    ASSERT_NE(Async::Api(), nullptr);

    // Destroyed anyway: the pending save is kept and the next Call brings the scheduler back.
    _engine.DestroyImmediate(&Async::Api()->GetNode());
    Async::Call(Record("later"), 2.0f);
    Run(2.5);
    EXPECT_EQ(_runs, (std::vector<std::string>{"pending", "later"}));
}

// Uses no fixture, so no engine exists. Call then returns null, and chaining Repeat or SetGroup
// onto the result, as the tests above do, is valid only while an engine runs.
TEST(AsyncWithoutEngineTest, CallsGiveNoneWhenNoEngineRuns)
{
    EXPECT_EQ(Async::Call([] {}, 0.0f), nullptr);
    EXPECT_EQ(Async::Api(), nullptr);
}

} // namespace
} // namespace game
