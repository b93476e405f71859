#pragma once

#include "engine/camera/CameraSystem.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Engine.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

namespace engine
{

/// The authored test world ("templates/WorldScene.json") on a screen of this size: a wall with a world
/// text, a sprite and a world-space timer canvas in front of it, a portrait camera drawing a model on
/// layer 8 into "Portrait", and a screen canvas showing that portrait and a half-filled radial bar.
inline Node& LoadWorldScene(Engine& engine, int width, int height)
{
    RenderSystem::RegisterTypes(engine.GetTypes());
    ui::UiTypes::Register(engine.GetTypes());
    RegisterCameraTypes(engine.GetTypes(), engine.GetAssets());
    engine.GetService<CameraSystem>().SetScreenSize(width, height);
    engine.GetService<ui::UiSystem>().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    std::string error;
    Node* root = engine.Instantiate("WorldScene", nullptr);
    if (!root)
    {
        ADD_FAILURE() << "the world scene does not load";
        std::abort();
    }
    return *root;
}

/// Where a world point lands in a picture of the list's size (x right, y down).
inline glm::ivec2 ProjectIn(const DrawList& list, Vector3 world)
{
    Vector4 clip = list.view.projection * list.view.view * Vector4(world, 1.0f);
    Vector3 ndc = Vector3(clip) / clip.w;
    return {
        static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * static_cast<float>(list.width))),
        static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * static_cast<float>(list.height)))};
}

} // namespace engine
