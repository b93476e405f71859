#pragma once

#include <nlohmann/json.hpp>

namespace engine
{
class Engine;
}

namespace app
{

/// Writes the visits' part of `--dump-state`: "gym.visits", with the run's time scale (the idle pause's
/// early end is drawn per frame, so the figures hang on it).
class GymVisitDump
{
public:
    static void Write(nlohmann::json& dump, engine::Engine& engine);
};

} // namespace app
