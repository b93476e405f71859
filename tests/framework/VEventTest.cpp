/*
 * Checks how VEvent stores and calls its listeners, and what VUtils::SafeTrigger adds around a
 * raise. Listeners are Action delegates compared by equality: adding an equal one again moves it
 * to the end of the list, and removing needs just an equal one. Trigger lets a listener's
 * exception out, while SafeTrigger logs it and ends that raise, so a once-listener that was not
 * reached stays for the next one. VEnumEventT builds on this by calling its plain listeners first
 * and then the handlers of its current value.
 */
#include "framework/VEvent.h"

#include "engine/core/LogCapture.h"
#include "framework/VUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace game
{
namespace
{

using engine::LogCapture;
using engine::LogLevel;

class Listener : public AssetObject
{
public:
    void OnEvent() { ++calls; }

    int calls = 0;
};

TEST(VEventTest, SameListenerAddedTwiceIsCalledOncePerRaise)
{
    VEvent event;
    Listener listener;
    event.AddListener(Action(&listener, &Listener::OnEvent));
    event.AddListener(Action(&listener, &Listener::OnEvent)); // a second, equal delegate
    int lambdaCalls = 0;
    Action lambda([&] { ++lambdaCalls; });
    event.AddListener(lambda);
    event.AddListener(lambda);
    event.Trigger();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(lambdaCalls, 1);

    // A newly built Action with the same object and method is enough for removal, so callers need
    // not keep the one they added.
    event.RemoveListener(Action(&listener, &Listener::OnEvent));
    event.RemoveListener(lambda);
    event.Trigger();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(VEventTest, ListenersRunInTheOrderOfTheirLastAdd)
{
    VEvent event;
    std::string order;
    Action a([&] { order += "a"; });
    Action b([&] { order += "b"; });
    event.AddListener(a);
    event.AddListener(b);
    // The list goes from a, b to b, a, hence "ba" and neither "ab" nor "aba".
    event.AddListener(a); // moved to the end
    event.Trigger();
    EXPECT_EQ(order, "ba");
}

TEST(VEventTest, OnceListenerIsCalledByTheNextRaiseOnly)
{
    VEvent event;
    int calls = 0;
    Action once([&] { ++calls; });
    event.AddListener(once, true);
    event.Trigger();
    event.Trigger();
    EXPECT_EQ(calls, 1);

    // Added once and then again without once: still removed after the next raise.
    event.AddListener(once, true);
    // The second add does not clear the once mark, so calls goes from 1 to 2 on the first raise
    // and stays there on the second.
    event.AddListener(once, false);
    event.Trigger();
    event.Trigger();
    EXPECT_EQ(calls, 2);
}

TEST(VEventTest, SafeTriggerOfAMissingEventDoesNothing)
{
    LogCapture log;
    VUtils::SafeTrigger(nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(VEventTest, SafeTriggerLogsAThrowingListenerAndStopsThatRaise)
{
    VEvent event;
    std::string order;
    Action first([&] { order += "1"; });
    Action thrower([&] {
        order += "X";
        throw std::runtime_error("listener failed");
    });
    Action last([&] { order += "3"; });
    Action once([&] { order += "o"; });
    event.AddListener(first);
    event.AddListener(thrower);
    event.AddListener(last);
    // Added last, behind the thrower, so the failing raise never reaches it.
    event.AddListener(once, true);

    LogCapture log;
    VUtils::SafeTrigger(&event);
    EXPECT_EQ(order, "1X");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Exception: std::runtime_error: listener failed");
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(event.listRemove.size(), 1u); // the once-listener waits for a completed raise

    // Without the thrower the raise runs to its end and gives "13o". That completed raise takes
    // the once-listener off the list, so the one after it gives "13".
    event.RemoveListener(thrower);
    order.clear();
    VUtils::SafeTrigger(&event);
    EXPECT_EQ(order, "13o");
    order.clear();
    VUtils::SafeTrigger(&event);
    EXPECT_EQ(order, "13");
}

TEST(VEventTest, PlainTriggerLetsListenerExceptionsThrough)
{
    VEvent event;
    event.AddListener(Action([] { throw std::logic_error("bad"); }));
    EXPECT_THROW(event.Trigger(), std::logic_error);
}

TEST(VEventTest, ListenersAddedOrRemovedDuringARaise)
{
    VEvent event;
    std::string order;
    // The raise starts with adder and victim listed. The adder changes the list while it runs, yet
    // neither the new nor the removed listener is called in that raise, which leaves just "A".
    Action late([&] { order += "L"; });
    Action victim([&] { order += "V"; });
    Action adder([&] {
        order += "A";
        event.AddListener(late);      // first called by the next raise
        event.RemoveListener(victim); // its turn has not come: skipped
    });
    event.AddListener(adder);
    event.AddListener(victim);
    VUtils::SafeTrigger(&event);
    EXPECT_EQ(order, "A");
    order.clear();
    // With adder and victim both gone, late is the sole listener left, so the next raise gives
    // "L".
    event.RemoveListener(adder);
    VUtils::SafeTrigger(&event);
    EXPECT_EQ(order, "L");
}

TEST(VEventTest, ListenerMayRemoveItselfAndRaiseTheEventAgain)
{
    VEvent event;
    int outer = 0;
    int other = 0;
    // Declared before it is assigned because the lambda refers to its own delegate. The capture by
    // reference reads the value at raise time, when the assignment is done.
    Action self;
    self = Action([&] {
        ++outer;
        event.RemoveListener(self);
        // The nested raise calls otherAction once and the outer raise then calls it again, so
        // other ends at 2. Removing self has to come first, or this call would recurse without
        // end.
        event.Trigger(); // nested raise: `self` is gone, `otherAction` still listed
    });
    Action otherAction([&] { ++other; });
    event.AddListener(self);
    event.AddListener(otherAction);
    event.Trigger();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(VEventTest, ListenerOfADestroyedOwnerIsReportedBySafeTrigger)
{
    VEvent event;
    auto listener = std::make_unique<Listener>();
    event.AddListener(Action(listener.get(), &Listener::OnEvent));
    // The owner dies while its delegate is still listed, so the raise has to end in a logged
    // exception instead of a call into freed memory.
    listener.reset();
    LogCapture log;
    VUtils::SafeTrigger(&event);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message.rfind("Exception: game::ObjectDestroyedException", 0), 0u);
}

enum class Phase
{
    Idle,
    Fight,
    Rest,
};

TEST(VEventTest, EnumEventCallsThePlainListenersThenTheHandlersOfItsData)
{
    VEnumEventT<Phase> event;
    std::string order;
    event.AddListener(Action([&] { order += "p"; }));
    Action fight([&] { order += "f"; });
    Action rest([&] { order += "r"; });
    // One call registers two pairs of value and handler.
    event.AddListener(Phase::Fight, fight, Phase::Rest, rest);
    event.AddListener(Phase::Fight, fight); // listed once

    event.SetData(Phase::Idle, true); // no handler entry: plain listeners only
    EXPECT_EQ(order, "p");
    order.clear();
    event.SetData(Phase::Fight, true);
    EXPECT_EQ(order, "pf");
    order.clear();
    // Afterwards the raise for Fight yields just "p". The change to Rest passes false and so calls
    // nothing, neither the plain listener nor the handler of Rest.
    event.RemoveListener(Phase::Fight, fight);
    event.SetData(Phase::Fight, true);
    event.SetData(Phase::Rest, false);
    EXPECT_EQ(order, "p");
}

} // namespace
} // namespace game
