/*
 * Converts 100 ns ticks to and from calendar fields, and supplies the current time from the system
 * or from a value set by hand. The calendar getters split ticks into whole days since 1970 and the
 * rest of the day, both rounded down, so dates before 1970 work as well. LocalNow is built from
 * UtcNow and the offset, and both of these follow the manual mode.
 */
#include "SystemClock.h"

#include "Engine.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine
{

namespace
{

// Days from 1970-01-01 for a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March so that the leap day comes last; January and February belong to
    // the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and
    // 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil
{
    int64_t year;
    unsigned month;
    unsigned day;
};

Civil CivilFromDays(int64_t z)
{
    // Moves day 0 back to 0000-03-01, the start of a 400-year era of 146097 days.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Month index 0 is March, so 10 is January: 10 - 9 = 1, and the year goes up by one on return.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Plain division rounds toward zero, which would put the tick before 1970 in day 0; this gives day
// -1.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t UnixDays(const DateTime& time)
{
    return FloorDiv(time.ticks - DateTime::kUnixEpochTicks, DateTime::kTicksPerDay);
}

// Stays within 0 and kTicksPerDay - 1 even before 1970: one tick earlier than the epoch gives the
// last tick of day -1, so its hour is 23.
int64_t TicksOfDay(const DateTime& time)
{
    return time.ticks - DateTime::kUnixEpochTicks - UnixDays(time) * DateTime::kTicksPerDay;
}

} // namespace

DateTime DateTime::FromUnixSeconds(double seconds)
{
    return {kUnixEpochTicks + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond))};
}

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second)
{
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The time of day is added as plain seconds, so hour 24 gives midnight of the next day.
    int64_t seconds = days * 86'400 + hour * 3600 + minute * 60 + second;
    return {kUnixEpochTicks + seconds * kTicksPerSecond};
}

double DateTime::ToUnixSeconds() const
{
    return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond;
}

int DateTime::Year() const
{
    return static_cast<int>(CivilFromDays(UnixDays(*this)).year);
}

int DateTime::Month() const
{
    return static_cast<int>(CivilFromDays(UnixDays(*this)).month);
}

int DateTime::Day() const
{
    return static_cast<int>(CivilFromDays(UnixDays(*this)).day);
}

int DateTime::Hour() const
{
    return static_cast<int>(TicksOfDay(*this) / (3600 * kTicksPerSecond));
}

int DateTime::Minute() const
{
    return static_cast<int>(TicksOfDay(*this) / (60 * kTicksPerSecond) % 60);
}

int DateTime::Second() const
{
    return static_cast<int>(TicksOfDay(*this) / kTicksPerSecond % 60);
}

// The remainder lies between -6 and 6, and adding 11 (Thursday's 4 plus 7) keeps the sum positive.
// Day 0 gives 11 % 7 = 4, and day -1 gives 10 % 7 = 3, a Wednesday.
int DateTime::DayOfWeek() const
{
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((UnixDays(*this) % 7) + 11) % 7);
}

DateTime DateTime::AddSeconds(double seconds) const
{
    return {ticks + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond))};
}

std::string DateTime::ToString() const
{
    char buffer[32];
    std::snprintf(
        buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buffer;
}

DateTime SystemClock::UtcNow() const
{
    if (_manual)
    {
        return _utc;
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // One tick is 100 nanoseconds.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return {DateTime::kUnixEpochTicks + ticks};
}

DateTime SystemClock::LocalNow() const
{
    return UtcNow().AddSeconds(static_cast<double>(LocalOffsetSeconds()));
}

int64_t SystemClock::LocalOffsetSeconds() const
{
    if (_manual)
    {
        return _offset;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, with any daylight saving in force now included.
    return local.tm_gmtoff;
}

void SystemClock::SetManual(DateTime utc, int64_t localOffsetSeconds)
{
    _manual = true;
    _utc = utc;
    _offset = localOffsetSeconds;
}

void SystemClock::Advance(double seconds)
{
    // A real clock is first frozen at its present time and offset; afterwards it stands still
    // between calls until UseReal.
    if (!_manual)
    {
        SetManual(UtcNow(), LocalOffsetSeconds());
    }
    _utc = _utc.AddSeconds(seconds);
}

void SystemClock::UseReal()
{
    _manual = false;
}

SystemClock& SystemClock::Get()
{
    return Engine::Current().GetSystemClock();
}

} // namespace engine
