#pragma once

#include <cstdint>
#include <string>

namespace engine
{

/// A calendar date-time as 100 ns ticks since 0001-01-01 00:00 (the platform's tick convention).
struct DateTime
{
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    /// Ticks at 1970-01-01 00:00.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    int64_t ticks = 0;

    static DateTime FromUnixSeconds(double seconds);
    static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    double ToUnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    /// 0 = Sunday.
    int DayOfWeek() const;

    DateTime AddSeconds(double seconds) const;
    /// "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

    auto operator<=>(const DateTime&) const = default;
};

/// Wall clocks for the game: UTC now and local now. Real by default; tests set it by hand and may move
/// it backwards, as a player moving the device clock does.
class SystemClock
{
public:
    DateTime UtcNow() const;
    DateTime LocalNow() const;
    /// Offset of local time from UTC in seconds.
    int64_t LocalOffsetSeconds() const;

    /// Freezes the clock at `utc` with a fixed local offset; Advance moves it.
    void SetManual(DateTime utc, int64_t localOffsetSeconds = 0);
    void Advance(double seconds);
    void UseReal();

    bool IsManual() const { return _manual; }

    /// The current engine's clock.
    static SystemClock& Get();

private:
    bool _manual = false;
    DateTime _utc;
    int64_t _offset = 0;
};

} // namespace engine
