#pragma once

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSelector.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "framework/ApiSystem.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/GameDataAssets.h"
#include "gamedata/GlobalVA.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game::testing
{

/// Runs a callback in Update: the game root's per-frame calls.
class UpdateDriver : public engine::Behaviour
{
public:
    std::function<void()> onUpdate;

    void Update() override
    {
        if (onUpdate)
        {
            onUpdate();
        }
    }
};

/// A headless engine over the authored assets with the registry set up; commands registered here are
/// removed again at the end, so no handler outlives the test.
class CameraControlTestScene : public ::testing::Test
{
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    CameraControlTestScene()
        : engine({.assetsDir = BOXGYM_ASSETS_DIR})
        , library(engine.GetService<VAssetLibrary>())
        , input(engine.GetService<engine::InputSystem>())
    {
        engine::Log::SetEcho(false);
        GameDataAssets::Register(library);
        registry = library.Get<GlobalVA>("global_va");
        EXPECT_NE(registry, nullptr);
        if (registry)
        {
            registry->ReInit();
        }
    }

    ~CameraControlTestScene() override
    {
        for (const std::string& id : _fakeCommands)
        {
            ApiSystem::AddCommand(id, nullptr, true);
        }
    }

    engine::Scene& GetScene() { return engine.GetScenes().GetActiveScene(); }

    engine::Node& MakeNode(const std::string& name) { return GetScene().CreateNode(name); }

    /// Registers a stand-in for a command of another subsystem, answering `result`.
    void FakeCommand(const std::string& id, std::function<void(ArgList)> onCall, Dynamic result = Dynamic(true))
    {
        ApiSystem::AddCommand(
            id,
            CommandHandler([onCall = std::move(onCall), result](ArgList args) {
                onCall(args);
                return result;
            }),
            true);
        _fakeCommands.push_back(id);
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            engine.RunFrame(kFrame);
        }
    }

    engine::Engine engine;
    VAssetLibrary& library;
    engine::InputSystem& input;
    GlobalVA* registry = nullptr;

private:
    std::vector<std::string> _fakeCommands;
};

} // namespace game::testing
