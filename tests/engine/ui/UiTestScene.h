#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <string>

namespace engine::ui::testing
{

/// A headless engine with a 1000 x 1000 screen and helpers to build canvas trees.
class UiTestScene
{
public:
    explicit UiTestScene(EngineOptions options = {}) : engine(std::move(options)), ui(engine.GetService<UiSystem>())
    {
        Log::SetEcho(false);
        UiTypes::Register(engine.GetTypes());
        ui.SetScreenSize({1000.0f, 1000.0f});
    }

    /// A screen-space canvas covering the screen, with a raycaster.
    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, Node* parent = nullptr)
    {
        Node& node = parent ? parent->CreateChild(name) : engine.GetScenes().GetActiveScene().CreateNode(name);
        RectTransform& rect = node.AddComponent<RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        Canvas& canvas = node.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        if (parent)
        {
            canvas.overrideSorting = true;
        }
        node.AddComponent<GraphicRaycaster>();
        return canvas;
    }

    /// A rectangle anchored at its parent's lower-left corner, pivot lower-left: `x`, `y` are its
    /// lower-left corner in the parent's units.
    RectTransform& MakeRect(Node& parent, const std::string& name, float x, float y, float width, float height)
    {
        Node& node = parent.CreateChild(name);
        RectTransform& rect = node.AddComponent<RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return rect;
    }

    /// A button with an image, so that it takes hits over its rectangle.
    Button& MakeButton(Node& parent, const std::string& name, float x, float y, float width, float height)
    {
        RectTransform& rect = MakeRect(parent, name, x, y, width, height);
        rect.GetNode().AddComponent<Image>();
        return rect.GetNode().AddComponent<Button>();
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            engine.RunFrame(1.0 / 60.0);
        }
    }

    Engine engine;
    UiSystem& ui;
};

} // namespace engine::ui::testing
