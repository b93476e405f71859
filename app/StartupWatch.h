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
    std::chrono::steady_clock::time_point _start;
    std::optional<int64_t> _readyFrame;
    std::optional<double> _readySeconds;
};

} // namespace app
