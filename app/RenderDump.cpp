/*
 * Lists the cameras that draw into render textures, each by node path and target name, and adds
 * the renderer's pass count.
 */
#include "RenderDump.h"

#include "engine/camera/Camera.h"
#include "engine/camera/RenderTexture.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace app
{

void RenderDump::Write(nlohmann::json& dump, engine::Engine& engine)
{
    engine::RenderSystem& render = engine.GetService<engine::RenderSystem>();
    nlohmann::json targets = nlohmann::json::array();
    for (const engine::Camera* camera : render.TargetCameras())
    {
        targets.push_back({{"camera", camera->GetNode().GetPath()}, {"target", camera->targetTexture->GetName()}});
    }
    // Indexing creates `render` when it is absent and keeps keys already in it.
    dump["render"]["targetsDrawn"] = std::move(targets);
    dump["render"]["passesDrawn"] = render.TargetPassesDrawn();
}

} // namespace app
