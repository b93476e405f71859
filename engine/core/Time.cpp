/*
 * Adds a frame's length to running totals: real time takes it whole, unscaled time takes it
 * capped, and scaled time takes the capped step times the scale.
 */
#include "Time.h"

#include "Engine.h"

#include <algorithm>

namespace engine
{

void Time::BeginFrame(double realSeconds)
{
    realSeconds = std::max(realSeconds, 0.0);
    _realtime += realSeconds;
    // A 2 s frame at scale 0.5 adds 2 to real time, 1/3 to unscaled time and 1/6 to scaled time.
    _unscaledDeltaTime = std::min(realSeconds, kMaximumDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    ++_frameCount;
}

void Time::SetTimeScale(float scale)
{
    _timeScale = std::max(scale, 0.0f);
}

Time& Time::Get()
{
    return Engine::Current().GetTime();
}

} // namespace engine
