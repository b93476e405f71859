#pragma once

#include <cmath>
#include <cstdint>

namespace game
{

/// A signed duration in 100 ns ticks, with the day, hour, minute and second components of the screens'
/// time texts. Components are truncated toward zero, so a negative span has negative components.
struct TimeSpan
{
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    int64_t ticks = 0;

    static TimeSpan FromSeconds(double seconds)
    {
        return {static_cast<int64_t>(std::llround(seconds * kTicksPerSecond))};
    }

    static TimeSpan FromMinutes(double minutes)
    {
        return {static_cast<int64_t>(std::llround(minutes * kTicksPerMinute))};
    }

    int Days() const { return static_cast<int>(ticks / kTicksPerDay); }

    int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }

    int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }

    int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }

    double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }

    TimeSpan Duration() const { return {ticks < 0 ? -ticks : ticks}; }
};

} // namespace game
