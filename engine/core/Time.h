#pragma once

#include <cstdint>

namespace engine
{

/// Frame time. One place owns the time scale; long pauses are clamped so that a return from the
/// background does not run a giant frame (offline progress is computed from time stamps instead).
class Time
{
public:
    /// Longest frame step, in unscaled seconds.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    /// Starts a frame that took `realSeconds` of real time.
    void BeginFrame(double realSeconds);

    float DeltaTime() const { return static_cast<float>(_deltaTime); }

    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }

    /// Scaled seconds since start-up.
    double GameTime() const { return _time; }

    double UnscaledTime() const { return _unscaledTime; }

    double RealtimeSinceStartup() const { return _realtime; }

    float TimeScale() const { return _timeScale; }

    /// Negative scales are refused (kept at 0).
    void SetTimeScale(float scale);

    int64_t FrameCount() const { return _frameCount; }

    /// The current engine's time (there is one engine per run, or per test).
    static Time& Get();

private:
    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _realtime = 0.0;
    float _timeScale = 1.0f;
    int64_t _frameCount = 0;
};

} // namespace engine
