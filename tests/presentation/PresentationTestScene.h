/*
 * Provides the shared scene for presentation tests: an engine over the authored assets, a
 * screen-sized canvas and factories for rectangles and buttons. A button made with an animator
 * plays states that each fire an event at their start, and a recorder on the same node stores the
 * state's name and the game time. Tests move time on with Step or StepSeconds and then read the
 * recorded looks.
 */
#pragma once

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/GameDataAssets.h"
#include "gamedata/GlobalVA.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing
{

/// Records the looks an animator plays: each button state carries an event at its start.
class LookRecorder : public engine::Behaviour, public engine::ClipEventReceiver
{
public:
    struct Look
    {
        std::string state;
        double time = 0.0;
    };

    std::vector<Look> looks;

    void OnClipEvent(const engine::ClipEvent& event) override
    {
        // The event's parameter is the state's name, as ButtonController writes it. The time is
        // that of the frame in which the look began.
        looks.push_back({event.parameter, GetEngine().GetTime().GameTime()});
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Look& look : looks)
        {
            names.push_back(look.state);
        }
        return names;
    }
};

/// A headless engine over the authored assets with the registry set up, a 1000 x 1000 screen, a canvas
/// and helpers for buttons with looks.
class PresentationTestScene
{
public:
    // StepSeconds divides by this and rounds to the nearest whole frame, so 0.25 s becomes 15
    // frames.
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kNormalLength = 0.2f;
    static constexpr float kPressedLength = 0.25f;
    static constexpr float kHighlightLength = 0.1f;
    static constexpr float kDisabledLength = 0.3f;

    explicit PresentationTestScene(bool withRegistry = true)
        : engine({.assetsDir = BOXGYM_ASSETS_DIR})
        , ui(engine.GetService<engine::ui::UiSystem>())
        , library(engine.GetService<VAssetLibrary>())
    {
        engine::Log::SetEcho(false);
        // The library must know the asset types before the registry is fetched from it below.
        GameDataAssets::Register(library);
        if (withRegistry)
        {
            registry = library.Get<GlobalVA>("global_va");
            // EXPECT lets the constructor go on after a failure, so the null check below is still
            // needed. Without withRegistry the pointer simply stays null.
            EXPECT_NE(registry, nullptr);
            if (registry)
            {
                registry->ReInit();
            }
        }
        engine::ui::UiTypes::Register(engine.GetTypes());
        ui.SetScreenSize({1000.0f, 1000.0f});
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("Canvas");
        auto& rect = node.AddComponent<engine::ui::RectTransform>();
        // Anchors in opposite corners and no extra size stretch the canvas over its whole parent
        // area.
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        canvas = &node.AddComponent<engine::ui::Canvas>();
        node.AddComponent<engine::ui::GraphicRaycaster>();
    }

    /// A rectangle with its lower-left corner at (x, y) of the canvas.
    engine::ui::RectTransform& MakeRect(const std::string& name, float x, float y, float width, float height)
    {
        engine::Node& node = canvas->GetNode().CreateChild(name);
        auto& rect = node.AddComponent<engine::ui::RectTransform>();
        // With anchors and pivot all at the lower left, anchoredPosition is the corner itself.
        // Position (100, 100) with size (200, 100) therefore covers x 100 to 300 and y 100 to 200.
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return rect;
    }

    /// A button over (100..300, 100..200), with an animator of the four looks when `withAnimator`.
    engine::ui::Button& MakeButton(bool withAnimator = true)
    {
        engine::Node& node = MakeRect("Button", 100, 100, 200, 100).GetNode();
        node.AddComponent<engine::ui::Image>();
        if (withAnimator)
        {
            // Points at the recorder of the last button made with an animator. It stays null if
            // there has been none, so tests with plain buttons must not read it.
            recorder = &node.AddComponent<LookRecorder>();
            node.AddComponent<engine::Animator>().SetController(ButtonController());
        }
        return node.AddComponent<engine::ui::Button>();
    }

    // Builds the controller on the first call and hands it to the animation system, which owns it
    // from then on. Later buttons share the same one.
    engine::AnimatorController* ButtonController()
    {
        auto* system = &engine.GetService<engine::AnimationSystem>();
        if (_controller == nullptr)
        {
            // Puts an event at time 0 that carries the state's own name, so entering the state is
            // what gets recorded. Idle, the default state, has no event and leaves no entry.
            auto look = [](const char* name, float length) {
                return nlohmann::json{
                    {"name", name},
                    {"length", length},
                    {"events", {{{"time", 0}, {"function", "Look"}, {"parameter", name}}}}};
            };
            nlohmann::json json{
                {"defaultState", "Idle"},
                {"states",
                 {{{"name", "Idle"}, {"length", 1}},
                  look("Normal", kNormalLength),
                  look("Pressed", kPressedLength),
                  look("Highlight", kHighlightLength),
                  look("Disabled", kDisabledLength)}}};
            std::string error;
            auto controller = engine::AnimatorController::FromJson(json, "button", "animators/button.json", &error);
            EXPECT_TRUE(controller) << error;
            _controller = &system->AddController("button", std::move(controller));
        }
        return _controller;
    }

    // Pointer positions for MakeButton's rectangle: (150, 150) lies inside it and (600, 600) well
    // outside.
    static inline const engine::Vector2 kOnButton{150.0f, 150.0f};
    static inline const engine::Vector2 kOffButton{600.0f, 600.0f};

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            engine.RunFrame(kFrame);
        }
    }

    /// Runs frames until `seconds` of game time have passed since now.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    double Now() { return engine.GetTime().GameTime(); }

    // Has to stay declared before ui and library, which are references to services taken from it
    // during construction.
    engine::Engine engine;
    engine::ui::UiSystem& ui;
    VAssetLibrary& library;
    GlobalVA* registry = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    LookRecorder* recorder = nullptr;

private:
    engine::AnimatorController* _controller = nullptr;
};

} // namespace game::testing
