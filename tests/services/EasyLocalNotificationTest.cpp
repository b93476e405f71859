/*
 * Drives the notification component through its set-up, send and cancel commands and inspects the
 * local notification centre behind it. Set-up registers a channel at once but leaves a cancel-all
 * for the next frame, so most tests run one frame before they send. Sent notifications get ids
 * counted from zero, and cancelling everything restarts the count. The clock is set by hand, so
 * fire times can be compared exactly and moved past without waiting. A last test covers the table
 * that holds notification texts and times.
 */
#include "services/EasyLocalNotification.h"

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/sdk/SdkServices.h"
#include "framework/ApiSystem.h"
#include "services/NotificationAndroid.h"
#include "services/NotificationConfig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game
{
namespace
{

using Easy = EasyLocalNotification;

class EasyLocalNotificationTest : public testing::Test
{
protected:
    EasyLocalNotificationTest()
    {
        engine.GetSystemClock().SetManual(engine::DateTime::FromDate(2024, 6, 1, 20, 0, 0), 7200);
        component = &engine.GetScenes().GetActiveScene().CreateNode("Notifications").AddComponent<Easy>();
    }

    static bool Setup(const std::string& channel = "default_channel")
    {
        return ApiSystem::Execute<bool>(Easy::CMD_EasyLocalNotification_Setup, channel);
    }

    static bool CancelAll() { return ApiSystem::Execute<bool>(Easy::CMD_EasyLocalNotification_CancelAllNotifications); }

    bool Send(const std::string& title, double secondsFromNow, const std::string& data = "")
    {
        // The content is built from the title, so "early" is sent with "content of early". The
        // fire time comes from the engine's clock, not the host's, which lets a test make it due
        // by advancing that clock.
        return ApiSystem::Execute<bool>(
            Easy::CMD_EasyLocalNotification_SendNotification,
            title,
            std::string("content of ") + title,
            engine.GetSystemClock().LocalNow().AddSeconds(secondsFromNow),
            data);
    }

    std::vector<int> ScheduledIds() { return Ids(center.GetScheduled()); }

    static std::vector<int> Ids(const std::vector<engine::ScheduledNotification>& list)
    {
        std::vector<int> ids;
        for (const auto& entry : list)
        {
            ids.push_back(entry.id);
        }
        // Sorted so that the comparisons do not depend on the order in which the centre lists its
        // entries.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    void Frame() { engine.RunFrame(1.0 / 60.0); }

    engine::Engine engine;
    engine::LocalNotificationCenter& center = engine.GetService<engine::SdkServices>().GetLocalNotifications();
    Easy* component = nullptr;
};

TEST_F(EasyLocalNotificationTest, BeforeSetUpSendingAndCancellingDoNothingAndAnswerFalse)
{
    engine::LogCapture log;
    EXPECT_FALSE(Send("early", 60));
    EXPECT_FALSE(CancelAll());
    // A refused send uses up no id, so the first one after set-up can still get 0.
    EXPECT_EQ(component->GetIdCount(), 0);
    EXPECT_TRUE(center.GetScheduled().empty());
    // The log line is written even though the send is refused, so its presence does not prove that
    // anything was scheduled.
    EXPECT_TRUE(
        log.Contains("EasyLocalNotification SendNotification early __ content of early", engine::LogLevel::Log));
    EXPECT_TRUE(log.Contains("EasyLocalNotification CancelAllNotifications", engine::LogLevel::Log));
}

TEST_F(EasyLocalNotificationTest, SetUpRegistersTheChannelThenClearsEverythingOneFrameLater)
{
    engine::LogCapture log;
    EXPECT_TRUE(Setup());
    EXPECT_TRUE(log.Contains("EasyLocalNotification Setup", engine::LogLevel::Log));
    // Done is reached within the call itself, while the cancel-all is still to come in the next
    // frame.
    EXPECT_EQ(component->status, NotificationState::Done);
    const engine::NotificationChannel* channel = center.FindChannel("default_channel");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->name, "Default Channel");
    EXPECT_EQ(channel->description, "Generic notifications");
    EXPECT_EQ(channel->importance, 4);
    EXPECT_FALSE(channel->canShowBadge);
    EXPECT_FALSE(channel->enableVibration);
    EXPECT_EQ(channel->lockScreenVisibility, engine::LockScreenVisibility::Private);

    // Sent in the set-up's own frame: the cancel-all one frame later removes it and restarts the ids.
    EXPECT_TRUE(Send("too soon", 60));
    // Sending already works at this point and takes id 0. The frame below then removes the
    // notification and puts the count back to 0.
    EXPECT_EQ(component->GetIdCount(), 1);
    Frame();
    EXPECT_TRUE(center.GetScheduled().empty());
    EXPECT_EQ(component->GetIdCount(), 0);
}

TEST_F(EasyLocalNotificationTest, IdsCountFromZeroAndRestartAfterCancelAll)
{
    Setup();
    // Lets the cancel-all left by the set-up run first. Without this frame it would come later and
    // could wipe out the notifications sent below.
    Frame();
    EXPECT_TRUE(Send("Notifi 1", 10, "notifyComebackContentNo1"));
    EXPECT_TRUE(Send("Notifi 2", 20, "notifyComebackContentNo2"));
    EXPECT_TRUE(Send("Notifi 3", 30, "notifyComebackContentNo3"));
    EXPECT_EQ(ScheduledIds(), (std::vector<int>{0, 1, 2}));
    const auto scheduled = center.GetScheduled();
    EXPECT_EQ(scheduled[1].notification.intentData, "notifyComebackContentNo2");
    EXPECT_EQ(scheduled[1].notification.fireTime, engine.GetSystemClock().LocalNow().AddSeconds(20));
    EXPECT_EQ(scheduled[1].notification.smallIcon, "icon_small");
    EXPECT_EQ(scheduled[1].notification.largeIcon, "icon_big");
    EXPECT_EQ(scheduled[1].channelId, "default_channel");

    // One by one, through the notifier.
    component->GetLocalNotification()->CancelNotification(1);
    // Cancelling one notification leaves the other ids alone: 0 and 2 stay as they were, and
    // nothing moves into the gap.
    EXPECT_EQ(ScheduledIds(), (std::vector<int>{0, 2}));

    // All at once.
    EXPECT_TRUE(CancelAll());
    EXPECT_TRUE(center.GetScheduled().empty());
    EXPECT_TRUE(Send("again", 10));
    // The new notification gets 0 and not 3, because cancelling everything also restarts the
    // count.
    EXPECT_EQ(ScheduledIds(), (std::vector<int>{0}));
}

TEST_F(EasyLocalNotificationTest, TitleAndContentAreTrimmedAndTheDataIsKept)
{
    Setup();
    Frame();
    ASSERT_TRUE(ApiSystem::Execute<bool>(
        Easy::CMD_EasyLocalNotification_SendNotification,
        std::string("  Ravelgrit \n"),
        std::string("\tYour gym misses you  "),
        engine.GetSystemClock().LocalNow().AddSeconds(3600),
        std::string("  notifyComebackContentNo1 ")));
    const auto scheduled = center.GetScheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].notification.title, "Ravelgrit");
    EXPECT_EQ(scheduled[0].notification.text, "Your gym misses you");
    // Unlike the title and the content, the data goes through untouched, with its outer spaces.
    EXPECT_EQ(scheduled[0].notification.intentData, "  notifyComebackContentNo1 ");
}

