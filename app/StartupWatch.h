#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine
{
class Engine;
}

namespace app
{

/// Measures the start-up: the frames and the wall time from scene 0 until the game scene's root is
/// ready, for the state dump and the start-up figures in the docs.
class StartupWatch
{
public:
    StartupWatch() : _start(std::chrono::steady_clock::now()) {}

    /// After each frame: notes the first frame the root reports ready.
    void Observe(engine::Engine& engine);

    /// The run's game facts: the root's stage and readiness, the player's money, diamonds and studio,
    /// and the start-up figures.
    void Report(nlohmann::json& dump) const;

private:
    /// `startup.framesToReadyBeyondWaits`: the start-up less the authored waits, each named, so that a
    /// slower start shows apart from the pauses the loading screens are meant to hold.
    void ReportBeyondWaits(nlohmann::json& dump) const;

    std::chrono::steady_clock::time_point _start;
    std::optional<int64_t> _readyFrame;
    std::optional<double> _readySeconds;
    std::optional<double> _readyGameSeconds;
    /// The cache scene's authored frame count, read while it runs.
    std::optional<int> _cacheFrames;
    /// Game seconds of one frame, as run.
    double _frameSeconds = 0.0;
};

} // namespace app
