/*
 * Schedules notifications against a manually set clock and checks when and in what order they
 * fire. Nothing fires by itself: a test advances the clock and then calls the update, which moves
 * due entries from the scheduled list to the shown list and tells the listeners. The center also
 * mirrors its channels and schedule to a JSON file, which the tests read back to compare with its
 * state in memory.
 */
#include "engine/sdk/LocalNotificationCenter.h"

#include "engine/core/AtomicFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine
{
namespace
{

class LocalNotificationCenterTest : public testing::Test
{
protected:
    LocalNotificationCenterTest()
    {
        _dir = std::filesystem::temp_directory_path() / ("boxgym_notify_" + std::to_string(getpid()));
        std::filesystem::remove_all(_dir);
        clock.SetManual(DateTime::FromDate(2024, 6, 1, 12, 0, 0));
        center = std::make_unique<LocalNotificationCenter>(_dir / "notifications.json", clock);
        // Sending needs a registered channel, so every test starts with this one. It also counts
        // as the first registration.
        center->RegisterChannel({.id = "default_channel", .name = "Default Channel", .importance = 4});
    }

    ~LocalNotificationCenterTest() override { std::filesystem::remove_all(_dir); }

    // The fire time is relative to the manual clock at the moment of the call, so advancing the
    // clock first shifts it.
    Notification At(double secondsFromNow, std::string title)
    {
        return {.title = std::move(title), .fireTime = clock.LocalNow().AddSeconds(secondsFromNow)};
    }

    // Keeps the center's own order, so comparing the result checks the sorting as well as the
    // contents.
    std::vector<int> ScheduledIds() const
    {
        std::vector<int> ids;
        for (const auto& entry : center->GetScheduled())
        {
            ids.push_back(entry.id);
        }
        return ids;
    }

    // Reads the file anew on each call. A file that cannot be read becomes JSON null instead of a
    // parse error.
    nlohmann::json Mirror() const
    {
        return nlohmann::json::parse(AtomicFile::Read(_dir / "notifications.json").value_or("null"));
    }

    // Declared before the center, which uses it, so the clock is destroyed after it.
    SystemClock clock;
    std::unique_ptr<LocalNotificationCenter> center;

private:
    std::filesystem::path _dir;
};

TEST_F(LocalNotificationCenterTest, SchedulesInFireOrderAndTheSameIdReplaces)
{
    EXPECT_TRUE(center->SendNotification(At(30, "third"), "default_channel", 0));
    EXPECT_TRUE(center->SendNotification(At(10, "first"), "default_channel", 1));
    EXPECT_TRUE(center->SendNotification(At(20, "second"), "default_channel", 2));
    // Fire times of 10, 20 and 30 seconds belong to ids 1, 2 and 0.
    EXPECT_EQ(ScheduledIds(), (std::vector<int>{1, 2, 0}));

    // Id 0 moves from 30 to 5 seconds and so from last to first, while the count stays at three.
    EXPECT_TRUE(center->SendNotification(At(5, "replaced"), "default_channel", 0));
    ASSERT_EQ(ScheduledIds(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(center->GetScheduled()[0].notification.title, "replaced");

    const nlohmann::json mirror = Mirror();
    ASSERT_EQ(mirror["scheduled"].size(), 3u);
    EXPECT_EQ(mirror["scheduled"][0]["title"], "replaced");
    EXPECT_EQ(mirror["scheduled"][0]["fireTime"], "2024-06-01 12:00:05");
    EXPECT_EQ(mirror["channels"][0]["id"], "default_channel");
}

TEST_F(LocalNotificationCenterTest, RefusesAnUnknownChannel)
{
    EXPECT_FALSE(center->SendNotification(At(10, "lost"), "other_channel", 0));
    EXPECT_TRUE(center->GetScheduled().empty());
}

TEST_F(LocalNotificationCenterTest, CancelsOneOrAll)
{
    for (int id = 0; id < 3; ++id)
    {
        center->SendNotification(At(10 + id, "n" + std::to_string(id)), "default_channel", id);
    }
    center->CancelNotification(1);
    EXPECT_EQ(ScheduledIds(), (std::vector<int>{0, 2}));
    center->CancelAllNotifications();
    EXPECT_TRUE(center->GetScheduled().empty());
    // Cancelling rewrites the file too, not just the list in memory.
    EXPECT_TRUE(Mirror()["scheduled"].empty());
}

TEST_F(LocalNotificationCenterTest, FiresWhenTheLocalClockPassesTheFireTime)
{
    // Sent in the opposite order to their fire times, so that firing in sending order would be
    // noticed.
    center->SendNotification(At(20, "later"), "default_channel", 0);
    center->SendNotification(At(10, "sooner"), "default_channel", 1);
    std::vector<std::string> received;
    const int listener = center->AddReceivedListener(
        [&](const ScheduledNotification& entry) { received.push_back(entry.notification.title); });

    clock.Advance(9);
    center->Update();
    EXPECT_TRUE(received.empty());

    // One long step passes both: they fire in time order.
    clock.Advance(15);
    // The clock is now 24 seconds on, past both 10 and 20.
    center->Update();
    EXPECT_EQ(received, (std::vector<std::string>{"sooner", "later"}));
    EXPECT_TRUE(center->GetScheduled().empty());
    EXPECT_EQ(center->GetShown().size(), 2u);

    center->RemoveReceivedListener(listener);
    center->SendNotification(At(1, "unheard"), "default_channel", 2);
    clock.Advance(2);
    center->Update();
    // The third notification came due after the listener was removed, so the count stays at 2.
    EXPECT_EQ(received.size(), 2u);

    // Clears the notifications already shown as well as those still waiting.
    center->CancelAllNotifications();
    EXPECT_TRUE(center->GetShown().empty());
}

TEST_F(LocalNotificationCenterTest, RegisteringAChannelAgainKeepsOne)
{
    center->RegisterChannel({.id = "default_channel", .name = "Renamed"});
    // Both calls are counted, the fixture's and this one, but the id is the key, so the second
    // replaces the name and adds no channel.
    EXPECT_EQ(center->ChannelRegistrations(), 2);
    ASSERT_NE(center->FindChannel("default_channel"), nullptr);
    EXPECT_EQ(center->FindChannel("default_channel")->name, "Renamed");
    EXPECT_EQ(Mirror()["channels"].size(), 1u);
}

} // namespace
} // namespace engine
