#pragma once

#include <nlohmann/json.hpp>

namespace engine
{
class Engine;
}

namespace app
{

/// The drawing in the state dump: `render.targetsDrawn` (the render targets the last frame fills, by
/// camera depth) and `render.passesDrawn` (target passes the renderer has drawn; 0 headless).
class RenderDump
{
public:
    static void Write(nlohmann::json& dump, engine::Engine& engine);
};

} // namespace app
