/*
 * Checks calendar arithmetic across month, year and epoch borders, and a clock that can be set by
 * hand.
 */
#include "engine/core/SystemClock.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(SystemClockTest, CalendarFieldsAndTicks)
{
    DateTime date = DateTime::FromDate(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(date.ToString(), "2024-02-29 23:59:58");
    EXPECT_EQ(date.AddSeconds(2).ToString(), "2024-03-01 00:00:00");
    EXPECT_EQ(DateTime::FromUnixSeconds(0).ticks, DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime::FromDate(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::FromDate(2026, 12, 27).DayOfWeek(), 0);
    EXPECT_EQ(DateTime::FromDate(1969, 12, 31, 12).Day(), 31);
}

TEST(SystemClockTest, ManualClockMovesBothWays)
{
    SystemClock clock;
    // The second argument is the local offset in seconds: 10:00 UTC plus 7 hours reads as 17
    // local, and going back 11 hours crosses into the previous year.
    clock.SetManual(DateTime::FromDate(2026, 1, 1, 10), 7 * 3600);
    EXPECT_EQ(clock.LocalNow().Hour(), 17);
    clock.Advance(-3600 * 11);
    EXPECT_EQ(clock.UtcNow().ToString(), "2025-12-31 23:00:00");
    clock.UseReal();
    EXPECT_GT(clock.UtcNow().Year(), 2000);
}

} // namespace
} // namespace engine