TEST_F(EasyLocalNotificationTest, TwoSetUpsInOneFrameRegisterTwiceAndCancelOnce)
{
    Setup();
    Setup();
    // Both calls reach the centre, so the channel is registered twice, while the cancel-all they
    // ask for is shared.
    EXPECT_EQ(center.ChannelRegistrations(), 2);
    engine::LogCapture log;
    Frame();
    // The second frame would expose another cancel-all that had merely been put off until later.
    Frame();
    int cancels = 0;
    for (const auto& entry : log.Entries())
    {
        cancels += entry.message == "EasyLocalNotification CancelAllNotifications" ? 1 : 0;
    }
    EXPECT_EQ(cancels, 1);
}

TEST_F(EasyLocalNotificationTest, ASetUpOnAnotherChannelSendsThere)
{
    Setup("comeback");
    Frame();
    EXPECT_TRUE(Send("x", 10));
    ASSERT_EQ(center.GetScheduled().size(), 1u);
    // The channel given to Setup is remembered and used by later sends, which do not name one
    // themselves.
    EXPECT_EQ(center.GetScheduled()[0].channelId, "comeback");
}

TEST_F(EasyLocalNotificationTest, WithoutAnInstanceEveryCommandAnswersFalse)
{
    // Removes the component at once. The commands can still be called, but with no instance to
    // serve them they answer false.
    engine.DestroyImmediate(&component->GetNode());
    EXPECT_FALSE(Setup());
    EXPECT_FALSE(CancelAll());
    EXPECT_FALSE(Send("x", 10));
}

TEST_F(EasyLocalNotificationTest, TheReceivedHandlerFollowsEnableAndDisable)
{
    Setup();
    // Whether events are registered can be asked only of the concrete Android class, so the cast
    // is checked before use.
    auto* notifier = dynamic_cast<NotificationAndroid*>(component->GetLocalNotification());
    ASSERT_NE(notifier, nullptr);
    EXPECT_TRUE(notifier->AreEventsRegistered());
    // Disabling has to remove the handler and enabling has to put it back, or a disabled component
    // would go on receiving notifications.
    component->SetEnabled(false);
    EXPECT_FALSE(notifier->AreEventsRegistered());
    component->SetEnabled(true);
    EXPECT_TRUE(notifier->AreEventsRegistered());
}

TEST_F(EasyLocalNotificationTest, ADueNotificationIsShownWhileTheGameRuns)
{
    Setup();
    Frame();
    Send("soon", 30);
    // The notification is due after 30 seconds, so 31 takes the clock just past it. The frame
    // below then moves it from the scheduled list to the shown one.
    engine.GetSystemClock().Advance(31);
    Frame();
    EXPECT_TRUE(center.GetScheduled().empty());
    ASSERT_EQ(center.GetShown().size(), 1u);
    EXPECT_EQ(center.GetShown()[0].notification.title, "soon");
}

TEST(NotificationConfigTest, RowsReadTheirThreeCellsAndWriteThemBack)
{
    ListNotificationConfigAsset table;
    // The first line holds the column names and gives no row, so three lines of text make two
    // rows.
    table.FromTSV("title\tcontent\ttime\nCome back!\tYour boxers wait\t3600\nLater\tSee you\t7200\n");
    ASSERT_EQ(table.Count(), 2u);
    EXPECT_EQ(table[0].title, "Come back!");
    EXPECT_EQ(table[0].content, "Your boxers wait");
    EXPECT_EQ(table[0].time, 3600);
    EXPECT_EQ(table[1].time, 7200);
    // The written text is not the same as the text read: the heading line is missing, and each
    // cell, the last one included, is followed by a tab.
    EXPECT_EQ(table.ToTSV(), "Come back!\tYour boxers wait\t3600\t\nLater\tSee you\t7200\t\n");
}

} // namespace
} // namespace game
